// doxview-pack: makes a new reader from a finished one, with the publisher's
// document and pictures put into its areas; no compiler is needed.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pack/pack_command.h"
#include "pack/pack_run.h"

#ifdef _WIN32
#include "common/windows/system_text.h"
#endif

namespace {

// An answer is only given once it has left the buffer: a full disk or a
// closed output says so at the flush, and the user hears of it.
int answer(const std::string& text) {
  errno = 0;
  std::fputs(text.c_str(), stdout);
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  const int reason = errno;
  std::fprintf(stderr, "doxview-pack: cannot write to standard output: %s\n",
               reason != 0 ? std::strerror(reason) : "write failed");
  return 1;
}

int packMain(const std::vector<std::string>& args) {
  const PackCommand command = parsePackCommand(args);
  if (std::holds_alternative<ShowHelp>(command))
    return answer(std::string(packUsage) + "\n\n" + packHelp);
  if (std::holds_alternative<ShowVersion>(command))
    return answer("doxview-pack " DOXVIEW_VERSION "\n");
  if (const auto* error = std::get_if<UsageError>(&command)) {
    std::fprintf(stderr, "%s\n", error->message.c_str());
    return 2;
  }
  return runPack(std::get<PackOptions>(command));
}

}  // namespace

#ifdef _WIN32
// Windows hands over every name whole only in UTF-16 (the narrow arguments
// are in the user's legacy code page); the packer holds names in UTF-8.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(utf8Text(argv[i]));
  return packMain(args);
}
#else
int main(int argc, char** argv) {
  return packMain(std::vector<std::string>(argv + 1, argv + argc));
}
#endif

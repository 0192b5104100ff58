// doxview-pack: makes a new reader from a finished one, with the publisher's
// document and pictures put into its areas; no compiler is needed. The
// platform's entry (posix/main.cpp, windows/main.cpp) hands the arguments
// over in UTF-8.
#include "pack/pack_main.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "pack/pack_command.h"
#include "pack/pack_run.h"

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

}  // namespace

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

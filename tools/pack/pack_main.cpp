// doxview-pack: makes a new reader from a finished one, with the publisher's
// document and pictures put into its areas; no compiler is needed.
#include <cstdio>
#include <string>
#include <vector>

#include "pack/pack_command.h"
#include "pack/pack_run.h"

#ifdef _WIN32
#include "common/windows/system_text.h"
#endif

namespace {

int packMain(const std::vector<std::string>& args) {
  const PackCommand command = parsePackCommand(args);
  if (std::holds_alternative<ShowHelp>(command)) {
    std::printf("%s\n\n%s", packUsage, packHelp);
    return 0;
  }
  if (std::holds_alternative<ShowVersion>(command)) {
    std::printf("doxview-pack %s\n", DOXVIEW_VERSION);
    return 0;
  }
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

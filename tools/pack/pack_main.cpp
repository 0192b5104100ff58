// doxview-pack: makes a new reader from a finished one, with the publisher's
// document and pictures put into its areas; no compiler is needed. The
// platform's entry (posix/main.cpp, windows/main.cpp) hands the arguments
// over in UTF-8.
#include "pack/pack_main.h"

#include <cstdio>

#include "pack/pack_command.h"
#include "pack/pack_run.h"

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

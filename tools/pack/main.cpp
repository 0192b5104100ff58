// doxview-pack: makes a new reader from a finished one, with the publisher's
// document and pictures put into its areas; no compiler is needed.
#include <cstdio>
#include <string>
#include <vector>

#include "pack/pack_command.h"
#include "pack/pack_run.h"

int main(int argc, char** argv) {
  const PackCommand command = parsePackCommand(std::vector<std::string>(argv + 1, argv + argc));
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

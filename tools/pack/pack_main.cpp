// doxview-pack: makes a new reader from a finished one, with the publisher's
// document and pictures put into its areas; no compiler is needed. The
// platform's entry (posix/main.cpp, windows/main.cpp) hands the arguments
// over in UTF-8.
#include "pack/pack_main.h"

#include <cstdio>
#include <optional>
#include <string>

#include "common/checked_write.h"
#include "pack/pack_command.h"
#include "pack/pack_run.h"

namespace {

// A --help or --version that never reached its reader is no success.
int answer(const std::string& text) {
  const std::optional<std::string> failure = writeChecked(stdout, text);
  if (!failure) return 0;
  std::fprintf(stderr, "doxview-pack: cannot write to standard output: %s\n", failure->c_str());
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

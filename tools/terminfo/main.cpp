// doxview-terminfo: builds the terminal descriptions the reader carries
// from compiled terminfo entries, as C++ source.
//
//   doxview-terminfo <output.cpp> <type>=<compiled entry>...
#include <string>
#include <vector>

#include "common/harmless_text.h"
#include "terminfo/terminfo_source.h"
#include "toolbox/tool_files.h"

// Every entry is read and checked before the output is replaced, so a bad argument or file ends
// the run with the old output untouched. The order of the arguments is the order of packing and of
// the table.
int main(int argc, char** argv) {
  if (argc < 2) return refuse("usage: doxview-terminfo <output.cpp> <type>=<compiled entry>...");
  const std::string output = argv[1];
  std::vector<CompiledDescription> descriptions;
  for (int at = 2; at < argc; ++at) {
    const std::string argument = argv[at];
    // The first equals sign divides the two, so a path may hold more of them: `a=b=c` gives type
    // `a` and path `b=c`.
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos || equals == 0)
      return refuse(harmlessText(argument) + ": not <type>=<compiled entry>");
    const std::string type = argument.substr(0, equals), path = argument.substr(equals + 1);
    const InputFile input = readInputFile(path);
    if (!input.bytes) return refuse(input.failure);
    if (const std::optional<std::string> fault = compiledDescriptionFault(*input.bytes))
      return refuse(harmlessName(path) + ": " + *fault);
    descriptions.push_back({type, *input.bytes});
  }
  if (std::string reason; !replaceFile(output, builtInTerminfoSource(descriptions), &reason))
    return refuse(harmlessName(output) + ": cannot be written: " + reason);
  return 0;
}

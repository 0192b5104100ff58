/*
 * Sorts a command line into options and operands in one pass. A fault does not end the pass but is
 * noted in problem, where a later one replaces an earlier.
 */
#include "toolbox/tool_options.h"

#include <string_view>

#include "common/harmless_text.h"

ToolOptions parseToolOptions(int argc, char** argv) {
  constexpr std::string_view encodingOption = "--encoding";
  ToolOptions options;
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An empty argument and a lone "-" count as operands.
    if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
      options.operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnd = true;
    } else if (arg == "--fit") {
      options.fit = true;
    } else if (arg == encodingOption || arg.starts_with(std::string(encodingOption) + "=")) {
      if (options.encoding) options.problem = "--encoding given twice";
      // In the form with a separate name, the next argument is taken whatever it looks like, even
      // "--fit".
      if (arg != encodingOption)
        options.encoding = arg.substr(encodingOption.size() + 1);
      else if (i + 1 < argc)
        options.encoding = argv[++i];
      else
        options.problem = "--encoding needs a name";
    } else {
      options.problem = "unknown option " + harmlessText(arg);
    }
  }
  return options;
}

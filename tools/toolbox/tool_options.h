// The options the build-time tools share: --fit and --encoding NAME (or
// --encoding=NAME), anywhere before the operands' end ("--").
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ToolOptions {
  bool fit = false;
  std::optional<std::string> encoding;
  std::vector<std::string> operands;
  std::string problem;  // empty when the line is well formed
};

ToolOptions parseToolOptions(int argc, char** argv);

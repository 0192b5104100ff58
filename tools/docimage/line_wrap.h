// Wrapping a line that is too long for a viewer row.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct WrappedLine {
  std::vector<std::string> lines;
  std::vector<std::string> splitRuns;  // each run of non-blanks longer than the width
};

// `line` (code page 437 bytes) as lines of at most `width` characters,
// broken only at blanks, which go at a break. A continuation is indented
// by the line's own leading blanks (unless those alone fill the width),
// and a run of non-blanks that fits a row but not after that indentation
// goes to the start of its row instead: no such run is ever split. A run
// longer than the width is split at the width and named. A line that fits
// comes back whole.
WrappedLine wrapLine(const std::string& line, std::size_t width);

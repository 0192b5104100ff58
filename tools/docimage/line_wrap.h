// Wrapping a line that is too long for a viewer row.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// `line` (code page 437 bytes) as lines of at most `width` characters:
// broken at the last blank that lets the first part fit, a word longer
// than the width cut, blanks at a break dropped, and every continuation
// indented by the line's own leading blanks (unless those alone fill the
// width). A line that fits comes back whole.
std::vector<std::string> wrapLine(const std::string& line, std::size_t width);

#include "docimage/line_wrap.h"

namespace {

void dropTrailingBlanks(std::string& text) {
  const std::size_t last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
}

}  // namespace

std::vector<std::string> wrapLine(const std::string& line, std::size_t width) {
  const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
  const std::string lead(indent < width ? indent : 0, ' ');
  std::vector<std::string> lines;
  std::string rest = line;
  while (rest.size() > width) {
    const std::size_t text = rest.find_first_not_of(' ');
    // A blank right after the width still lets the first part fit whole.
    const std::size_t blank = rest.find_last_of(' ', width);
    const bool atBlank = blank != std::string::npos && text != std::string::npos && blank > text;
    std::string first = rest.substr(0, atBlank ? blank : width);
    dropTrailingBlanks(first);
    lines.push_back(std::move(first));
    const std::size_t next = atBlank ? rest.find_first_not_of(' ', blank) : width;
    if (next == std::string::npos) return lines;
    rest = lead + rest.substr(next);
  }
  lines.push_back(std::move(rest));
  return lines;
}

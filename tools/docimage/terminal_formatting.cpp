#include "docimage/terminal_formatting.h"

#include <vector>

namespace {

constexpr std::string_view backspace = "\b";
constexpr std::string_view underscore = "_";
constexpr char escape = '\x1B';

// The line as its characters' bytes; a byte that is no character in the
// encoding stands alone, to be refused or mended where it is read.
std::vector<std::string_view> characters(std::string_view line, TextEncoding encoding) {
  std::vector<std::string_view> units;
  while (!line.empty()) {
    const std::optional<DecodedChar> decoded = decodeCharacter(line, encoding);
    const std::size_t length = decoded ? decoded->length : 1;
    units.push_back(line.substr(0, length));
    line.remove_prefix(length);
  }
  return units;
}

bool byteIn(std::string_view unit, char low, char high) {
  return unit.size() == 1 && unit[0] >= low && unit[0] <= high;
}

// The end of the SGR sequence starting at `at` (ESC, "[", digits and
// semicolons, "m"), or `at` when there is none there.
std::size_t styleEscapeEnd(const std::vector<std::string_view>& units, std::size_t at) {
  if (units[at] != std::string_view(&escape, 1) || at + 1 >= units.size() || units[at + 1] != "[")
    return at;
  std::size_t end = at + 2;
  while (end < units.size() && (byteIn(units[end], '0', '9') || units[end] == ";")) ++end;
  return end < units.size() && units[end] == "m" ? end + 1 : at;
}

// What a terminal leaves of `before` struck over by `after`: the later
// character, as it would of any overstrike, but never an underscore over a
// letter, which underlines it.
std::string_view struck(std::string_view before, std::string_view after) {
  return after == underscore && before != underscore ? before : after;
}

bool isControl(std::string_view unit) { return byteIn(unit, '\0', '\x1F') || unit == "\x7F"; }

}  // namespace

FoldedLine foldTerminalFormatting(std::string_view line, TextEncoding encoding) {
  FoldedLine folded;
  if (encoding == TextEncoding::cp437 ||
      line.find_first_of(std::string_view("\b\x1B", 2)) == std::string_view::npos) {
    folded.text = line;
    return folded;
  }
  const std::vector<std::string_view> units = characters(line, encoding);
  std::vector<std::string_view> kept;
  for (std::size_t at = 0; at < units.size();) {
    if (const std::size_t end = styleEscapeEnd(units, at); end > at) {
      std::string shown = "ESC";
      for (std::size_t i = at + 1; i < end; ++i) shown += units[i];
      FormattingFound found{FormattingKind::styleEscape, at + 1, std::move(shown)};
      if (!folded.first) folded.first = found;
      folded.escapes.push_back(std::move(found));
      at = end;
      continue;
    }
    // A backspace between two characters strikes the second over the first.
    if (units[at] == backspace && !kept.empty() && !isControl(kept.back()) &&
        at + 1 < units.size() && !isControl(units[at + 1])) {
      if (!folded.first) folded.first = FormattingFound{FormattingKind::overstrike, at, {}};
      kept.back() = struck(kept.back(), units[at + 1]);
      ++folded.overstrikes;
      at += 2;
      continue;
    }
    kept.push_back(units[at++]);
  }
  for (const std::string_view unit : kept) folded.text += unit;
  return folded;
}

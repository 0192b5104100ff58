#include "console/terminal/model/mouse_decoder.h"

#include <charconv>

namespace {

constexpr int wheelBit = 64;
// A terminal's size is a 16-bit count: a report of a cell beyond it, or of
// cell 0, comes from no terminal, and taking it would make the rows crossed
// absurd.
constexpr int largestCoordinate = 65535;

bool onSomeTerminal(int coordinate) { return coordinate >= 1 && coordinate <= largestCoordinate; }

// Reads "n;" or "n" at the front of `text`, moving past it.
std::optional<int> takeNumber(std::string_view& text, bool last) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || value < 0) return std::nullopt;
  if (!last && (next == end || *next != ';')) return std::nullopt;
  if (last && next != end) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(next - text.data()) + (last ? 0 : 1));
  return value;
}

}  // namespace

std::optional<MouseReport> sgrMouseReport(std::string_view body) {
  if (body.size() < 4 || body.substr(0, 2) != "[<") return std::nullopt;
  if (body.back() != 'M' && body.back() != 'm') return std::nullopt;
  std::string_view fields = body.substr(2, body.size() - 3);
  const std::optional<int> buttons = takeNumber(fields, false);
  const std::optional<int> column = buttons ? takeNumber(fields, false) : std::nullopt;
  const std::optional<int> row = column ? takeNumber(fields, true) : std::nullopt;
  if (!row || !onSomeTerminal(*column) || !onSomeTerminal(*row)) return std::nullopt;
  return MouseReport{*buttons, *column, *row};
}

std::optional<MouseReport> x10MouseReport(unsigned char buttons, unsigned char column,
                                          unsigned char row) {
  if (buttons < 32 || column <= 32 || row <= 32) return std::nullopt;
  return MouseReport{buttons - 32, column - 32, row - 32};
}

int MouseMotion::absorb(const MouseReport& report) {
  if (report.buttons & wheelBit) {
    switch (report.buttons & 3) {
      case 0: return -1;  // wheel turned away from the user
      case 1: return 1;
      default: return 0;  // the horizontal wheel
    }
  }
  const int rows = lastRow ? report.row - *lastRow : 0;
  lastRow = report.row;
  return rows;
}

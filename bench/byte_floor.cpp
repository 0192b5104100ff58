#include "byte_floor.h"

namespace {

bool sameColour(const PtyColour& a, const PtyColour& b) {
  return a.kind == b.kind && a.index == b.index && a.red == b.red && a.green == b.green &&
         a.blue == b.blue;
}

bool sameCell(const PtyCell& a, const PtyCell& b) {
  return a.ch == b.ch && sameColour(a.fg, b.fg) && sameColour(a.bg, b.bg) && a.bold == b.bold &&
         a.blink == b.blink && a.reverse == b.reverse && a.underline == b.underline;
}

}  // namespace

ScreenCells screenCells(const PtySession& session) {
  ScreenCells screen{.columns = session.columns(), .cells = {}};
  for (int row = 1; row <= session.rows(); ++row)
    for (int column = 1; column <= session.columns(); ++column)
      screen.cells.push_back(session.cell(column, row));
  return screen;
}

std::size_t byteFloor(const ScreenCells& before, const ScreenCells& after) {
  std::size_t bytes = 0;
  const std::size_t columns = static_cast<std::size_t>(after.columns);
  for (std::size_t start = 0; start < after.cells.size(); start += columns) {
    bool rowChanged = false;
    for (std::size_t at = start; at < start + columns; ++at) {
      if (sameCell(before.cells[at], after.cells[at])) continue;
      bytes += utf8Of(after.cells[at].ch).size();
      rowChanged = true;
    }
    bytes += rowChanged ? 1 : 0;
  }
  return bytes;
}

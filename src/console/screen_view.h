// Which part of the 80x25 screen a window of a given size shows. A window of
// 25 rows or more shows it all, centred on black; one of 24 rows, the size
// most terminals and consoles open with, leaves out a row: the bottom one
// while it holds nothing to see, else the top one. A smaller window shows
// a notice instead.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

struct ScreenView {
  bool fits;
  int firstRow;   // 1-based screen row shown at the window's row `top`
  int rows;       // screen rows shown
  int left, top;  // 0-based window cell of the shown part's top-left corner
};

ScreenView screenView(const VideoCells& cells, int windowColumns, int windowRows);

// Nothing to see in the cell: a blank on black. Bit 7 is the blink, which
// leaves the background black.
inline bool blankOnBlack(const VideoCells& cells, int cell) {
  const std::uint8_t ch = cells.charAt(cell);
  return (ch == ' ' || ch == 0x00 || ch == 0xFF) && (cells.attrAt(cell) & 0x70) == 0;
}

// The 0-based column of the row's last cell with something to see; -1 when
// the whole row is blank on black.
inline int lastShownColumn(const VideoCells& cells, int row) {
  for (int column = screenColumns - 1; column >= 0; --column)
    if (!blankOnBlack(cells, row * screenColumns + column)) return column;
  return -1;
}

// What a window too small for the screen shows, in the words of the place
// the user makes larger ("terminal", "console window").
std::string tooSmallNotice(std::string_view place, int windowColumns, int windowRows);

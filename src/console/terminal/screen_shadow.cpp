/*
 * Keeps a copy of the character and attribute bytes recorded per cell, with a flag per row saying
 * whether that copy counts; a row whose flag is off never matches the cell buffer.
 */
#include "console/terminal/screen_shadow.h"

#include <cstring>

bool ScreenShadow::rowShows(const VideoCells& cells, int row) const {
  return known_[row] &&
         std::memcmp(cells_.data() + row * rowBytes, cells.bytes + row * rowBytes, rowBytes) == 0;
}

// Does not look at the row's known_ flag, so a match in an unknown row proves nothing.
bool ScreenShadow::cellShows(const VideoCells& cells, int cell) const {
  return cells_[2 * cell] == cells.bytes[2 * cell] &&
         cells_[2 * cell + 1] == cells.bytes[2 * cell + 1];
}

void ScreenShadow::record(int cell, std::uint8_t ch, std::uint8_t attr) {
  cells_[2 * cell] = ch;
  cells_[2 * cell + 1] = attr;
}

void ScreenShadow::fillAll(std::uint8_t ch, std::uint8_t attr) {
  for (int cell = 0; cell < visibleCells; ++cell) record(cell, ch, attr);
  known_.fill(true);
}

void ScreenShadow::moveRows(int first, int height, int lines, bool moved) {
  // Source and target rows overlap: with negative lines, copying in place would read rows already
  // overwritten.
  const ScreenShadow before = *this;
  for (int row = 0; row < height; ++row) {
    const int from = row + lines;
    const bool kept = moved && from >= 0 && from < height;
    known_[first + row] = kept && before.known_[first + from];
    if (kept)
      std::memcpy(cells_.data() + (first + row) * rowBytes,
                  before.cells_.data() + (first + from) * rowBytes, rowBytes);
  }
}

// What the terminal shows of the screen. The cells are kept in the buffer's
// own form (character, attribute), so that a row of the buffer compares with
// the row shown in one pass over its bytes; a row the terminal may hold
// anything in is unknown as a whole.
#pragma once

#include <array>
#include <cstdint>

#include "console/console.h"

class ScreenShadow {
 public:
  bool rowKnown(int row) const { return known_[row]; }
  // The row is known and shows the buffer's row as it is.
  bool rowShows(const VideoCells& cells, int row) const;
  // The cell's row is known and the cell shows the buffer's cell. Asked of
  // every cell of a changed row, so kept inline.
  bool cellShows(const VideoCells& cells, int cell) const {
    return known_[cell / screenColumns] && sameCell(cells, cell);
  }
  // The same, where the cell's row is known: a pass over a row asks once.
  bool sameCell(const VideoCells& cells, int cell) const {
    return cells_[2 * cell] == cells.bytes[2 * cell] &&
           cells_[2 * cell + 1] == cells.bytes[2 * cell + 1];
  }
  void record(int cell, std::uint8_t ch, std::uint8_t attr) {
    cells_[2 * cell] = ch;
    cells_[2 * cell + 1] = attr;
  }
  // Once every cell of the row is recorded.
  void rowDone(int row) { known_[row] = true; }
  void forgetRow(int row) { known_[row] = false; }
  void forgetAll() { known_.fill(false); }
  void fillAll(std::uint8_t ch, std::uint8_t attr);
  // Rows `first`..`last` known to show `ch` in `attr` in every cell.
  void fillRows(int first, int last, std::uint8_t ch, std::uint8_t attr);
  // Rows `first`..`first + height - 1` take the rows `lines` below them
  // (above where negative); a row brought in from outside is unknown, and
  // so is every row where the terminal could not move them.
  void moveRows(int first, int height, int lines, bool moved);

 private:
  static constexpr int rowBytes = 2 * screenColumns;
  std::array<std::uint8_t, 2 * visibleCells> cells_{};
  std::array<bool, screenRows> known_{};
};

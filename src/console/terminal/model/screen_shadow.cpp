/*
 * Keeps the record of what each row shows: fills set cells and mark their rows known, moves shift
 * cells and marks together, and a comparison holds only for known rows.
 */
#include "console/terminal/model/screen_shadow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

bool ScreenShadow::rowShows(const VideoCells& cells, int row) const {
  return known_[row] &&
         std::memcmp(cells_.data() + row * rowBytes, cells.bytes + row * rowBytes, rowBytes) == 0;
}

void ScreenShadow::fillAll(std::uint8_t ch, std::uint8_t attr) {
  for (int cell = 0; cell < visibleCells; ++cell) record(cell, ch, attr);
  known_.fill(true);
}

void ScreenShadow::fillRows(int first, int last, std::uint8_t ch, std::uint8_t attr) {
  for (int cell = first * screenColumns; cell < (last + 1) * screenColumns; ++cell)
    record(cell, ch, attr);
  std::fill(known_.begin() + first, known_.begin() + last + 1, true);
}

// With `first` 0, `height` 25 and `lines` 1, rows 1 to 24 are copied to 0 to 23 and row 24 becomes
// unknown; with -1, rows 0 to 23 go to 1 to 24 and row 0 does.
void ScreenShadow::moveRows(int first, int height, int lines, bool moved) {
  const int kept = moved ? std::max(height - std::abs(lines), 0) : 0;  // rows still shown
  const int to = lines > 0 ? first : first - lines;
  const int from = lines > 0 ? first + lines : first;
  if (kept > 0) {
    std::memmove(cells_.data() + to * rowBytes, cells_.data() + from * rowBytes,
                 static_cast<std::size_t>(kept) * rowBytes);
    std::memmove(known_.data() + to, known_.data() + from, static_cast<std::size_t>(kept));
  }
  const int broughtIn = kept > 0 && lines > 0 ? first + kept : first;
  std::fill_n(known_.begin() + broughtIn, height - kept, false);
}

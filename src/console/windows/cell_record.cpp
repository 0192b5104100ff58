/*
 * Converts screen cells to the form the Windows console holds, singly or as rows of text runs.
 * finalRows first finds the last row with something to show, then joins neighbouring cells of
 * equal attributes.
 */
#include "console/windows/cell_record.h"

#include "common/cp437.h"
#include "console/screen_view.h"

namespace {

constexpr TextAttr blinkBit = 0x80;

}  // namespace

CellRecord cellRecord(std::uint8_t ch, TextAttr attr) {
  return {static_cast<char16_t>(cp437ToUnicode[ch]), static_cast<std::uint16_t>(attr & ~blinkBit)};
}

std::vector<TextRow> finalRows(const VideoCells& cells) {
  // Stays -1 for a blank screen, which then gives no rows.
  int lastRow = -1;
  for (int row = 0; row < screenRows; ++row)
    if (lastShownColumn(cells, row) >= 0) lastRow = row;
  std::vector<TextRow> rows(static_cast<std::size_t>(lastRow + 1));
  for (int row = 0; row <= lastRow; ++row) {
    TextRow& runs = rows[static_cast<std::size_t>(row)];
    for (int column = 0, end = lastShownColumn(cells, row); column <= end; ++column) {
      const int cell = row * screenColumns + column;
      const CellRecord shown = cellRecord(cells.charAt(cell), cells.attrAt(cell));
      // The blink bit is already gone here, so 0x87 and 0x07 share a run.
      if (runs.empty() || runs.back().attributes != shown.attributes)
        runs.push_back({shown.attributes, {}});
      runs.back().text += shown.ch;
    }
  }
  return rows;
}

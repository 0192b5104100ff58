// A run of rows that all change, as a page move makes: drawn over what the
// rows showed, or onto blank rows after the terminal has erased them or
// scrolled them out, whichever costs fewer bytes. A row drawn onto blanks
// needs no erase for its end and its blanks cost nothing, where less text
// replaces more; a row drawn over keeps what the rows share.
#include <algorithm>
#include <array>

#include "console/terminal/model/screen_flush.h"

namespace {

// A run of at least this many changed rows is weighed drawn onto blanks.
constexpr int shortestBlankedBand = 8;

// Every cell of the row a blank of one look.
bool blankRow(const VideoCells& cells, int row) {
  const int start = row * screenColumns;
  for (int cell = start; cell < start + screenColumns; ++cell)
    if (cells.charAt(cell) != ' ' || cells.attrAt(cell) != cells.attrAt(start)) return false;
  return true;
}

// The attribute most blank cells of rows `first`..`last` have.
std::uint8_t commonBlank(const VideoCells& cells, int first, int last) {
  std::array<int, 256> counts{};
  for (int cell = first * screenColumns; cell < (last + 1) * screenColumns; ++cell)
    if (cells.charAt(cell) == ' ') ++counts[cells.attrAt(cell)];
  return static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) -
                                   counts.begin());
}

}  // namespace

// Only where the rows fill the terminal's width, and erasing fills with
// the pen, can rows be blanked in the look of the screen's blanks. A band
// is a run of changed rows; a blank row that stays, as blank lines of a
// page often do, stays blank when the band is blanked and so joins it.
void ScreenFlush::drawRows(const VideoCells& cells) {
  const bool blankable = view_.left == 0 && columns_ == screenColumns && writer_.erasesInPen();
  const int end = firstShown() + view_.rows;
  for (int row = firstShown(); row < end;) {
    int past = row, changed = 0;
    for (; blankable && past < end; ++past) {
      if (!shown_.rowShows(cells, past))
        ++changed;
      else if (!blankRow(cells, past))
        break;
    }
    if (changed >= shortestBlankedBand) {
      drawBand(cells, row, past - 1);
      row = past;
      continue;
    }
    // No later start in the run finds more changed rows.
    for (const int stop = std::max(past, row + 1); row < stop; ++row) drawRow(cells, row);
  }
}

void ScreenFlush::drawBand(const VideoCells& cells, int first, int last) {
  const std::uint8_t blank = commonBlank(cells, first, last);
  const FrameWriter::Mark start = writer_.mark();
  const ScreenShadow before = shown_;
  for (int row = first; row <= last; ++row) drawRow(cells, row);
  if (blankedFloor(cells, first, last, blank) >= writer_.bytesSince(start)) return;
  const ScreenShadow over = shown_;
  const FrameWriter::Drawn overDrawn = writer_.takeBack(start);
  shown_ = before;
  if (blankBand(first, last, blank)) {
    for (int row = first; row <= last; ++row) drawRow(cells, row);
    if (writer_.bytesSince(start) < overDrawn.bytes.size()) return;
  }
  writer_.takeBack(start);
  writer_.redo(overDrawn);
  shown_ = over;
}

// The fewest bytes the rows can cost drawn onto blanks: the glyphs of their
// cells that are not blank, and a step into each row that has any. Where
// drawing over them costs no more, they are not drawn a second time.
std::size_t ScreenFlush::blankedFloor(const VideoCells& cells, int first, int last,
                                      std::uint8_t blank) const {
  std::size_t bytes = 0;
  for (int row = first; row <= last; ++row) {
    const std::size_t before = bytes;
    for (int cell = row * screenColumns; cell < (row + 1) * screenColumns; ++cell)
      if (cells.charAt(cell) != ' ' || cells.attrAt(cell) != blank)
        bytes += writer_.glyphCost(glyphOf(cells.charAt(cell), cells.attrAt(cell)));
    if (bytes != before) ++bytes;
  }
  return bytes;
}

bool ScreenFlush::blankBand(int first, int last, std::uint8_t blank) {
  const int terminalFirst = view_.top + first - firstShown();
  writer_.pen(penOf(blank));
  if (!writer_.blankRows(terminalFirst, terminalFirst + last - first)) return false;
  shown_.fillRows(first, last, ' ', blank);
  return true;
}

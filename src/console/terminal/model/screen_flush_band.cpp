// A run of rows that all change, as a page move makes: drawn over what the
// rows showed, or onto blank rows after the terminal has erased them or
// scrolled them out, whichever costs fewer bytes. A row drawn onto blanks
// needs no erase for its end and its blanks cost nothing, where less text
// replaces more; a row drawn over keeps what the rows share.
#include <algorithm>
#include <array>
#include <limits>

#include "console/terminal/model/screen_flush.h"

namespace {

// A run of at least this many changed rows is weighed drawn onto blanks.
constexpr int shortestBlankedBand = 8;

// The screen's rows lie inside the buffer, so their bytes are read straight.

// Every cell of the row a blank of one look.
bool blankRow(const VideoCells& cells, int row) {
  const std::uint8_t* start = cells.bytes + 2 * row * screenColumns;
  for (const std::uint8_t* cell = start; cell < start + 2 * screenColumns; cell += 2)
    if (cell[0] != ' ' || cell[1] != start[1]) return false;
  return true;
}

// The attribute most blank cells of rows `first`..`last` have.
std::uint8_t commonBlank(const VideoCells& cells, int first, int last) {
  std::array<int, 256> counts{};
  const std::uint8_t* end = cells.bytes + 2 * (last + 1) * screenColumns;
  for (const std::uint8_t* cell = cells.bytes + 2 * first * screenColumns; cell < end; cell += 2)
    if (cell[0] == ' ') ++counts[cell[1]];
  return static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

}  // namespace

// Only where the rows fill the terminal's width, and erasing fills with
// the pen, can rows be blanked in the look of the screen's blanks. A band
// is a run of changed rows; a blank row that stays, as blank lines of a
// page often do, stays blank when the band is blanked and so joins it.
// Each row is compared with what it shows once: drawing a row touches no
// other row's shadow, and a line step, with too few changed rows for any
// band, goes straight to them.
void ScreenFlush::drawRows(const VideoCells& cells) {
  const int end = firstShown() + view_.rows;
  std::array<bool, screenRows> changed{};
  int changes = 0;
  for (int row = firstShown(); row < end; ++row)
    changes += changed[row] = !shown_.rowShows(cells, row);
  const bool blankable = changes >= shortestBlankedBand && view_.left == 0 &&
                         columns_ == screenColumns && writer_.erasesInPen();
  for (int row = firstShown(); row < end;) {
    int past = row, inBand = 0;
    for (; blankable && past < end; ++past) {
      if (changed[past])
        ++inBand;
      else if (!blankRow(cells, past))
        break;
    }
    if (inBand >= shortestBlankedBand) {
      drawBand(cells, row, past - 1);
      row = past;
      continue;
    }
    // No later start in the run finds more changed rows.
    for (const int stop = std::max(past, row + 1); row < stop; ++row)
      if (changed[row]) drawChangedRow(cells, row);
  }
}

// Drawn onto blanks first, then over what the rows showed, and kept the
// way that costs fewer bytes; drawing over wins where it costs no more, or
// no more than the fewest bytes the rows could cost onto blanks. Drawing
// over stops once what it has cost and the least the rows still to go can
// cost pass both: each way is built once, the second only as far as it
// takes to know which way wins.
void ScreenFlush::drawBand(const VideoCells& cells, int first, int last) {
  const std::uint8_t blank = commonBlank(cells, first, last);
  const FrameWriter::Mark start = writer_.mark();
  const ScreenShadow before = shown_;
  if (!blankBand(first, last, blank)) {
    writer_.takeBack(start);
    for (int row = first; row <= last; ++row) drawRow(cells, row);
    return;
  }
  for (int row = first; row <= last; ++row) drawRow(cells, row);
  const std::size_t blankedBytes = writer_.bytesSince(start);
  const FrameWriter::Drawn blanked = writer_.takeBack(start);
  const ScreenShadow onBlanks = shown_;
  shown_ = before;
  if (drawnOverUnlessDearer(cells, first, last, blank, blankedBytes)) {
    const std::size_t overBytes = writer_.bytesSince(start);
    if (blankedFloor(cells, first, last, blank) >= overBytes || blankedBytes >= overBytes) return;
  }
  writer_.takeBack(start);
  writer_.redo(blanked);
  shown_ = onBlanks;
}

// Draws the rows over what they show, unless what that has cost and the
// least the rows still to go can cost comes to more than both the bytes
// onto blanks and the most their floor onto blanks can come to: false
// then. A run of line-drawing glyphs may still be written again shorter
// while the cursor can go on into the next row without a move, so the
// weighing waits for a row the cursor has to be moved into.
bool ScreenFlush::drawnOverUnlessDearer(const VideoCells& cells, int first, int last,
                                        std::uint8_t blank, std::size_t blankedBytes) {
  std::array<std::size_t, screenRows + 1> toGo{};
  std::size_t blankedMost = 0;
  OverRow before;  // the last row before with a change
  int beforeRow = -1;
  for (int row = first; row <= last; ++row) {
    const OverRow over = overRow(cells, row, blank, blankedMost);
    toGo[row] = over.floor + (beforeRow >= 0 ? stepFloor(before, beforeRow, over, row) : 0);
    if (over.endCount == 0) continue;
    before = over;
    beforeRow = row;
  }
  const std::size_t dearer = std::max(blankedBytes, blankedMost);
  for (int row = last - 1; row >= first; --row) toGo[row] += toGo[row + 1];
  if (toGo[first] > dearer) return false;
  const FrameWriter::Mark start = writer_.mark();
  for (int row = first; row <= last; ++row) {
    drawRow(cells, row);
    const bool runMayGoOn =
        writer_.column() == 0 && writer_.row() == view_.top + row + 1 - firstShown();
    if (!runMayGoOn && writer_.bytesSince(start) + toGo[row + 1] > dearer) return false;
  }
  return true;
}

// The fewest bytes drawing the row over what it shows can cost once the
// cursor stands at its first change: each changed cell before the row's
// blank tail its glyph's least, each way over unchanged cells between them
// the cheaper of the step over and a byte a cell, a changed tail the
// cheaper of an erase and a byte a blank. The row's last cell counts
// nothing: the terminal's bottom-right cell may go unwritten. Also where
// the drawing can leave the cursor: at the start of the tail's erase, or
// after the last change, which in the last column leaves it there, nowhere
// known or at the next row's start. In the same pass the row's floor onto
// blanks in `blank`, at the most its glyphs cost in either character set,
// is added to `blankedMost`.
ScreenFlush::OverRow ScreenFlush::overRow(const VideoCells& cells, int row, std::uint8_t blank,
                                          std::size_t& blankedMost) const {
  const int rowStart = row * screenColumns, rowEnd = rowStart + screenColumns;
  OverRow over;
  over.blankFrom = blankTail(cells, rowStart, rowEnd) - rowStart;
  const int terminalRow = view_.top + row - firstShown();
  std::size_t tail = 0, most = 0;
  int lastChanged = -1, lastAny = -1, firstInTail = -1;
  const bool known = shown_.rowKnown(row);
  for (int column = 0; column < screenColumns; ++column) {
    const int cell = rowStart + column;
    const std::uint8_t ch = cells.bytes[2 * cell], attr = cells.bytes[2 * cell + 1];
    if (ch != ' ' || attr != blank) most += mostCostOf(ch, attr);
    if (known && shown_.sameCell(cells, cell)) continue;
    lastAny = column;
    if (column >= over.blankFrom && firstInTail < 0) firstInTail = column;
    if (column == screenColumns - 1) continue;
    if (over.firstChanged < 0) over.firstChanged = column;
    if (column >= over.blankFrom) {
      ++tail;
      continue;
    }
    const auto gap = static_cast<std::size_t>(column - lastChanged - 1);
    if (lastChanged >= 0 && gap > 1)
      over.floor += std::min(gap, writer_.moveCostFrom(view_.left + lastChanged + 1, terminalRow,
                                                       view_.left + column, terminalRow));
    else if (lastChanged >= 0)
      over.floor += gap;
    over.floor += leastCostOf(ch, attr);
    lastChanged = column;
  }
  blankedMost += most != 0 ? most + 1 : 0;
  if (over.firstChanged >= 0) {
    const std::size_t erase = writer_.canClearToEnd() ? writer_.clearToEndCost() : tail;
    over.floor += std::min(tail, erase);
  }
  if (lastAny < 0) return over;
  if (firstInTail >= 0 && erasesRowEnd(firstInTail, lastAny)) {
    over.ends = {over.blankFrom, firstInTail};
    over.endCount = 2;
  } else if (lastAny < screenColumns - 1) {
    over.ends = {lastAny + 1};
    over.endCount = 1;
  } else {
    over.ends = {lastAny, -1};
    over.endCount = 2;
    over.wrapsOn = true;
  }
  return over;
}

// The fewest bytes the step from where drawing row `fromRow` can leave the
// cursor into row `row` can cost: to its first change, to its start (to
// write the cells before the change again), or to its blank tail (to erase
// from there).
std::size_t ScreenFlush::stepFloor(const OverRow& from, int fromRow, const OverRow& to,
                                   int row) const {
  if (to.firstChanged < 0) return 0;
  const int terminalFrom = view_.top + fromRow - firstShown();
  const int terminalRow = view_.top + row - firstShown();
  std::size_t least = std::numeric_limits<std::size_t>::max();
  const auto weigh = [&](int column, int fromLine) {
    for (const int target : {to.firstChanged, 0, std::min(to.blankFrom, to.firstChanged)})
      least = std::min(least, writer_.moveCostFrom(column < 0 ? column : view_.left + column,
                                                   fromLine, view_.left + target, terminalRow));
  };
  for (int end = 0; end < from.endCount; ++end) weigh(from.ends[end], terminalFrom);
  if (from.wrapsOn) weigh(0, terminalFrom + 1);
  return least;
}

// The fewest bytes the rows can cost drawn onto blanks: the glyphs of their
// cells that are not blank, each at its cost in the character set in
// force, and a step into each row that has any.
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

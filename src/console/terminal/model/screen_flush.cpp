#include "console/terminal/model/screen_flush.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::uint8_t surroundAttr = 0x07;  // blank black around the screen
// Unchanged cells between two changed ones are written again, where that
// is cheaper than moving over them, up to this many.
constexpr int longestRewrite = 8;
}  // namespace

std::optional<ScreenScroll> scrollFor(const MovedRect& move) {
  if (move.left != 1 || move.right != screenColumns || move.destLeft != 1) return std::nullopt;
  const int lines = move.top - move.destTop;
  const int height = move.bottom - move.top + 1;
  if (lines == 0 || std::abs(lines) >= height) return std::nullopt;
  return ScreenScroll{std::min(move.top, move.destTop),
                      std::max(move.bottom, move.destTop + height - 1), lines};
}

ScreenFlush::ScreenFlush(const TerminalCaps& caps, const GlyphTable& glyphs, ColourDepth depth)
    : glyphs_(glyphs), depth_(depth), writer_(caps) {
  for (int ch = 0; ch < 256; ++ch) {
    const Glyph& glyph = glyphs_[ch];
    leastCosts_[ch] = static_cast<std::uint8_t>(writer_.leastGlyphCost(glyph));
    mostCosts_[ch] = static_cast<std::uint8_t>(FrameWriter::mostGlyphCost(glyph));
    blankGlyphs_[ch] = glyph.ch == U' ' && !glyph.lineDrawing;
    if (glyph.ch > 0 && glyph.ch < 0x80 && !glyph.lineDrawing && glyph.letter == 0)
      plainChars_[ch] = static_cast<char>(glyph.ch);
  }
  workOutLooks();
  redrawAll();
}

void ScreenFlush::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  writer_.resize(columns, rows);
  redrawAll();
}

void ScreenFlush::redrawAll() {
  writer_.forget();
  shown_.forgetAll();
  moves_.clear();
  cleared_ = false;
  noticeShown_ = false;
  wholeFrameShown_ = false;
}

int prevailingBackground(const VideoCells& cells) {
  std::array<int, 8> counts{};
  for (int cell = 0; cell < visibleCells; ++cell) ++counts[cells.attrAt(cell) >> 4 & 7];
  return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// Every cell asks for its look, so the looks of all attributes are worked
// out once, and again only where the screen's prevailing background changes.
void ScreenFlush::workOutLooks() {
  for (int attr = 0; attr < 256; ++attr) {
    const CellLook look = cellLook(static_cast<std::uint8_t>(attr), depth_, ground_);
    pens_[attr] = penFor(look, depth_);
    hidden_[attr] = look.hideText;
  }
}

Pen ScreenFlush::penOf(std::uint8_t attr) const { return pens_[attr]; }

Glyph ScreenFlush::glyphOf(std::uint8_t ch, std::uint8_t attr) const {
  return hidden_[attr] ? Glyph{U' ', false} : glyphs_[ch];
}

std::string ScreenFlush::frame(const VideoCells& cells, const ConsoleState& state) {
  if (wholeFrameShown_ && moves_.empty() && cells.writes == lastWrites_) {
    placeCursor(state);
    return writer_.take();
  }
  const ScreenView view = screenView(cells, columns_, rows_);
  if (!view.fits) {
    showNotice();
    return writer_.take();
  }
  if (!cleared_ || view.left != view_.left || view.top != view_.top || view.rows != view_.rows) {
    view_ = view;
    clearAll();
  } else if (view.firstRow != view_.firstRow) {
    // A terminal of 24 rows turns to the other 24: its rows move by one.
    const bool moved =
        writer_.scroll(view.top, view.top + view.rows - 1, view.firstRow - view_.firstRow);
    view_ = view;
    if (!moved) clearAll();
  }
  if (depth_ == ColourDepth::none) {
    // Which cells stand out in reverse video depends on the whole screen.
    const int ground = prevailingBackground(cells);
    if (ground != ground_) {
      shown_.forgetAll();
      ground_ = ground;
      workOutLooks();
    }
  }
  applyMoves();
  tails_.fill(-1);
  drawRows(cells);
  forgetHiddenRows();
  placeCursor(state);
  lastWrites_ = cells.writes;
  wholeFrameShown_ = true;
  return writer_.take();
}

void ScreenFlush::showNotice() {
  moves_.clear();
  if (noticeShown_) return;
  writer_.pen(penOf(surroundAttr));
  writer_.cursorShown(false);
  writer_.clearScreen();
  const std::string notice = tooSmallNotice("terminal", columns_, rows_);
  writer_.text(std::string_view(notice).substr(0, static_cast<std::size_t>(columns_)));
  noticeShown_ = true;
  cleared_ = false;
}

// Erasing in the surround's black leaves every cell blank as the screen's
// blanks are; a terminal that erases in its own colours has its surround
// painted black cell by cell, and every screen cell drawn.
void ScreenFlush::clearAll() {
  writer_.pen(penOf(surroundAttr));
  writer_.clearScreen();
  noticeShown_ = false;
  cleared_ = true;
  if (writer_.erasesInPen()) {
    shown_.fillAll(' ', surroundAttr);
    return;
  }
  shown_.forgetAll();
  const int bottom = view_.top + view_.rows;
  for (int row = 0; row < rows_; ++row) {
    const bool screenRow = row >= view_.top && row < bottom;
    const std::string before(static_cast<std::size_t>(screenRow ? view_.left : columns_), ' ');
    writer_.moveTo(0, row);
    writer_.text(before);
    if (!screenRow) continue;
    writer_.moveTo(view_.left + screenColumns, row);
    writer_.text(std::string(static_cast<std::size_t>(columns_ - view_.left - screenColumns), ' '));
  }
}

void ScreenFlush::applyMoves() {
  for (const MovedRect& move : moves_)
    if (const std::optional<ScreenScroll> lines = scrollFor(move)) scrollRows(*lines);
  moves_.clear();
}

// Scrolling the rows on the terminal and in the shadow together keeps the
// shadow true to what is shown; the rows the scroll brings in are unknown.
// Only the rows shown take part.
void ScreenFlush::scrollRows(const ScreenScroll& lines) {
  const int first = std::max(lines.first - 1, firstShown());
  const int last = std::min(lines.last - 1, firstShown() + view_.rows - 1);
  const int height = last - first + 1;
  if (height <= 0) return;
  const int terminalFirst = view_.top + first - firstShown();
  const bool moved = std::abs(lines.lines) < height &&
                     writer_.scroll(terminalFirst, terminalFirst + height - 1, lines.lines);
  shown_.moveRows(first, height, lines.lines, moved);
}

void ScreenFlush::forgetHiddenRows() {
  for (int row = 0; row < screenRows; ++row)
    if (row < firstShown() || row >= firstShown() + view_.rows) shown_.forgetRow(row);
}

void ScreenFlush::drawRow(const VideoCells& cells, int row) {
  if (!shown_.rowShows(cells, row)) drawChangedRow(cells, row);
}

void ScreenFlush::drawChangedRow(const VideoCells& cells, int row) {
  drawChanges(cells, row);
  shown_.rowDone(row);
}

// In a row the terminal may hold anything in, every cell is a change.
void ScreenFlush::drawChanges(const VideoCells& cells, int row) {
  const int terminalRow = view_.top + row - firstShown();
  const int rowStart = row * screenColumns, rowEnd = rowStart + screenColumns;
  std::optional<int> blankFrom;  // found at the row's first change
  const bool known = shown_.rowKnown(row);
  for (int cell = rowStart; cell < rowEnd; ++cell) {
    if (known && shown_.sameCell(cells, cell)) continue;
    if (!blankFrom) blankFrom = blankTail(cells, rowStart, rowEnd);
    if (cell >= *blankFrom && clearsRowEnd(cells, cell, *blankFrom, rowEnd)) return;
    const int column = view_.left + cell - rowStart;
    if (column != writer_.column() || terminalRow != writer_.row())
      moveNear(cells, cell, column, terminalRow);
    const std::uint8_t ch = cells.bytes[2 * cell], attr = cells.bytes[2 * cell + 1];
    writer_.pen(penOf(attr));
    writer_.glyph(glyphOf(ch, attr));
    shown_.record(cell, ch, attr);
    cell = plainRun(cells, cell + 1, *blankFrom, known, attr) - 1;
  }
}

// Most changes are words: after a changed cell, the changed cells that
// follow in its look, of plain ASCII and short of `limit`, would each find
// the cursor, the pen and the character set as they are and take the
// glyph's shortest way, so they go out as one text. Returns the first cell
// not written.
int ScreenFlush::plainRun(const VideoCells& cells, int from, int limit, bool known,
                          std::uint8_t attr) {
  limit = std::min(limit, from + writer_.plainRoom());
  std::array<char, screenColumns> text;
  int cell = from;
  for (; cell < limit; ++cell) {
    const std::uint8_t ch = cells.bytes[2 * cell];
    if (cells.bytes[2 * cell + 1] != attr || (known && shown_.sameCell(cells, cell))) break;
    const char plain = plainCharOf(ch, attr);
    if (plain == 0) break;
    text[static_cast<std::size_t>(cell - from)] = plain;
    shown_.record(cell, ch, attr);
  }
  writer_.plainRun(std::string_view(text.data(), static_cast<std::size_t>(cell - from)));
  return cell;
}

// Where the row's blanks of one look to its end begin. A band asks it of
// each row once for each way of drawing it, so it is kept for the frame.
int ScreenFlush::blankTail(const VideoCells& cells, int rowStart, int rowEnd) const {
  int& tail = tails_[static_cast<std::size_t>(rowStart / screenColumns)];
  if (tail >= 0) return tail;
  // The row lies inside the buffer: its bytes are read straight.
  const std::uint8_t* bytes = cells.bytes;
  const std::uint8_t attr = bytes[2 * rowEnd - 1];
  int from = rowEnd;
  while (from > rowStart && bytes[2 * from - 1] == attr && showsBlank(bytes[2 * from - 2], attr))
    --from;
  tail = from;
  return from;
}

// The way to a changed cell may be shorter through the unchanged cells
// before it on its row, written again in the look they have: from where the
// cursor stands on the row, or from the row's start, which a carriage
// return reaches. Only cells in the changed cell's own look are written
// again, so that the attributes change no more often than they must.
void ScreenFlush::moveNear(const VideoCells& cells, int cell, int column, int terminalRow) {
  const int rowStart = cell - (column - view_.left);
  const int here = writer_.row() == terminalRow && writer_.column() >= view_.left
                       ? rowStart + writer_.column() - view_.left
                       : -1;
  const auto near = [&](int from) {
    return from >= 0 && from < cell && cell - from <= longestRewrite;
  };
  if (!near(here) && !near(rowStart)) {
    writer_.moveTo(column, terminalRow);
    return;
  }
  if (near(here) && rewritePlainGap(cells, here, cell)) return;
  const Pen pen = penOf(cells.attrAt(cell));
  // The first cell of the unchanged run that can be written again, looked
  // for no further back than the nearer way starts.
  const int farthest = near(here) && (!near(rowStart) || here < rowStart) ? here : rowStart;
  int rewritable = cell;
  while (rewritable > farthest && cell - rewritable < longestRewrite) {
    const Glyph glyph = glyphOf(cells.charAt(rewritable - 1), cells.attrAt(rewritable - 1));
    if (glyph.lineDrawing || penOf(cells.attrAt(rewritable - 1)) != pen) break;
    --rewritable;
  }
  const auto rewriteCost = [&](int from) {
    std::size_t cost = 0;
    for (int gap = from; gap < cell; ++gap)
      cost += writer_.glyphCost(glyphOf(cells.charAt(gap), cells.attrAt(gap)));
    return cost;
  };
  int start = cell;
  std::size_t best = writer_.moveCost(column, terminalRow);
  for (const int from : {here, rowStart}) {
    if (from < rewritable || from >= cell) continue;
    const std::size_t cost =
        writer_.moveCost(view_.left + from - rowStart, terminalRow) + rewriteCost(from);
    if (cost < best) {
      best = cost;
      start = from;
    }
  }
  writer_.moveTo(view_.left + start - rowStart, terminalRow);
  if (start == cell) return;
  writer_.pen(pen);
  for (int gap = start; gap < cell; ++gap)
    writer_.glyph(glyphOf(cells.charAt(gap), cells.attrAt(gap)));
}

// The gap a word leaves, in plain ASCII of the changed cell's own look and
// shorter than any move right: written again from the cursor, as the
// weighing above would have it, without weighing.
bool ScreenFlush::rewritePlainGap(const VideoCells& cells, int from, int cell) {
  if (static_cast<std::size_t>(cell - from) >= writer_.leastMoveRight()) return false;
  const std::uint8_t attr = cells.bytes[2 * cell + 1];
  std::array<char, longestRewrite> text;
  for (int gap = from; gap < cell; ++gap) {
    const char plain = plainCharOf(cells.bytes[2 * gap], attr);
    if (cells.bytes[2 * gap + 1] != attr || plain == 0) return false;
    text[static_cast<std::size_t>(gap - from)] = plain;
  }
  writer_.pen(penOf(attr));
  if (writer_.plainRoom() < cell - from) return false;
  writer_.plainRun(std::string_view(text.data(), static_cast<std::size_t>(cell - from)));
  return true;
}

// The rest of a row, blanks of one look, goes out as an erase to the end of
// the line where the terminal erases in the pen and the screen reaches the
// terminal's right edge, when that is shorter than writing the blanks.
bool ScreenFlush::clearsRowEnd(const VideoCells& cells, int cell, int blankFrom, int rowEnd) {
  if (!erasesRowEnd(cell, rowEnd)) return false;
  const std::uint8_t attr = cells.attrAt(cell);
  int lastChanged = cell;
  for (int at = cell; at < rowEnd; ++at)
    if (!shown_.cellShows(cells, at)) lastChanged = at;
  if (!erasesRowEnd(cell, lastChanged)) return false;
  // The erase may as well start at the first of the row's blanks, where
  // that is nearer.
  const int rowStart = rowEnd - screenColumns;
  const int terminalRow = view_.top + cell / screenColumns - firstShown();
  const int first = writer_.moveCost(view_.left + blankFrom - rowStart, terminalRow) <
                            writer_.moveCost(view_.left + cell - rowStart, terminalRow)
                        ? blankFrom
                        : cell;
  writer_.moveTo(view_.left + first - rowStart, terminalRow);
  writer_.pen(penOf(attr));
  writer_.clearToEnd();
  for (int at = first; at < rowEnd; ++at) shown_.record(at, cells.charAt(at), attr);
  return true;
}

// Whether the erase to the row's end is taken from `cell` on when the
// row's last change is `lastChanged` (cells or columns alike).
bool ScreenFlush::erasesRowEnd(int cell, int lastChanged) const {
  return writer_.canClearToEnd() && writer_.erasesInPen() &&
         view_.left + screenColumns == columns_ &&
         writer_.clearToEndCost() < static_cast<std::size_t>(lastChanged - cell + 1);
}

// A hidden cursor is left wherever the last write put it: parking it would
// cost a cursor move at the end of every frame.
void ScreenFlush::placeCursor(const ConsoleState& state) {
  const int row = state.cursorRow - 1 - firstShown();
  const bool visible = state.cursorShape == cursorNormal && row >= 0 && row < view_.rows;
  if (visible) writer_.moveTo(view_.left + state.cursorColumn - 1, view_.top + row);
  writer_.cursorShown(visible);
}

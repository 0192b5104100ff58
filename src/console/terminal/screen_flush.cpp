/*
 * Shows the 80x25 screen through curses, centred on the terminal, and sends only what differs from
 * a shadow of the cells last drawn. A frame first replays the pending moves as scrolls, on the
 * window and in the shadow alike, then writes the cells that still differ, places the cursor, and
 * refreshes if anything changed. A terminal too small gets a notice instead, after which the next
 * frame that fits starts from an erased window.
 */
#include "console/terminal/screen_flush.h"

#include <curses.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

attr_t cursesAttrs(const CellLook& look) {
  return (look.bold ? A_BOLD : A_NORMAL) | (look.blink ? A_BLINK : A_NORMAL) |
         (look.reverse ? A_REVERSE : A_NORMAL);
}

constexpr std::string_view notice = "Please make the terminal at least 80x25";
constexpr std::uint8_t surroundAttr = 0x07;  // blank black around the screen

void setBackground(ColourDepth depth) {
  const CellLook look = cellLook(surroundAttr, depth);
  cchar_t blank;
  setcchar(&blank, L" ", cursesAttrs(look), static_cast<short>(look.pair), nullptr);
  wbkgrndset(stdscr, &blank);
}

}  // namespace

// The odd column or row left over goes to the right or the bottom: 101x30 gives left 10 and top 2.
ScreenPlace screenPlace(int terminalColumns, int terminalRows) {
  if (terminalColumns < screenColumns || terminalRows < screenRows) return {false, 0, 0};
  return {true, (terminalColumns - screenColumns) / 2, (terminalRows - screenRows) / 2};
}

// Only a full-width move by less than its own height can be a scroll. Rows count from 1 and
// `bottom` is included: rows 2 to 25 moved to row 1 give `lines` 1 over rows 1 to 25, positive
// meaning up.
std::optional<ScreenScroll> scrollFor(const MovedRect& move) {
  if (move.left != 1 || move.right != screenColumns || move.destLeft != 1) return std::nullopt;
  const int lines = move.top - move.destTop;
  const int height = move.bottom - move.top + 1;
  if (lines == 0 || std::abs(lines) >= height) return std::nullopt;
  return ScreenScroll{std::min(move.top, move.destTop),
                      std::max(move.bottom, move.destTop + height - 1), lines};
}

void ScreenFlush::redrawAll() {
  shown_.fill(unknown);
  moves_.clear();
  cleared_ = false;
  noticeShown_ = false;
  // Neither 0 nor 1, so the next frame sets the cursor's visibility again whatever it is.
  cursorVisible_ = -1;
  cursorColumn_ = cursorRow_ = 0;
  clearok(curscr, TRUE);
}

void ScreenFlush::show(const VideoCells& cells, const ConsoleState& state) {
  const ScreenPlace place = screenPlace(COLS, LINES);
  if (!place.fits) {
    showNotice();
    return;
  }
  // The background is set before the erase, which fills the window with it. Pending moves are
  // dropped, as the shadow no longer holds rows to move.
  if (noticeShown_ || !cleared_) {
    setBackground(depth_);
    werase(stdscr);
    shown_.fill(unknown);
    moves_.clear();
    noticeShown_ = false;
    cleared_ = true;
  }
  // The program looks for keys far more often than it draws: a look with
  // nothing new to show sends nothing and leaves curses's diffing alone.
  bool changed = !moves_.empty();
  // Scrolls come before the comparison, so that rows already moved into place match and are not
  // written again.
  for (const MovedRect& move : moves_)
    if (const std::optional<ScreenScroll> lines = scrollFor(move)) scrollRows(*lines, place);
  moves_.clear();
  for (int cell = 0; cell < visibleCells; ++cell) {
    // Character in the low byte, attribute above it: 'A' in 0x07 is 0x0741.
    const std::int32_t now = cells.charAt(cell) | cells.attrAt(cell) << 8;
    if (shown_[cell] == now) continue;
    putCell(cell, cells.charAt(cell), cells.attrAt(cell), place);
    shown_[cell] = now;
    changed = true;
  }
  if (placeCursor(state, place)) changed = true;
  if (changed) wrefresh(stdscr);
}

void ScreenFlush::showNotice() {
  if (!noticeShown_) {
    setBackground(depth_);
    werase(stdscr);
    mvwaddnstr(stdscr, 0, 0, notice.data(), std::min<int>(static_cast<int>(notice.size()), COLS));
    curs_set(0);
    cursorVisible_ = 0;
    wrefresh(stdscr);
    noticeShown_ = true;
    // Makes the next frame that fits erase the notice and draw every cell.
    cleared_ = false;
  }
  moves_.clear();
}

// Scrolling the rows on the terminal and in the shadow together keeps the
// shadow true to what is shown; the rows the scroll brings in are unknown.
void ScreenFlush::scrollRows(const ScreenScroll& lines, ScreenPlace place) {
  // Curses counts lines from 0, the scroll's rows from 1. Scrolling is allowed only for this call:
  // left on, a write to the window's bottom-right cell would scroll the whole window.
  wsetscrreg(stdscr, place.top + lines.first - 1, place.top + lines.last - 1);
  scrollok(stdscr, TRUE);
  wscrl(stdscr, lines.lines);
  scrollok(stdscr, FALSE);
  wsetscrreg(stdscr, 0, LINES - 1);
  const int height = lines.last - lines.first + 1;
  // Read from a copy, since a scroll down would otherwise overwrite rows before they are moved.
  std::array<std::int32_t, visibleCells> before = shown_;
  for (int row = 0; row < height; ++row) {
    const int from = row + lines.lines;
    for (int column = 0; column < screenColumns; ++column)
      shown_[(lines.first - 1 + row) * screenColumns + column] =
          from >= 0 && from < height ? before[(lines.first - 1 + from) * screenColumns + column]
                                     : unknown;
  }
}

void ScreenFlush::putCell(int cell, std::uint8_t ch, std::uint8_t attr, ScreenPlace place) {
  const CellLook look = cellLook(attr, depth_);
  const Glyph glyph = look.hideText ? Glyph{L' ', false} : glyphs_[ch];
  const wchar_t text[2] = {glyph.ch, L'\0'};
  cchar_t shown;
  setcchar(&shown, text, cursesAttrs(look) | (glyph.lineDrawing ? A_ALTCHARSET : A_NORMAL),
           static_cast<short>(look.pair), nullptr);
  mvwadd_wch(stdscr, place.top + cell / screenColumns, place.left + cell % screenColumns, &shown);
}

// A hidden cursor is left wherever the last write put it: parking it would
// cost a cursor move at the end of every frame. Tells whether anything
// about the cursor changed.
bool ScreenFlush::placeCursor(const ConsoleState& state, ScreenPlace place) {
  const int visible = state.cursorShape == cursorNormal ? 1 : 0;
  bool changed = false;
  if (visible != cursorVisible_) {
    curs_set(visible);
    leaveok(stdscr, visible ? FALSE : TRUE);
    cursorVisible_ = visible;
    changed = true;
  }
  if (visible && (state.cursorColumn != cursorColumn_ || state.cursorRow != cursorRow_)) {
    cursorColumn_ = state.cursorColumn;
    cursorRow_ = state.cursorRow;
    changed = true;
  }
  // Done on every call while visible, since writing cells moves the window's cursor and the
  // refresh leaves the terminal's cursor where the window's is.
  if (visible) wmove(stdscr, place.top + state.cursorRow - 1, place.left + state.cursorColumn - 1);
  return changed;
}

// Brings the terminal up to date with the cell buffer. A shadow of what was
// last shown keeps the output to the cells that changed; a block of rows the
// console moved by whole lines goes out as a terminal scroll. The 80x25
// screen stands centred in a larger terminal, on black; a smaller one shows
// a notice until it is large enough.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/console.h"
#include "console/device.h"
#include "console/terminal/glyphs.h"
#include "console/terminal/pc_colours.h"

// Where the screen stands in a terminal of the given size.
struct ScreenPlace {
  bool fits;
  int left, top;  // 0-based terminal cell of the screen's top-left corner
};
ScreenPlace screenPlace(int terminalColumns, int terminalRows);

// The scroll a moved block amounts to on the terminal: whole-width rows moved
// straight up or down. `first`/`last` are 1-based screen rows of the scroll
// region, `lines` the rows it scrolls by (positive: the text goes up).
struct ScreenScroll {
  int first, last, lines;
};
std::optional<ScreenScroll> scrollFor(const MovedRect& move);

class ScreenFlush {
 public:
  ScreenFlush(const GlyphTable& glyphs, ColourDepth depth) : glyphs_(glyphs), depth_(depth) {}

  // The terminal's size changed, or it may hold anything: draw it all anew.
  void redrawAll();
  void moved(const MovedRect& move) { moves_.push_back(move); }
  void show(const VideoCells& cells, const ConsoleState& state);

 private:
  static constexpr std::int32_t unknown = -1;

  void showNotice();
  void scrollRows(const ScreenScroll& lines, ScreenPlace place);
  void putCell(int cell, std::uint8_t ch, std::uint8_t attr, ScreenPlace place);
  bool placeCursor(const ConsoleState& state, ScreenPlace place);

  GlyphTable glyphs_;
  ColourDepth depth_;
  std::array<std::int32_t, visibleCells> shown_;  // char | attr << 8, or unknown
  std::vector<MovedRect> moves_;
  bool cleared_ = false;  // the terminal is blank since the last full redraw
  bool noticeShown_ = false;
  int cursorVisible_ = -1;
  int cursorColumn_ = 0, cursorRow_ = 0;  // where the shown cursor stands, when visible
};

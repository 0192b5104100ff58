// Brings the terminal up to date with the cell buffer. A shadow of what was
// last shown keeps the output to the cells that changed; a block of rows the
// console moved by whole lines goes out as a terminal scroll. The 80x25
// screen stands centred in a larger terminal, on black; a terminal of 24
// rows shows 24 of its rows; a smaller one shows a notice until it is large
// enough (console/screen_view.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/device.h"
#include "console/screen_view.h"
#include "console/terminal/model/frame_writer.h"
#include "console/terminal/model/glyphs.h"
#include "console/terminal/model/pc_colours.h"
#include "console/terminal/model/screen_shadow.h"

// The PC colour most cells of the screen have as their background.
int prevailingBackground(const VideoCells& cells);

// The scroll a moved block amounts to on the terminal: whole-width rows moved
// straight up or down. `first`/`last` are 1-based screen rows of the scroll
// region, `lines` the rows it scrolls by (positive: the text goes up).
struct ScreenScroll {
  int first, last, lines;
};
std::optional<ScreenScroll> scrollFor(const MovedRect& move);

class ScreenFlush {
 public:
  ScreenFlush(const TerminalCaps& caps, const GlyphTable& glyphs, ColourDepth depth);

  // The terminal's size changed, or it may hold anything: draw it all anew.
  void resize(int columns, int rows);
  void redrawAll();
  void moved(const MovedRect& move) { moves_.push_back(move); }
  // The bytes that bring the terminal up to date; empty when nothing changed.
  std::string frame(const VideoCells& cells, const ConsoleState& state);
  int columns() const { return columns_; }
  int rows() const { return rows_; }

 private:
  int firstShown() const { return view_.firstRow - 1; }  // 0-based
  void showNotice();
  void clearAll();
  void applyMoves();
  void scrollRows(const ScreenScroll& lines);
  void forgetHiddenRows();
  void drawRows(const VideoCells& cells);
  void drawBand(const VideoCells& cells, int first, int last);
  std::size_t blankedFloor(const VideoCells& cells, int first, int last, std::uint8_t blank) const;
  bool drawnOverUnlessDearer(const VideoCells& cells, int first, int last, std::uint8_t blank,
                             std::size_t blankedBytes);
  // A row as drawing it over what it shows finds it (columns on the screen).
  struct OverRow {
    std::size_t floor = 0;  // the least it costs from its first change on
    int firstChanged = -1;  // before the last column
    int blankFrom = 0;
    std::array<int, 2> ends{};  // where it can leave the cursor; -1 nowhere known
    int endCount = 0;
    bool wrapsOn = false;  // ... or at the start of the next row
  };
  OverRow overRow(const VideoCells& cells, int row, std::uint8_t blank,
                  std::size_t& blankedMost) const;
  std::size_t stepFloor(const OverRow& from, int fromRow, const OverRow& to, int row) const;
  bool erasesRowEnd(int cell, int lastChanged) const;
  bool blankBand(int first, int last, std::uint8_t blank);
  void drawRow(const VideoCells& cells, int row);
  void drawChangedRow(const VideoCells& cells, int row);
  void drawChanges(const VideoCells& cells, int row);
  int plainRun(const VideoCells& cells, int from, int limit, bool known, std::uint8_t attr);
  int blankTail(const VideoCells& cells, int rowStart, int rowEnd) const;
  void moveNear(const VideoCells& cells, int cell, int column, int terminalRow);
  bool rewritePlainGap(const VideoCells& cells, int from, int cell);
  bool clearsRowEnd(const VideoCells& cells, int cell, int blankFrom, int rowEnd);
  void workOutLooks();
  Pen penOf(std::uint8_t attr) const;
  Glyph glyphOf(std::uint8_t ch, std::uint8_t attr) const;
  // What a cell's glyph costs at least and at most, and whether it shows
  // blank: asked of every cell of a band, so kept in tables by the byte.
  std::size_t leastCostOf(std::uint8_t ch, std::uint8_t attr) const {
    return hidden_[attr] ? 1 : leastCosts_[ch];
  }
  std::size_t mostCostOf(std::uint8_t ch, std::uint8_t attr) const {
    return hidden_[attr] ? 1 : mostCosts_[ch];
  }
  bool showsBlank(std::uint8_t ch, std::uint8_t attr) const {
    return hidden_[attr] || blankGlyphs_[ch];
  }
  // The ASCII character the cell shows where its glyph is plain ASCII, else 0.
  char plainCharOf(std::uint8_t ch, std::uint8_t attr) const {
    return hidden_[attr] ? ' ' : plainChars_[ch];
  }
  void placeCursor(const ConsoleState& state);

  GlyphTable glyphs_;
  ColourDepth depth_;
  int ground_ = 0;                // the prevailing background, without colour
  std::array<Pen, 256> pens_;     // the pen of each attribute
  std::array<bool, 256> hidden_;  // its text is not shown
  std::array<std::uint8_t, 256> leastCosts_{}, mostCosts_{};  // of each byte's glyph
  std::array<bool, 256> blankGlyphs_{};
  std::array<char, 256> plainChars_{};           // each byte's glyph where plain ASCII, else 0
  mutable std::array<int, screenRows> tails_{};  // each row's blank tail in this frame, or -1
  FrameWriter writer_;
  int columns_ = 80, rows_ = 25;
  ScreenShadow shown_;
  // The buffer's count of writes at the last whole frame: the program looks
  // for keys several times between two changes, and a look must not cost a
  // pass over the shadow when nothing was written.
  std::uint64_t lastWrites_ = 0;
  bool wholeFrameShown_ = false;
  std::vector<MovedRect> moves_;
  ScreenView view_{false, 1, 0, 0, 0};  // where the screen stands now
  bool cleared_ = false;  // the terminal holds the screen's place, since the last full redraw
  bool noticeShown_ = false;
};

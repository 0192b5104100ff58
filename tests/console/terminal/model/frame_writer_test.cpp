// The bytes of a frame on xterm-256color, from the built-in description:
// the cheapest moves, attributes only where they change, nothing where
// nothing changed.
#include "console/terminal/model/frame_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console/terminal/model/screen_flush.h"

namespace {

TerminalCaps xtermCaps() { return terminalCaps(*builtInTerminfo("xterm-256color")); }

TEST(FrameWriter, CheapestMoveFromWhereTheCursorStands) {
  FrameWriter writer(xtermCaps());
  writer.resize(80, 25);
  const struct {
    int fromColumn, fromRow, column, row;
    const char* bytes;
  } cases[] = {
      {-1, -1, 4, 2, "\x1b[3;5H"},  // nowhere known: the address
      {0, 0, 1, 0, "\x1b[C"},      {0, 0, 5, 0, "\x1b[5C"},  {9, 3, 8, 3, "\b"},
      {10, 3, 0, 4, "\r\n"},       {10, 3, 10, 6, "\n\n\n"}, {10, 20, 10, 5, "\x1b[6d"},
      {70, 3, 2, 3, "\x1b[3G"},    {5, 5, 5, 5, ""},
  };
  for (const auto& [fromColumn, fromRow, column, row, bytes] : cases) {
    SCOPED_TRACE(testing::Message()
                 << fromColumn << "," << fromRow << " to " << column << "," << row);
    writer.forget();
    if (fromRow >= 0) writer.moveTo(fromColumn, fromRow);
    writer.take();
    writer.moveTo(column, row);
    EXPECT_EQ(writer.take(), bytes);
  }
}

TEST(FrameWriter, AttributesOnlyWhereTheyChangeInOneSequence) {
  FrameWriter writer(xtermCaps());
  writer.pen({false, false, false, 11, 4});
  EXPECT_EQ(writer.take(), "\x1b(B\x1b[;93;44m");
  writer.pen({false, false, false, 11, 4});
  EXPECT_EQ(writer.take(), "");
  writer.pen({false, false, false, 11, 1});
  EXPECT_EQ(writer.take(), "\x1b[41m");
  writer.pen({true, false, true, 11, 1});
  EXPECT_EQ(writer.take(), "\x1b[1;7m");
  // Turning one off takes the reset, and the colours again.
  writer.pen({false, false, true, 11, 1});
  EXPECT_EQ(writer.take(), "\x1b(B\x1b[;7;93;41m");
}

TEST(FrameWriter, RowsReachingTheBottomMoveByDeletingLines) {
  FrameWriter writer(xtermCaps());
  writer.resize(80, 25);
  ASSERT_TRUE(writer.scroll(3, 24, 1));
  EXPECT_EQ(writer.take(), "\x1b[4;1H\x1b[M");
  ASSERT_TRUE(writer.scroll(3, 24, -2));
  EXPECT_EQ(writer.take(), "\x1b[L\x1b[L");
  // Elsewhere a scroll region holds the scroll to the rows.
  ASSERT_TRUE(writer.scroll(3, 20, 1));
  EXPECT_EQ(writer.take(), "\x1b[4;21r\x1b[21;1H\n\x1b[1;25r");
  // However many lines, every one of them is moved.
  ASSERT_TRUE(writer.scroll(3, 24, 7));
  std::string seven;
  for (int line = 0; line < 7; ++line) seven += "\x1b[M";
  EXPECT_EQ(writer.take(), "\x1b[4;1H" + seven);
}

// In UTF-8 a run of line-drawing glyphs goes through the terminal's set
// once that is shorter: its three bytes a glyph against one, and the
// switch on and off.
TEST(FrameWriter, LineDrawingRunsGoThroughTheSetWhereShorter) {
  const GlyphTable glyphs = unicodeGlyphs(true);
  const struct {
    const char* cells;  // code page bytes
    const char* bytes;
  } cases[] = {
      {"\xc4\xc4\xc4", "\u2500\u2500\u2500"},
      {"\xc4\xc4\xc4\xc4", "\x1b(0qqqq"},
      {"\xda\xc4\xc4\xbf A", "\x1b(0lqqk\x1b(B A"},
      {"A\xc4\xc4\xc4\xc4\xc4\xc4\xc4", "A\x1b(0qqqqqqq"},
      {"\xcd\xcd\xcd\xcd", "\u2550\u2550\u2550\u2550"},  // no letter draws a double line
      {"\xc4\xc4\xcd\xc4\xc4", "\u2500\u2500\u2550\u2500\u2500"},
  };
  for (const auto& [cells, bytes] : cases) {
    SCOPED_TRACE(cells);
    FrameWriter writer(xtermCaps());
    writer.resize(80, 25);
    writer.moveTo(0, 0);
    writer.plain();
    writer.take();
    for (const char* cell = cells; *cell != '\0'; ++cell)
      writer.glyph(glyphs[static_cast<unsigned char>(*cell)]);
    EXPECT_EQ(writer.take(), bytes);
  }
}

// A run is written again in the set only within what is still to go out:
// not across a frame already taken, nor across a mark a caller weighs from.
TEST(FrameWriter, LineDrawingRunNeverReachesBackPastAFrameOrAMark) {
  const Glyph line = unicodeGlyphs(true)[0xC4];
  FrameWriter writer(xtermCaps());
  writer.resize(80, 25);
  writer.moveTo(0, 0);
  writer.plain();
  writer.take();
  for (int cell = 0; cell < 3; ++cell) writer.glyph(line);
  EXPECT_EQ(writer.take(), "\u2500\u2500\u2500");
  writer.glyph(line);
  const FrameWriter::Mark mark = writer.mark();
  for (int cell = 0; cell < 3; ++cell) writer.glyph(line);
  EXPECT_EQ(writer.bytesSince(mark), 9u);
  EXPECT_EQ(writer.take(), "\u2500\u2500\u2500\u2500");
}

TEST(ScreenFlush, NothingChangedSendsNothing) {
  ScreenFlush flush(xtermCaps(), unicodeGlyphs(true), ColourDepth::sixteen);
  flush.resize(80, 25);
  VideoCells cells;
  for (int cell = 0; cell < visibleCells; ++cell) cells.put(cell, 'a' + cell % 26, 0x1E);
  ConsoleState state;
  state.cursorShape = cursorHidden;
  EXPECT_GT(flush.frame(cells, state).size(), 2000u);
  EXPECT_EQ(flush.frame(cells, state), "");
  cells.put(85, 'Z', 0x1E);
  EXPECT_EQ(flush.frame(cells, state), "\x1b[2;6HZ");
  // Cells taken over from another buffer are a change, even from one that
  // has seen as many writes as the buffer shown.
  VideoCells other = cells;
  other.put(86, 'Y', 0x1E);
  cells.put(87, 'X', 0x1E);
  EXPECT_EQ(flush.frame(cells, state), "iX");  // the way over the unchanged i is shortest
  cells = other;
  EXPECT_EQ(flush.frame(cells, state), "\b\bYj");
}

// The viewer's page written into `cells`: rows 4 to 25 hold `lines` in
// yellow on blue, blank to the row's end, from row `last` + 1 on `rest`; the
// rows above hold the bar.
void writePage(VideoCells& cells, const std::vector<std::string>& lines, int last = 25,
               const std::vector<std::string>& rest = {}) {
  for (int cell = 0; cell < 3 * screenColumns; ++cell) cells.put(cell, '=', 0x70);
  for (int row = 4; row <= 25; ++row) {
    const std::vector<std::string>& text = row <= last ? lines : rest;
    const std::string& line = text[static_cast<std::size_t>(row - 4) % text.size()];
    for (std::size_t column = 0; column < screenColumns; ++column)
      cells.put((row - 1) * screenColumns + static_cast<int>(column),
                static_cast<std::uint8_t>(column < line.size() ? line[column] : ' '), 0x1E);
  }
}

// A page move that changes every row: the rows are drawn over what they
// showed, or the terminal erases them (where they reach its bottom) or
// scrolls them out first and the new rows land on blank cells, whichever
// costs fewer bytes.
TEST(ScreenFlush, PageMoveDrawsOntoBlankRowsWhereThatIsCheaper) {
  const std::string longLine(72, 'x');
  const struct {
    const char* name;
    std::vector<std::string> before, after;
    int last;  // the last row of the page that moves
    int columns;
    const char* blanking;  // what blanks the rows first, or nothing
  } cases[] = {
      {"short lines and blank ones after long lines",
       {longLine},
       {"Short.", "", "", "Tip:"},
       25,
       80,
       "\x1b[J"},
      {"above rows that stay", {longLine}, {"Short.", ""}, 20, 80, "\x1b[4;20r"},
      {"blank rows that stay between them", {longLine, ""}, {"Short.", ""}, 25, 80, "\x1b[J"},
      {"long lines after short ones", {"Short."}, {longLine + "yz"}, 25, 80, nullptr},
      {"each row changed at its end", {longLine + "a"}, {longLine + "b"}, 25, 80, nullptr},
      {"on a wider terminal, where erasing would paint the surround",
       {longLine},
       {"Short.", ""},
       25,
       100,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFlush flush(xtermCaps(), unicodeGlyphs(true), ColourDepth::sixteen);
    flush.resize(c.columns, 25);
    ConsoleState state;
    state.cursorShape = cursorHidden;
    VideoCells cells;
    writePage(cells, c.before);
    flush.frame(cells, state);
    writePage(cells, c.after, c.last, c.before);
    const std::string frame = flush.frame(cells, state);
    if (c.blanking != nullptr) {
      EXPECT_NE(frame.find(c.blanking), std::string::npos) << testing::PrintToString(frame);
      EXPECT_EQ(frame.find("\x1b[K"), std::string::npos) << testing::PrintToString(frame);
    } else {
      EXPECT_EQ(frame.find("\x1b[J"), std::string::npos) << testing::PrintToString(frame);
      EXPECT_EQ(frame.find("r\x1b["), std::string::npos) << testing::PrintToString(frame);
    }
    // What the terminal shows now is known: nothing more to send.
    EXPECT_EQ(flush.frame(cells, state), "");
  }
}

// A document of every kind of row a page move meets: blank rows, short and
// long text, indented text, full rows, box lines, hits on red, blanks in
// another colour to the row's end, cells whose text is not shown.
std::vector<std::vector<std::uint16_t>> mixedRows(unsigned seed, int count) {
  std::minstd_rand random(seed);
  const auto pick = [&](unsigned n) { return static_cast<int>(random() % n); };
  std::vector<std::vector<std::uint16_t>> rows;
  for (int at = 0; at < count; ++at) {
    std::vector<std::uint16_t> row(screenColumns, ' ' | 0x1E00);
    const auto put = [&](int column, std::uint8_t ch, std::uint8_t attr) {
      if (column >= 0 && column < screenColumns)
        row[static_cast<std::size_t>(column)] = static_cast<std::uint16_t>(ch | attr << 8);
    };
    const auto words = [&](int from, int to, std::uint8_t attr) {
      for (int column = from; column < to; ++column)
        put(column, pick(6) == 0 ? ' ' : static_cast<std::uint8_t>('a' + pick(26)), attr);
    };
    switch (pick(9)) {
      case 0: break;
      case 1: words(0, 5 + pick(16), 0x1E); break;
      case 2: words(0, 50 + pick(31), 0x1E); break;
      case 3: words(2 + pick(9), 30 + pick(40), 0x1E); break;
      case 4: {
        const int length = 10 + pick(69);
        const std::uint8_t line = pick(2) == 0 ? 0xC4 : 0xCD;
        put(0, 0xDA, 0x1E);
        for (int column = 1; column < length; ++column) put(column, line, 0x1E);
        put(length, 0xBF, 0x1E);
        break;
      }
      case 5: {
        words(0, 40 + pick(30), 0x1E);
        const int hit = pick(30);
        for (int column = hit; column < hit + 4; ++column)
          put(column, static_cast<std::uint8_t>(row[column] & 0xFF), 0x4E);
        break;
      }
      case 6:
        words(0, 10 + pick(30), 0x1E);
        for (int column = 45; column < screenColumns; ++column) put(column, ' ', 0x70);
        break;
      case 7: words(0, screenColumns, 0x1E); break;
      default:
        words(0, 20 + pick(40), 0x1E);
        put(pick(20), 'x', 0x11);
        put(screenColumns - 1, 0xB3, 0x1E);
        break;
    }
    rows.push_back(row);
  }
  return rows;
}

void showRows(VideoCells& cells, const std::vector<std::vector<std::uint16_t>>& rows, int top) {
  for (int cell = 0; cell < 3 * screenColumns; ++cell) cells.put(cell, '=', 0x70);
  for (int row = 3; row < screenRows; ++row)
    for (int column = 0; column < screenColumns; ++column) {
      const std::uint16_t shown = rows[static_cast<std::size_t>(top + row - 3)][column];
      cells.put(row * screenColumns + column, shown & 0xFF, static_cast<TextAttr>(shown >> 8));
    }
}

// Page moves through such documents on the built-in families, in each
// depth of colour and on terminals wider and shorter than the screen, give
// the bytes that drawing every band both ways in full gave them: the hash
// of every frame of the walk (FNV-1a) is the one that weighing gave.
TEST(ScreenFlush, BandWeighingGivesTheBytesOfDrawingBothWays) {
  const struct {
    const char* terminal;
    ColourDepth depth;
    int columns, rows;
    unsigned seed;
    std::uint64_t hash;
  } cases[] = {
      {"xterm-256color", ColourDepth::direct, 80, 25, 1, 0xed24e0c945e1704eu},
      {"xterm-256color", ColourDepth::sixteen, 80, 25, 2, 0xea85a97437e169feu},
      {"xterm-256color", ColourDepth::none, 80, 25, 3, 0x8665428c5b81409fu},
      {"screen-256color", ColourDepth::eight, 80, 25, 4, 0x562864dd52128ec5u},
      {"tmux-256color", ColourDepth::sixteen, 80, 25, 5, 0xed863325bc8a819cu},
      {"linux", ColourDepth::eight, 80, 25, 6, 0xd7000cfdb325be35u},
      {"vt100", ColourDepth::none, 80, 25, 7, 0xb91d1295dd965be4u},
      {"rxvt-unicode-256color", ColourDepth::sixteen, 80, 25, 8, 0x61752c2b7a174185u},
      {"xterm-256color", ColourDepth::sixteen, 80, 24, 9, 0x9de56537045ccaf2u},
      {"xterm-256color", ColourDepth::sixteen, 100, 30, 10, 0xbe0ead7efa3e36d5u},
  };
  constexpr int documentRows = 150, pageRows = 22;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.terminal << " " << c.columns << "x" << c.rows << " seed " << c.seed);
    const auto rows = mixedRows(c.seed, documentRows);
    ScreenFlush flush(terminalCaps(*builtInTerminfo(c.terminal)), unicodeGlyphs(true), c.depth);
    flush.resize(c.columns, c.rows);
    ConsoleState state;
    state.cursorShape = cursorHidden;
    VideoCells cells;
    std::uint64_t hash = 14695981039346656037u;
    const auto show = [&](int top) {
      showRows(cells, rows, top);
      for (const unsigned char byte : flush.frame(cells, state) + "\n") {
        hash ^= byte;
        hash *= 1099511628211u;
      }
    };
    const int lastTop = documentRows - pageRows;
    for (int top = 0; top < lastTop; top = std::min(top + pageRows, lastTop)) show(top);
    show(lastTop);
    for (int top = lastTop; top > 0; top = std::max(top - pageRows, 0)) show(top);
    show(0);
    EXPECT_EQ(hash, c.hash);
  }
}

// Line steps through such documents, the rows moved by a scroll and the row
// brought in drawn, give the bytes that drawing cell by cell gave them.
TEST(ScreenFlush, LineStepsGiveTheBytesOfDrawingCellByCell) {
  const struct {
    const char* terminal;
    ColourDepth depth;
    unsigned seed;
    std::uint64_t hash;
  } cases[] = {
      {"xterm-256color", ColourDepth::direct, 11, 0x1fb9d3538cc1dbd2u},
      {"xterm-256color", ColourDepth::none, 12, 0x66c254299d8b7310u},
      {"linux", ColourDepth::eight, 13, 0x4a89f61a341c7f99u},
      {"vt100", ColourDepth::none, 14, 0x8a6454ff296f510bu},
  };
  constexpr int steps = 60;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.terminal << " seed " << c.seed);
    const auto rows = mixedRows(c.seed, steps + screenRows);
    ScreenFlush flush(terminalCaps(*builtInTerminfo(c.terminal)), unicodeGlyphs(true), c.depth);
    flush.resize(80, 25);
    ConsoleState state;
    state.cursorShape = cursorHidden;
    VideoCells cells;
    std::uint64_t hash = 14695981039346656037u;
    const auto show = [&](int top, int lines) {
      if (lines != 0)
        flush.moved(MovedRect{1, lines > 0 ? 5 : 4, screenColumns, lines > 0 ? screenRows : 24, 1,
                              lines > 0 ? 4 : 5});
      showRows(cells, rows, top);
      const std::string frame = flush.frame(cells, state);
      // A step scrolls: it costs no more than its one new row could.
      if (lines != 0) {
        EXPECT_LT(frame.size(), 4u * screenColumns) << top;
      }
      for (const unsigned char byte : frame + "\n") {
        hash ^= byte;
        hash *= 1099511628211u;
      }
    };
    show(0, 0);
    for (int top = 1; top <= steps; ++top) show(top, 1);
    for (int top = steps - 1; top >= 0; --top) show(top, -1);
    EXPECT_EQ(hash, c.hash);
  }
}

}  // namespace

// The bytes of a frame on xterm-256color, from the built-in description:
// the cheapest moves, attributes only where they change, nothing where
// nothing changed.
#include "console/terminal/model/frame_writer.h"

#include <gtest/gtest.h>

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
      {"short lines and blank ones after long lines", {longLine}, {"Short.", "", "", "Tip:"}, 25,
       80, "\x1b[J"},
      {"above rows that stay", {longLine}, {"Short.", ""}, 20, 80, "\x1b[4;20r"},
      {"blank rows that stay between them", {longLine, ""}, {"Short.", ""}, 25, 80, "\x1b[J"},
      {"long lines after short ones", {"Short."}, {longLine + "yz"}, 25, 80, nullptr},
      {"each row changed at its end", {longLine + "a"}, {longLine + "b"}, 25, 80, nullptr},
      {"on a wider terminal, where erasing would paint the surround", {longLine}, {"Short.", ""},
       25, 100, nullptr},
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

}  // namespace

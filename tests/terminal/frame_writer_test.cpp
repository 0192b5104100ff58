// The bytes of a frame on xterm-256color, from the built-in description:
// the cheapest moves, attributes only where they change, nothing where
// nothing changed.
#include "console/terminal/frame_writer.h"

#include <gtest/gtest.h>

#include "console/terminal/screen_flush.h"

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

TEST(ScreenFlush, NothingChangedSendsNothing) {
  ScreenFlush flush(xtermCaps(), unicodeGlyphs(), ColourDepth::sixteen);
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

}  // namespace

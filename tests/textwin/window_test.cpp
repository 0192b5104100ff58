#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "support/scripted_kit.h"
#include "textwin/heap.h"
#include "textwin/textwin.h"

namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { freshKit(device); }
  ScriptedConsole device;
};

TEST(CellArithmetic, LinearAndUnclipped) {
  struct Case {
    std::int16_t column, row, cell;
  } cases[] = {{1, 1, 0},     {80, 25, 1999}, {0, 5, 319},      {81, 5, 400},
               {1, 26, 2000}, {80, 28, 2239}, {1, 411, -32736},  // 32,800 in 16 bits
               {0, 0, -81}};
  for (const Case& c : cases) EXPECT_EQ(cellIndex(c.column, c.row), c.cell);
  EXPECT_EQ(makeAttr(14, 1), 0x1E);
  EXPECT_EQ(makeAttr(0, 8) & 0xFF, 0x80) << "a bright background sets the blink bit";
}

// The record is twelve 16-bit words in this order; the panels and the
// field rely on nothing else, but a record laid out otherwise is not it.
TEST(TextWindowRecord, TwelveWordsInOrder) {
  static_assert(sizeof(TextWindow) == 24);
  const std::size_t offsets[] = {
      offsetof(TextWindow, x),      offsetof(TextWindow, y),      offsetof(TextWindow, width),
      offsetof(TextWindow, height), offsetof(TextWindow, right),  offsetof(TextWindow, bottom),
      offsetof(TextWindow, fg),     offsetof(TextWindow, bg),     offsetof(TextWindow, spare),
      offsetof(TextWindow, slot),   offsetof(TextWindow, cursor), offsetof(TextWindow, attr)};
  for (std::size_t field = 0; field < 12; ++field) EXPECT_EQ(offsets[field], 2 * field) << field;
}

TEST(CreateWindow, CentresWindowsAskedForAtColumnZero) {
  struct Case {
    std::int16_t x, y, width, height;
    std::int16_t wantX, wantRight, wantBottom;
  } cases[] = {
      {0, 3, 80, 25, 0, 81, 29},  {0, 1, 80, 1, 0, 81, 3}, {0, 10, 40, 5, 20, 61, 16},
      {0, 11, 39, 1, 20, 60, 13}, {0, 0, 40, 5, 0, 41, 6}, {0, 5, 79, 1, 1, 81, 7},
      {0, 5, 81, 1, 0, 82, 7},    {7, 5, 10, 2, 7, 18, 8},
  };
  for (const Case& c : cases) {
    TextWindow w;
    ASSERT_EQ(createWindow(&w, c.x, c.y, c.width, c.height, 14, 1, 0, 0), &w);
    EXPECT_EQ(w.x, c.wantX) << c.width;
    EXPECT_EQ(w.right, c.wantRight) << c.width;
    EXPECT_EQ(w.bottom, c.wantBottom) << c.width;
    EXPECT_EQ(w.cursor, cellIndex(w.x, w.y));
    EXPECT_EQ(w.attr, 0x1E);
  }
  TextWindow* heap = createWindow(nullptr, 0, 3, 80, 25, 14, 1, 0, 0);
  ASSERT_NE(heap, nullptr);
  kitRelease(heap);
}

TEST_F(WindowTest, InteriorPositionsOfTheRunsWindows) {
  TextWindow doc, status;
  createWindow(&doc, 0, 3, 80, 25, 14, 1, 0, 0);
  createWindow(&status, 0, 1, 80, 1, 0, 7, 0, 0);
  putChar(&doc, 'a', 1, 1);
  putChar(&doc, 'b', 80, 22);
  putChar(&status, 'c', 1, 1);
  EXPECT_EQ(charAt(1, 4), 'a');
  EXPECT_EQ(attrAt(1, 4), 0x1E);
  EXPECT_EQ(charAt(80, 25), 'b');
  EXPECT_EQ(charAt(1, 2), 'c');
  EXPECT_EQ(attrAt(1, 2), 0x70);
}

TEST_F(WindowTest, PutCharAtColumnZeroWritesAtTheWindowsCursor) {
  TextWindow w;
  createWindow(&w, 10, 5, 20, 3, 15, 0, 0, 0);
  putChar(&w, 'A', 0, 9);  // fresh window: the top-left border cell
  EXPECT_EQ(charAt(10, 5), 'A');
  putChar(&w, 'B', 3, 2);
  putChar(&w, 'C', 0, 1);  // one after the previous character, the row ignored
  EXPECT_EQ(rowText(7, 13, 14), "BC");
  putCharColoured(&w, 'D', 0, 1, 4, 2);  // column 0 here is the left border
  EXPECT_EQ(charAt(10, 6), 'D');
  EXPECT_EQ(attrAt(10, 6), 0x24);
}

TEST_F(WindowTest, ClearWindowCoversTheInteriorAndRowsBelowThePage) {
  TextWindow doc;
  createWindow(&doc, 0, 3, 80, 25, 14, 1, 0, 0);
  clearWindow(&doc);
  EXPECT_EQ(attrAt(80, 3), 0x07);
  EXPECT_EQ(attrAt(1, 4), 0x1E);
  EXPECT_EQ(videoCells.attrAt(2239), 0x1E) << "interior rows 23-25 lie below the page";
  EXPECT_EQ(doc.cursor, 2240);
}

TEST_F(WindowTest, WritesCentredPaddedAndColoured) {
  TextWindow w;
  createWindow(&w, 0, 10, 40, 5, 0, 7, 0, 0);              // x becomes 20
  const char* title = "Enter text string to search for:";  // 32 characters
  EXPECT_EQ(centreColumn(&w, title), 5);
  EXPECT_EQ(centreColumn(&w, "0123456789012345678901"), 10);
  EXPECT_EQ(centreColumn(&w, "012345678901234567890123456789012"), 4);
  writeText(&w, title, 0, 1);
  EXPECT_EQ(rowText(11, 25, 56), title);
  EXPECT_EQ(attrAt(25, 11), 0x70);
  writeTextColoured(&w, "YES", 16, 5, 14, 1);
  EXPECT_EQ(rowText(15, 36, 38), "YES");
  EXPECT_EQ(attrAt(38, 15), 0x1E);
}

TEST_F(WindowTest, WritePaddedFillsUpToTheFieldAndNeverCuts) {
  TextWindow w;
  createWindow(&w, 0, 0, 80, 25, 14, 1, 0, 0);
  writePadded(&w, "0123456789", 5, 1, 12, 0);
  EXPECT_EQ(rowText(1, 5, 17), "0123456789\xB0\xB0 ");
  writePadded(&w, "0123456789ABCD", 5, 2, 12, '.');
  EXPECT_EQ(rowText(2, 5, 19), "0123456789ABCD ");
  writePadded(&w, "x", 79, 3, 4, ' ');  // runs on into the next row
  EXPECT_EQ(rowText(3, 79, 80), "x ");
  EXPECT_EQ(rowText(4, 1, 3), "   ");
  EXPECT_EQ(attrAt(2, 4), 0x1E);
}

// Strings are written a run at a time, not a putChar a character; the
// cells, the window's cursor and the count of writes must be putChar's,
// where column 0 (the window's cursor) comes first, on the way or never.
TEST_F(WindowTest, StringsLandAsPutCharPutsThemACharacterAtATime) {
  struct Case {
    const char* s;
    std::int16_t col, fieldWidth;
  } cases[] = {{"abc", 3, 6},  {"abc", 0, 0}, {"abcdef", -2, 9},
               {"abc", -3, 5}, {"", 0, 4},    {"abcdefghij", 0, 0}};
  // writePadded's text from its centre column where given column 0, its
  // fill from the column given.
  const auto putCharByChar = [](TextWindow* w, const char* s, std::int16_t col,
                                std::int16_t fieldWidth) {
    const std::int16_t textCol = col == 0 ? centreColumn(w, s) : col;
    const auto n = static_cast<std::int16_t>(std::strlen(s));
    for (std::int16_t i = 0; i < n; ++i)
      putChar(w, static_cast<unsigned char>(s[i]), static_cast<std::int16_t>(textCol + i), 2);
    for (std::int16_t i = 0; i < fieldWidth - n; ++i)
      putChar(w, '.', static_cast<std::int16_t>(col + n + i), 2);
  };
  for (const Case& c : cases) {
    TextWindow w;
    createWindow(&w, 30, 5, 8, 4, 14, 1, 0, 0);
    const std::int16_t startCursor = cellIndex(60, 12);
    w.cursor = startCursor;
    const std::uint64_t writesBefore = videoCells.writes;
    writePadded(&w, c.s, c.col, 2, c.fieldWidth, '.');
    const VideoCells written = videoCells;
    const std::int16_t cursor = w.cursor;
    const std::uint64_t writes = videoCells.writes - writesBefore;
    freshKit(device);
    createWindow(&w, 30, 5, 8, 4, 14, 1, 0, 0);
    w.cursor = startCursor;
    const std::uint64_t referenceBefore = videoCells.writes;
    putCharByChar(&w, c.s, c.col, c.fieldWidth);
    EXPECT_EQ(std::memcmp(written.bytes, videoCells.bytes, sizeof written.bytes), 0) << c.s;
    EXPECT_EQ(cursor, w.cursor) << c.s;
    EXPECT_EQ(writes, videoCells.writes - referenceBefore) << c.s;
    freshKit(device);
  }
}

TEST_F(WindowTest, RecolourRunKeepsForegroundsAndCharacters) {
  TextWindow doc;
  createWindow(&doc, 0, 3, 80, 25, 14, 1, 0, 0);
  writeText(&doc, "hello", 1, 1);
  videoCells.setAttr(cellIndex(2, 4), 0x9E);
  recolourRun(&doc, 1, 1, 4, 0);  // count 0: the window's width
  for (int column = 1; column <= 80; ++column) ASSERT_EQ(attrAt(column, 4) >> 4, 4);
  EXPECT_EQ(attrAt(1, 4), 0x4E);
  EXPECT_EQ(attrAt(2, 4), 0x4E) << "the blink bit goes with the old background";
  EXPECT_EQ(attrAt(1, 5), 0x07);
  EXPECT_EQ(rowText(4, 1, 5), "hello");
  recolourRun(&doc, 1, 2, 4, -3);
  EXPECT_EQ(attrAt(1, 5), 0x07);
}

TEST_F(WindowTest, SetWindowBgKeepsTheAttributesForeground) {
  EXPECT_EQ(screenWindow.attr, 0x10);
  setWindowBg(&screenWindow, 0);
  EXPECT_EQ(screenWindow.attr, 0x00);
  EXPECT_EQ(windowBg(&screenWindow), 0);
  TextWindow w;
  createWindow(&w, 1, 1, 5, 1, 14, 1, 0, 0);
  w.attr = makeAttr(9, 4);  // as a field leaves it while it runs
  setWindowBg(&w, 2);
  EXPECT_EQ(w.attr, 0x29);
  EXPECT_EQ(windowFg(&w), 14);
}

TEST_F(WindowTest, MoveCursorMovesTheConsoleCursorOnly) {
  TextWindow w;
  createWindow(&w, 0, 1, 80, 1, 0, 7, 0, 0);
  moveCursor(&w, 77, 1);
  EXPECT_EQ(consoleState().cursorColumn, 77);
  EXPECT_EQ(consoleState().cursorRow, 2);
  EXPECT_EQ(w.cursor, cellIndex(77, 2));
  EXPECT_EQ(charAt(77, 2), ' ');
}

TEST(PadRight, AppendsBlanksButNeverShortens) {
  char text[8] = "abc";
  EXPECT_EQ(padRight(text, 5), text);
  EXPECT_STREQ(text, "abc  ");
  char longer[8] = "abcdef";
  padRight(longer, 5);
  EXPECT_STREQ(longer, "abcdef");
}

// Positions far outside the screen, and a run that starts inside the
// buffer and goes past its end: every cell outside the buffer is left alone
// and the buffer itself changes only where it holds the cell.
TEST_F(WindowTest, WritesOutsideTheBufferAreNeverMade) {
  TextWindow far;
  createWindow(&far, 0, 0, 80, 25, 14, 1, 0, 0);
  const VideoCells before = videoCells;
  putChar(&far, 'x', 1, 411);  // the 16-bit index wraps below cell 0
  putCharColoured(&far, 'x', 200, 200, 4, 2);
  writeText(&far, "outside", 1, 29);  // the first row past the buffer
  putChar(&far, 'x', 0, 0);           // the cursor moved on from there
  recolourRun(&far, 1, 300, 4, 0);
  EXPECT_EQ(std::memcmp(before.bytes, videoCells.bytes, sizeof before.bytes), 0);

  recolourRun(&far, 70, 28, 4, 40);  // cells 2229 to 2268
  EXPECT_EQ(videoCells.attrAt(2239), 0x47);
  EXPECT_EQ(videoCells.attrAt(2228), 0x07);
}

TEST_F(WindowTest, CentringALongStringWritesNothingOutsideTheBuffer) {
  TextWindow w;
  createWindow(&w, 0, 0, 4, 1, 15, 0, 0, 0);
  const std::string wide(200, 'w');
  writeText(&w, wide.c_str(), 0, 0);  // starts left of the first cell of the screen
  EXPECT_EQ(charAt(1, 1), 'w');
}

}  // namespace

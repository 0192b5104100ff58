/*
 * Checks the console's cell buffer, cursor, formatted writing and block moves against a scripted
 * device, then checks that device's own keys, clock, output and mouse. A test calls the console
 * functions and reads the result back from the shared cell buffer, the console state or the
 * device's records. Buffer and state outlive a single test, so tests that rely on first values
 * call freshConsole before anything else.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "support/scripted_screen.h"

namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the device's records start empty and counts
  // such as moves.size() cover one test only.
  void SetUp() override { freshConsole(device); }
  ScriptedConsole device;
};

TEST_F(ConsoleTest, StartsAsThePcTextScreen) {
  for (int cell = 0; cell < bufferCells; ++cell) {
    ASSERT_EQ(videoCells.charAt(cell), ' ') << cell;
    ASSERT_EQ(videoCells.attrAt(cell), 0x07) << cell;
  }
  EXPECT_EQ(consoleState().cursorColumn, 1);
  EXPECT_EQ(consoleState().cursorRow, 1);
  EXPECT_EQ(consoleState().attr, 0x07);
}

// What the program finds before anything resets the console: the buffer's
// and the state's own first values, which the terminal device starts from.
TEST(ConsoleStartTest, FirstValuesAreThePcTextScreen) {
  // Local objects show the initial values themselves, whatever other tests left in the shared
  // buffer. Each cell is a character byte, then its attribute: cell 5 is bytes 10 and 11.
  const VideoCells cells;
  for (int cell = 0; cell < bufferCells; ++cell) {
    ASSERT_EQ(cells.bytes[2 * cell], ' ') << cell;
    ASSERT_EQ(cells.bytes[2 * cell + 1], 0x07) << cell;
  }
  const ConsoleState state;
  EXPECT_EQ(state.attr, 0x07);
  EXPECT_EQ(state.cursorColumn, 1);
  EXPECT_EQ(state.cursorRow, 1);
  EXPECT_EQ(state.cursorShape, cursorNormal);
  EXPECT_EQ(state.windowLeft, 1);
  EXPECT_EQ(state.windowTop, 1);
  EXPECT_EQ(state.windowRight, 80);
  EXPECT_EQ(state.windowBottom, 25);
}

TEST_F(ConsoleTest, BufferKeepsTheCellsBelowThePageAndRefusesTheRest) {
  struct Case {
    int cell;
    bool kept;
  } cases[] = {{0, true},     {1999, true}, {2000, true},   {2239, true},
               {2240, false}, {-1, false},  {32767, false}, {-32768, false}};
  for (const Case& c : cases) {
    videoCells.put(c.cell, 'X', 0x4E);
    // A refused cell reads back as a blank in 0x07, so reading outside the buffer has a defined
    // answer too.
    EXPECT_EQ(videoCells.charAt(c.cell), c.kept ? 'X' : ' ') << c.cell;
    EXPECT_EQ(videoCells.attrAt(c.cell), c.kept ? 0x4E : 0x07) << c.cell;
  }
}

TEST_F(ConsoleTest, ClearUsesTheConsoleAttributeAndHomesTheCursor) {
  consoleSetCursor(40, 12);
  consoleSetForeground(14);
  consoleSetBackground(1);
  // Background 1 goes in the high four bits and foreground 14 in the low four, giving 0x1E.
  EXPECT_EQ(consoleState().attr, 0x1E);
  consoleClear();
  for (int cell = 0; cell < visibleCells; ++cell) ASSERT_EQ(videoCells.attrAt(cell), 0x1E);
  EXPECT_EQ(videoCells.attrAt(visibleCells), 0x07) << "the rows below the page are not the window";
  EXPECT_EQ(consoleState().cursorColumn, 1);
  EXPECT_EQ(consoleState().cursorRow, 1);
}

TEST_F(ConsoleTest, CursorOutsideTheWindowIsIgnored) {
  consoleSetCursor(80, 25);
  consoleSetCursor(81, 1);
  consoleSetCursor(1, 26);
  consoleSetCursor(0, 3);
  // The three bad positions are dropped, not clamped: clamping (81, 1) would have left the cursor
  // in row 1.
  EXPECT_EQ(consoleState().cursorColumn, 80);
  EXPECT_EQ(consoleState().cursorRow, 25);
}

TEST_F(ConsoleTest, FormattedWriteAtTheCursorInTheConsoleAttribute) {
  consoleSetCursor(77, 2);
  consoleSetAttr(0x70);
  consoleWriteFormatted("%3.0f", 2.77);
  // 2.77 rounds to 3 and is padded to three columns, 77 to 79, so column 80 keeps its old
  // attribute.
  EXPECT_EQ(rowText(2, 77, 79), "  3");
  EXPECT_EQ(attrAt(77, 2), 0x70);
  EXPECT_EQ(attrAt(80, 2), 0x07);
  EXPECT_EQ(consoleState().cursorColumn, 80);
}

// The short way for whole numbers and the C library's formatting meet:
// a figure too large for the short way is still written.
TEST_F(ConsoleTest, FormattedWriteOfAWholeNumberTooLargeForTheShortWay) {
  consoleSetCursor(1, 3);
  consoleWriteFormatted("%3.0f", 1e20);
  EXPECT_EQ(rowText(3, 1, 21), "100000000000000000000");
  consoleSetCursor(1, 4);
  // The width pads the rounded 8 to five columns, and the rest of the format follows it.
  consoleWriteFormatted("%5.0f|%d", 7.5, 3);
  EXPECT_EQ(rowText(4, 1, 7), "    8|3");
}

TEST_F(ConsoleTest, FormattedWriteStopsAtTheLastCellOfTheWindow) {
  consoleSetCursor(79, 25);
  consoleWriteFormatted("%s", "abcd");
  // Only two cells are left, so "cd" is dropped; wrapping or scrolling would move "ab" or spill
  // into the row below.
  EXPECT_EQ(rowText(25, 79, 80), "ab");
  EXPECT_EQ(videoCells.charAt(visibleCells), ' ');
}

// Fills every visible cell with a pattern that tells where it came from.
void fillPattern() {
  // Characters repeat after 251 cells, but the attribute holds the row counted from 0: cells 0 and
  // 251 share a character and differ in attribute, 0 against 3.
  for (int cell = 0; cell < visibleCells; ++cell)
    videoCells.put(cell, static_cast<std::uint8_t>(cell % 251), static_cast<TextAttr>(cell / 80));
}

TEST_F(ConsoleTest, MoveRectCopiesOverlappingBlocksBothWays) {
  struct Case {
    int top, bottom, destTop;
  } cases[] = {{5, 25, 4}, {4, 24, 5}, {10, 12, 11}, {3, 3, 20}};
  for (const Case& c : cases) {
    // Refilled for each case, since the move before has overwritten part of the pattern.
    fillPattern();
    consoleMoveRect(1, c.top, 80, c.bottom, 1, c.destTop);
    for (int k = 0; k <= c.bottom - c.top; ++k) {
      // For top 5 and k 0 the source is cell 320, so column 1 must hold 320 % 251 = 69 with
      // attribute 4.
      const int source = (c.top + k - 1) * 80;
      for (int column = 1; column <= 80; ++column) {
        ASSERT_EQ(charAt(column, c.destTop + k), (source + column - 1) % 251) << c.top << "," << k;
        ASSERT_EQ(attrAt(column, c.destTop + k), (c.top + k - 1));
      }
    }
  }
  ASSERT_EQ(device.moves.size(), 4u);
  EXPECT_EQ(device.moves[0].top, 5);
  EXPECT_EQ(device.moves[0].destTop, 4);
}

TEST_F(ConsoleTest, MoveRectWithinRowsAndOffTheScreenIsRefused) {
  fillPattern();
  consoleMoveRect(3, 1, 10, 1, 1, 1);  // left by two, same row
  for (int column = 1; column <= 8; ++column) EXPECT_EQ(charAt(column, 1), column + 1);
  const std::uint8_t before = charAt(1, 25);
  // Six rows placed at 21 would end on row 26. The move is refused whole, not clipped, and the
  // device hears nothing of it.
  consoleMoveRect(1, 20, 80, 25, 1, 21);  // would run below the screen
  EXPECT_EQ(charAt(1, 25), before);
  EXPECT_EQ(device.moves.size(), 1u);
}

TEST(ScriptedConsoleTest, KeysComeOutInOrderAndRunningOutFailsAtOnce) {
  ScriptedConsole device;
  freshConsole(device);
  device.keys("ab");
  // An extended key takes two reads, 0 and then its scan code.
  device.extendedKey(72);
  EXPECT_TRUE(consoleKeyWaiting());
  EXPECT_EQ(consoleReadKey(), 'a');
  EXPECT_EQ(consoleReadKey(), 'b');
  EXPECT_EQ(consoleReadKey(), 0);
  EXPECT_EQ(consoleReadKey(), 72);
  EXPECT_FALSE(consoleKeyWaiting());
  // Throwing instead of blocking makes a script that is too short fail rather than hang.
  EXPECT_THROW(consoleReadKey(), ScriptExhausted);
  EXPECT_THROW(consoleWaitForInput(), ScriptExhausted);
}

TEST(ScriptedConsoleTest, DelayMovesTheVirtualClockAndKeepsKeysQueued) {
  ScriptedConsole device;
  freshConsole(device);
  device.keys("x");
  consoleDelay(1500);
  consoleDelay(20);
  EXPECT_EQ(device.clockMs, 1520u);
  EXPECT_EQ(consoleReadKey(), 'x');
}

TEST(ScriptedConsoleTest, RecordsBellsOutputAndTheExitStatus) {
  ScriptedConsole device;
  const int status = runScripted(device, [] {
    consoleBell();
    stdoutWrite("ERROR: ");
    stdoutWrite("stop");
    videoCells.put(0, 'Z', 0x1F);
    exitProgram(255);
  });
  EXPECT_EQ(status, 255);
  EXPECT_EQ(device.bells, 1);
  EXPECT_EQ(device.output, "ERROR: stop");
  EXPECT_EQ(videoCells.charAt(0), 'Z') << "the screen is kept as the run left it";
  // A run that returns without calling exitProgram gives -1.
  EXPECT_EQ(runScripted(device, [] {}), -1);
}

TEST(ScriptedConsoleTest, MouseMotionCountsOnlyWhileReporting) {
  ScriptedConsole device;
  freshConsole(device);
  device.setMouseAvailable(true);
  device.mouseMotion(-2);  // before reporting is on: lost
  device.keys("k");
  EXPECT_EQ(consoleReadKey(), 'k');
  EXPECT_TRUE(consoleMouseReset());
  device.mouseMotion(3);
  device.mouseMotion(-1);
  EXPECT_FALSE(consoleKeyWaiting());
  // Motions are handed out one per read, not summed to 2, and 0 means none is left.
  EXPECT_EQ(consoleMouseMotion(), 3);
  EXPECT_EQ(consoleMouseMotion(), -1);
  EXPECT_EQ(consoleMouseMotion(), 0);
}

}  // namespace

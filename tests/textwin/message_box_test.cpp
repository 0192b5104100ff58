/*
 * These tests check a notice box that draws itself, sounds the bell, waits for a delay or a key
 * and then puts the screen back. Since nothing of the box remains once the call returns, the
 * console subclass copies the screen whenever the box waits, and the tests examine those copies.
 * The painted background makes both the box's limits and the restored cells visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_kit.h"
#include "textwin/textwin.h"

namespace {

// The screen while the box stands: at its delay or at its wait for a key.
class BoxWatchingConsole : public ScriptedConsole {
 public:
  // Whole copies of the screen, because the live cells are overwritten when the box closes.
  std::vector<VideoCells> sights;
  std::vector<int> bellsBefore;
  std::string typedDuringDelay;  // keys the user presses while the box waits

  void delay(unsigned milliseconds) override {
    look();
    // The keys are added after the screen is copied and behind those already queued, as if typed
    // while the box stands.
    keys(typedDuringDelay);
    ScriptedConsole::delay(milliseconds);
  }
  int readByte() override {
    look();
    return ScriptedConsole::readByte();
  }

 private:
  void look() {
    sights.push_back(videoCells);
    bellsBefore.push_back(bells);
  }
};

using Cells = std::vector<std::uint8_t>;

Cells screenCells() { return Cells(std::begin(videoCells.bytes), std::end(videoCells.bytes)); }

void paintScreen() {
  for (int cell = 0; cell < bufferCells; ++cell)
    videoCells.put(cell, static_cast<std::uint8_t>('A' + cell % 26),
                   static_cast<TextAttr>(cell * 11 % 256));
}

// Rows and columns count from 1, so row 12, column 29 is cell 11 * 80 + 28 = 908.
std::string sightText(const VideoCells& cells, int row, int from, int to) {
  std::string text;
  for (int column = from; column <= to; ++column)
    text += static_cast<char>(cells.charAt((row - 1) * 80 + column - 1));
  return text;
}

TextAttr sightAttr(const VideoCells& cells, int column, int row) {
  return cells.attrAt((row - 1) * 80 + column - 1);
}

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freshKit(device);
    paintScreen();
  }
  BoxWatchingConsole device;
};

TEST_F(MessageBoxTest, ShowsTheNoticeAndPutsTheScreenBack) {
  consoleSetCursor(7, 3);
  consoleCursorShape(cursorHidden);
  const Cells before = screenCells();
  messageBox("  Printer not ready!  ", 0, 12, 0, 7, 1500);

  ASSERT_EQ(device.sights.size(), 1u);
  const VideoCells& shown = device.sights[0];
  // The 22 characters leave 58 free columns, 29 on each side of the arithmetic: (80 - 22) / 2 = 29
  // is the first text column.
  EXPECT_EQ(sightText(shown, 12, 29, 50), "  Printer not ready!  ");
  for (int column = 29; column <= 50; ++column) {
    EXPECT_EQ(sightAttr(shown, column, 12), 0x70);
    EXPECT_EQ(sightText(shown, 11, column, column), "\xdf");
    EXPECT_EQ(sightAttr(shown, column, 11), 0x7F);
    EXPECT_EQ(sightText(shown, 13, column, column), "\xdc");
    EXPECT_EQ(sightAttr(shown, column, 13), 0x78);
  }
  // The box's border columns, 28 and 51, must keep the background. The earlier copy holds two
  // bytes per cell, the character and then its attribute.
  for (int row = 11; row <= 13; ++row)
    for (int column : {28, 51}) {
      const int cell = (row - 1) * 80 + column - 1;
      EXPECT_EQ(shown.charAt(cell), before[2 * cell]);
      EXPECT_EQ(shown.attrAt(cell), before[2 * cell + 1]);
    }
  EXPECT_EQ(device.bellsBefore[0], 1) << "the bell sounds before the wait";

  EXPECT_EQ(screenCells(), before);
  EXPECT_EQ(device.bells, 1);
  EXPECT_EQ(device.clockMs, 1500u);
  EXPECT_EQ(consoleState().cursorColumn, 7);
  EXPECT_EQ(consoleState().cursorRow, 3);
  EXPECT_EQ(consoleState().cursorShape, cursorHidden);
  // The box needs a save slot to restore the screen and must have given it back.
  for (const SaveSlot& slot : saveSlots) EXPECT_EQ(slot.inUse, 0);
}

TEST_F(MessageBoxTest, WhereTheTextStands) {
  // Column 0 asks for centring: 18 characters start at (80 - 18) / 2 = 31, and 21 start at 29
  // because the division drops the half. Any other column is where the text itself starts, not the
  // border.
  struct Case {
    std::string text;
    std::int16_t column;
    int firstColumn;
  } cases[] = {
      {"  End of Search!  ", 0, 31}, {std::string(21, 'x'), 0, 29},
      {std::string(77, 'x'), 0, 2},  // x 0 is the window's own request to centre
      {std::string(78, 'x'), 0, 2},  {"given", 10, 10},
  };
  for (const Case& c : cases) {
    // One device serves all the cases, so copies from earlier boxes must go.
    device.sights.clear();
    messageBox(c.text.c_str(), c.column, 12, 15, 1, 1500);
    ASSERT_EQ(device.sights.size(), 1u);
    const int last = c.firstColumn + static_cast<int>(c.text.size()) - 1;
    EXPECT_EQ(sightText(device.sights[0], 12, c.firstColumn, last), c.text) << c.text;
    EXPECT_EQ(sightAttr(device.sights[0], c.firstColumn, 12), 0x1F) << c.text;
    EXPECT_NE(sightAttr(device.sights[0], c.firstColumn - 1, 12), 0x1F) << c.text;
    EXPECT_NE(sightAttr(device.sights[0], last + 1, 12), 0x1F) << c.text;
  }
}

TEST_F(MessageBoxTest, KeysPressedDuringTheDelayWaitForTheNextReader) {
  device.key('q');
  device.extendedKey(59);
  device.typedDuringDelay = "w";
  messageBox("  End of Search!  ", 0, 12, 0, 7, 1500);
  EXPECT_EQ(device.clockMs, 1500u);
  // The keys come back in the order of typing, the two queued before the box and then the one from
  // the delay, so a timed box neither reads nor discards input.
  EXPECT_EQ(readFilteredKey("q", "", false), 'q');
  EXPECT_EQ(readFilteredKey("", ";", false), 159);
  EXPECT_EQ(readFilteredKey("w", "", false), 'w');
  EXPECT_TRUE(device.scriptDone());
}

TEST_F(MessageBoxTest, WithoutADelayOneKeyClosesTheBox) {
  const Cells before = screenCells();
  device.extendedKey(59);
  device.key('x');
  messageBox("  notice  ", 0, 12, 0, 7, 0);
  // The box looks the same at both reads, since it closes only after the second byte. Taking just
  // the first would leave the code 59 to be read as ';'.
  ASSERT_EQ(device.sights.size(), 2u) << "the key's two bytes";
  EXPECT_EQ(sightText(device.sights[0], 12, 35, 44), "  notice  ");
  EXPECT_EQ(device.clockMs, 0u);
  EXPECT_EQ(screenCells(), before);
  EXPECT_EQ(consoleReadKey(), 'x') << "both bytes of the extended key were taken";
}

TEST_F(MessageBoxTest, NoFreeSlotEndsTheProgram) {
  const int status = runScripted(device, [] {
    // Six open panels use up the slots. The box then ends the program before its bell sounds.
    TextWindow held[6];
    for (TextWindow& w : held) {
      createWindow(&w, 2, 2, 10, 1, 0, 7, 0, 0);
      openPanel(&w, 1);
    }
    messageBox("  End of Search!  ", 0, 12, 0, 7, 1500);
  });
  EXPECT_EQ(status, 255);
  EXPECT_EQ(device.output, "ERROR: Unknown error!");
  EXPECT_EQ(device.bells, 0);
}

}  // namespace

// The reader in a terminal of 80x24, beside one of 80x25 given the same
// keys: each screen shows 24 of its 25 rows, the top one left out where the
// bottom one holds anything but blanks on black, and the cursor follows.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/scratch_directory.h"
#include "twin_run.h"

namespace {

namespace fs = std::filesystem;

// Blank means a space on colour 0 or on the default background in all 80 columns; the foreground
// is not looked at. One coloured space is enough to make the row count as filled.
bool bottomRowBlank(const PtySession& session) {
  for (int column = 1; column <= 80; ++column) {
    const PtyCell cell = session.cell(column, 25);
    if (cell.ch != U' ' || !(cell.bg.isIndex(0) || cell.bg.kind == PtyColour::defaultColour))
      return false;
  }
  return true;
}

class SmallTerminal : public testing::Test {
 protected:
  void SetUp() override {
    PtySession::Options options;
    options.env["PATH"] = "/nonexistent";  // the printer is never ready
    twin.reference.start({DOXVIEW_PROGRAM}, options);
    // The same options serve both runs, so the height must change only after the 25-row reference
    // has started.
    options.rows = 24;
    twin.other.start({DOXVIEW_PROGRAM}, options);
  }
  void TearDown() override {}

  void send(const std::string& keys) { twin.send(keys); }
  void waitForText(const std::string& text) { twin.waitForText(text); }
  void expectSameRows(const std::string& what, int first) { twin.expectSameRows(what, first); }
  // The reference decides which rows to compare, so it has to settle before its bottom row is
  // read. With row 25 blank the small terminal holds rows 1 to 24, otherwise rows 2 to 25.
  void expectShown(const std::string& what) {
    settle(twin.reference);
    expectSameRows(what, bottomRowBlank(twin.reference) ? 1 : 2);
  }

  ScratchDirectory scratch{"small", ScratchDirectory::entered};
  const fs::path& directory = scratch.path();
  TwinRun twin;
  // An alias into the twin, so it must stay declared after it.
  PtySession& small = twin.other;
};

TEST_F(SmallTerminal, EveryScreenOfTheViewerShows24Rows) {
  waitForText("Use our own viewer");
  expectShown("start screen");
  send("\r");
  waitForText("% Read");
  expectShown("viewer");
  // The viewer fills row 25, so the reference's second row, the status bar, stands at the top
  // here.
  EXPECT_TRUE(small.rowText(1).rfind(" Quit ESC", 0) == 0) << small.screenText();
  send("\x1b[6~");
  expectShown("viewer after PgDn");

  send("\x1bOP");
  waitForText("Enter text string to search for:");
  expectShown("search dialog");
  // The window grows to 80x25 and shrinks again with the dialog open.
  small.resize(80, 25);
  // At equal heights no row is left out, so the comparison starts at row 1 whatever the bottom row
  // holds.
  expectSameRows("search dialog at 80x25", 1);
  small.resize(80, 24);
  expectShown("search dialog at 80x24 again");

  send("printer\r");
  waitForText("Case-sensitive search?");
  expectShown("case question");
  send("\r");
  waitForText("SEARCH MODE");
  expectShown("search hits");
  send("\x1b");
  waitForText("% Read");
  small.resize(80, 25);
  expectSameRows("viewer at 80x25", 1);
  small.resize(80, 24);
  expectShown("viewer at 80x24 again");

  send("\x1bOQ");
  waitForText("Printer not ready!");
  expectShown("printer not ready");
  // No key is sent to dismiss the message; Esc waits until the viewer's text is there.
  waitForText("% Read");
  send("\x1b");
  waitForText("Thanks for reading");
  expectShown("closing picture");
  send("q");
  twin.waitExit();
  expectSameRows("thank-you line", 1);
  EXPECT_EQ(small.rowText(1), "Thanks for choosing KOV/Velocitra!");
}

TEST_F(SmallTerminal, TheExportScreensShow24Rows) {
  waitForText("Create ASCII DoX");
  send("\x1b[B");
  // Moving the bar brings no new text to wait for.
  settle(twin.reference);
  expectShown("start screen, second choice");
  send("\r");
  waitForText("[ Press any key to continue ]");
  expectShown("export screen");
  send("k");
  waitForText("Thanks for reading");
  expectShown("closing picture");
  send("q");
  twin.waitExit();
  expectSameRows("thank-you line", 1);
}

}  // namespace

// The reader in a terminal of 80x24, beside one of 80x25 given the same
// keys: each screen shows 24 of its 25 rows, the top one left out where the
// bottom one holds anything but blanks on black, and the cursor follows.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "pty_session.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

bool sameCell(const PtyCell& a, const PtyCell& b) {
  return a.ch == b.ch && a.fg.kind == b.fg.kind && a.fg.index == b.fg.index &&
         a.bg.kind == b.bg.kind && a.bg.index == b.bg.index && a.bold == b.bold &&
         a.blink == b.blink && a.reverse == b.reverse;
}

bool bottomRowBlank(const PtySession& full) {
  for (int column = 1; column <= 80; ++column) {
    const PtyCell cell = full.cell(column, 25);
    if (cell.ch != U' ' || !(cell.bg.isIndex(0) || cell.bg.kind == PtyColour::defaultColour))
      return false;
  }
  return true;
}

// Waits until nothing has been written for a while.
void settle(PtySession& session) {
  std::size_t before;
  do {
    before = session.written().size();
    session.waitUntil([] { return false; }, milliseconds(300));
  } while (session.written().size() != before);
}

class SmallTerminal : public testing::Test {
 protected:
  void SetUp() override {
    previous = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "doxview-small-XXXXXX").string();
    directory = mkdtemp(pattern.data());
    fs::current_path(directory);
    PtySession::Options options;
    options.env["PATH"] = "/nonexistent";  // the printer is never ready
    full.start({DOXVIEW_PROGRAM}, options);
    options.rows = 24;
    small.start({DOXVIEW_PROGRAM}, options);
  }
  void TearDown() override {
    fs::current_path(previous);
    fs::remove_all(directory);
  }

  void send(const std::string& keys) {
    full.send(keys);
    small.send(keys);
  }
  void waitForText(const std::string& text) {
    ASSERT_TRUE(full.waitForText(text)) << full.screenText();
    ASSERT_TRUE(small.waitForText(text)) << small.screenText();
  }

  // The small terminal shows the full one's rows from `first` on.
  void expectSameRows(const std::string& what, int first) {
    SCOPED_TRACE(what);
    settle(full);
    settle(small);
    int wrong = 0;
    for (int row = 1; row <= 24 && wrong < 5; ++row)
      for (int column = 1; column <= 80; ++column)
        if (!sameCell(small.cell(column, row), full.cell(column, row + first - 1))) {
          ADD_FAILURE() << "terminal row " << row << " column " << column << "\n80x24:\n"
                        << small.screenText() << "80x25:\n"
                        << full.screenText();
          ++wrong;
          break;
        }
    const PtyCursor fullCursor = full.cursor(), smallCursor = small.cursor();
    EXPECT_EQ(smallCursor.visible, fullCursor.visible);
    if (fullCursor.visible) {
      EXPECT_EQ(smallCursor.column, fullCursor.column);
      EXPECT_EQ(smallCursor.row, fullCursor.row - first + 1);
    }
  }
  void expectShown(const std::string& what) {
    settle(full);
    expectSameRows(what, bottomRowBlank(full) ? 1 : 2);
  }

  fs::path previous, directory;
  PtySession full, small;
};

TEST_F(SmallTerminal, EveryScreenOfTheViewerShows24Rows) {
  waitForText("Use our own viewer");
  expectShown("start screen");
  send("\r");
  waitForText("% Read");
  expectShown("viewer");
  EXPECT_TRUE(small.rowText(1).rfind(" Quit ESC", 0) == 0) << small.screenText();
  send("\x1b[6~");
  expectShown("viewer after PgDn");

  send("\x1bOP");
  waitForText("Enter text string to search for:");
  expectShown("search dialog");
  // The window grows to 80x25 and shrinks again with the dialog open.
  small.resize(80, 25);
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
  waitForText("% Read");
  send("\x1b");
  waitForText("Thanks for reading");
  expectShown("closing picture");
  send("q");
  ASSERT_EQ(full.waitExit(), 0);
  ASSERT_EQ(small.waitExit(), 0);
  expectSameRows("thank-you line", 1);
  EXPECT_EQ(small.rowText(1), "Thanks for choosing KOV/Velocitra!");
}

TEST_F(SmallTerminal, TheExportScreensShow24Rows) {
  waitForText("Create ASCII DoX");
  send("\x1b[B");
  settle(full);
  expectShown("start screen, second choice");
  send("\r");
  waitForText("[ Press any key to continue ]");
  expectShown("export screen");
  send("k");
  waitForText("Thanks for reading");
  expectShown("closing picture");
  send("q");
  ASSERT_EQ(full.waitExit(), 0);
  ASSERT_EQ(small.waitExit(), 0);
  expectSameRows("thank-you line", 1);
}

}  // namespace

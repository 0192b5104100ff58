// The whole run on a real terminal with the export chosen: the start
// screen, the export's messages and bytes, the closing picture and the
// thank-you line, for every reader; and the export's fatal end.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pty_session.h"
#include "readers.h"
#include "screen_reading.h"
#include "shell/embedded_document.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

using namespace terminalColour;

// The built-in document as the export writes it: every line in code page
// 437, each ending CR LF.
std::string exportedDocument() {
  readDocumentHeader();
  std::string text;
  for (std::int16_t i = 0; i < static_cast<std::int16_t>(lineCount); ++i)
    text += std::string(documentLine(i)) + "\r\n";
  return text;
}

bool hasBlocks(const std::string& utf8) {
  for (const char* block : {"█", "▀", "▄", "▌", "▐"})
    if (utf8.find(block) != std::string::npos) return true;
  return false;
}

// The program runs in a fresh directory, where it writes its ASCII.DOX.
class ShellRun : public testing::Test {
 protected:
  bool shows(int column, int row, const std::string& text, int fg, int bg) const {
    return showsText(session, column, row, text, fg, bg);
  }
  bool barOn(int row, int fg, int bg) const {
    for (int column = 28; column <= 49; ++column) {
      const PtyCell cell = session.cell(column, row);
      if (!cell.bg.isIndex(bg) || (cell.ch != U' ' && !cell.fg.isIndex(fg))) return false;
    }
    return true;
  }

  void chooseExport(const std::vector<std::string>& argv = {DOXVIEW_PROGRAM}) {
    session.start(argv);
    ASSERT_TRUE(session.waitForText("Create ASCII DoX")) << session.screenText();
    session.send("\x1b[B");  // Down
    ASSERT_TRUE(session.waitUntil([&] { return barOn(19, white, blue); })) << session.screenText();
    session.send("\r");
  }

  ScratchDirectory directory{"run", ScratchDirectory::entered};
  PtySession session;
};

class ShellRunOf : public ShellRun, public testing::WithParamInterface<Reader> {};

TEST_P(ShellRunOf, ExportChosenEndsWithTheThankYouLine) {
  session.start(GetParam().command);
  ASSERT_TRUE(session.waitForText("Create ASCII DoX")) << session.screenText();
  // The start screen: the logo, the title, the question, the bar on the viewer.
  for (int row = 7; row <= 11; ++row) EXPECT_TRUE(hasBlocks(session.rowText(row))) << row;
  EXPECT_TRUE(shows(27, 13, "D O C U M E N T   R E A D E R", lightRed, black));
  EXPECT_TRUE(
      shows(13, 15, "Do you want to read the documentation with our own viewer,", white, black));
  EXPECT_TRUE(
      shows(13, 16, "or create an ASCII file of the DoX in your current dir?", white, black));
  EXPECT_TRUE(shows(30, 18, "Use our own viewer", white, blue));
  EXPECT_TRUE(barOn(18, white, blue));
  EXPECT_TRUE(shows(31, 19, "Create ASCII DoX", lightRed, black));
  EXPECT_FALSE(session.cursor().visible);

  session.send("\x1b[B");
  ASSERT_TRUE(session.waitUntil([&] { return barOn(19, white, blue); })) << session.screenText();
  EXPECT_TRUE(barOn(18, lightRed, black));
  session.send("\r");

  ASSERT_TRUE(session.waitForText("[ Press any key to continue ]")) << session.screenText();
  EXPECT_TRUE(shows(1, 1, "Creating ASCII DoX... All Done!", white, black));
  EXPECT_TRUE(shows(1, 2, "ASCII.DOX Created in current directory.", white, black));
  EXPECT_EQ(session.rowText(3), "");
  EXPECT_TRUE(shows(1, 4, "[ Press any key to continue ]", white, black));
  std::ifstream in("ASCII.DOX", std::ios::binary);
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == exportedDocument());

  session.send("k");
  ASSERT_TRUE(session.waitUntil([&] {
    return session.rowText(10).find("Thanks for reading") != std::string::npos &&
           session.rowText(19).find("]") != std::string::npos;
  })) << session.screenText();
  const std::string title = session.rowText(10);
  const int titleColumn = static_cast<int>(title.find("Thanks")) + 1;
  EXPECT_TRUE(session.cell(titleColumn, 10).fg.isIndex(yellow));
  EXPECT_NE(session.rowText(12).find("[Up]"), std::string::npos);
  for (int row = 22; row <= 25; ++row) EXPECT_EQ(session.rowText(row), "");

  session.send("q");
  ASSERT_EQ(session.waitExit(), 0);
  EXPECT_EQ(session.rowText(1), "Thanks for choosing KOV/Velocitra!");
  EXPECT_TRUE(showsThankYouColours(session));
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(session.rowText(row), "") << "row " << row;
  EXPECT_TRUE(session.cursor().visible);
  EXPECT_EQ(session.cursor().column, 1);
}

INSTANTIATE_TEST_SUITE_P(Readers, ShellRunOf, testing::ValuesIn(readers()), readerName);

// Without colour both rows are bright text: the bar shows in reverse video.
TEST_F(ShellRun, ColourlessTerminalShowsTheBarInReverseVideo) {
  PtySession::Options options;
  options.env["TERM"] = "vt100";
  session.start({DOXVIEW_PROGRAM}, options);
  ASSERT_TRUE(session.waitForText("Create ASCII DoX")) << session.screenText();
  const auto reversed = [&](int row, bool on) {
    for (int column = 28; column <= 49; ++column)
      if (session.cell(column, row).reverse != on) return false;
    return true;
  };
  ASSERT_TRUE(session.waitUntil([&] { return reversed(18, true) && reversed(19, false); }))
      << session.screenText();
  EXPECT_FALSE(session.cell(27, 18).reverse);
  EXPECT_FALSE(session.cell(50, 18).reverse);
  session.send("\x1b[B");
  ASSERT_TRUE(session.waitUntil([&] { return reversed(18, false) && reversed(19, true); }))
      << session.screenText();
  // The rest of the screen stands as it is.
  EXPECT_TRUE(session.cell(27, 13).bold);
  EXPECT_FALSE(session.cell(27, 13).reverse);
  // In the viewer the page is plain, the status bar in reverse video.
  session.send("\x1b[A\r");
  ASSERT_TRUE(session.waitForText("% Read")) << session.screenText();
  ASSERT_TRUE(session.waitUntil([&] { return session.rowText(25) != ""; }));
  for (int row = 4; row <= 25; ++row) EXPECT_FALSE(session.cell(1, row).reverse) << row;
  EXPECT_TRUE(session.cell(1, 2).reverse);
}

TEST_F(ShellRun, DirectoryInTheWayOfTheExportEndsWithAnError) {
  fs::create_directory("ASCII.DOX");
  chooseExport();
  ASSERT_EQ(session.waitExit(), 255);
  const std::string message = "ERROR: Cannot create ASCII.DOX: Is a directory";
  const std::string& written = session.written();
  const std::size_t at = written.rfind(message);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(written.find_first_not_of("\r\n", at + message.size()), std::string::npos);
  EXPECT_EQ(session.rowText(1), message);
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(session.rowText(row), "") << "row " << row;
  EXPECT_TRUE(session.cursor().visible);
  EXPECT_EQ(session.cursor().row, 2);
  EXPECT_EQ(session.cursor().column, 1);
  EXPECT_TRUE(fs::is_directory("ASCII.DOX"));
}

// The file size limit stops the writing part way: the program ends on its
// failure path with the terminal handed back, and the old file is as it was.
TEST_F(ShellRun, FileSizeLimitEndsTheExportWithAnErrorAndKeepsTheOldFile) {
  const std::string old = "the old text\r\n";
  std::ofstream("ASCII.DOX", std::ios::binary) << old;
  chooseExport({"/bin/sh", "-c", std::string("ulimit -f 4 && exec '") + DOXVIEW_PROGRAM + "'"});
  ASSERT_EQ(session.waitExit(), 255) << session.screenText();
  const std::string message = "ERROR: Cannot write ASCII.DOX: File too large";
  EXPECT_EQ(session.rowText(1), message);
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(session.rowText(row), "") << "row " << row;
  EXPECT_TRUE(session.cursor().visible);
  EXPECT_FALSE(session.alternateScreen());
  const tcflag_t lineModes = ECHO | ICANON;
  EXPECT_EQ(session.modes().c_lflag & lineModes, session.modesAtStart().c_lflag & lineModes);
  std::ifstream in("ASCII.DOX", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 1);
}

// Ctrl-C right after the export is chosen: wherever the interrupt lands,
// the program ends as interrupted, with either the old file or the whole
// new one, and no new file half written beside it.
TEST_F(ShellRun, InterruptAroundTheExportLeavesAWholeFile) {
  const std::string old = "the old text\r\n";
  std::ofstream("ASCII.DOX", std::ios::binary) << old;
  chooseExport();
  session.send("\x03");
  EXPECT_EQ(session.waitExit(), 128 + SIGINT);
  EXPECT_EQ(session.killedBy(), SIGINT);
  EXPECT_FALSE(session.alternateScreen());
  EXPECT_TRUE(session.modes().c_lflag & ECHO);
  std::ifstream in("ASCII.DOX", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  if (text != old) {
    EXPECT_GT(text.size(), 1000u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 1);
}

}  // namespace

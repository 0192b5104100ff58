// The Windows reader under Wine, in a pseudo-terminal: Wine's console draws
// the console's screen buffer on the terminal with colour sequences, and
// turns the terminal's key sequences into key records with their scan
// codes, so the reader is seen and driven as a user of a console would.
//
// Wine's terminal console leaves the user's buffer as it was on the terminal
// when it is made active again: what the reader writes there at the end
// stands over the remains of its own screen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "pty_session.h"
#include "readers.h"
#include "screen_reading.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

using namespace terminalColour;

// The reader runs in a fresh directory, where it writes its ASCII.DOX.
class WineRun : public testing::TestWithParam<Reader> {
 protected:
  void start(const PtySession::Options& options = PtySession::Options()) {
    session.start(GetParam().command, options);
  }
  // Wine's console takes the terminal's modes over some time after it first
  // draws; a key sent before that goes through the line discipline's
  // translations (Enter arrives as Ctrl+Enter).
  void startAtChooser() {
    start();
    ASSERT_TRUE(session.waitForText("Create ASCII DoX", GetParam().startTimeout))
        << session.screenText();
    ASSERT_TRUE(session.waitUntil([&] { return (session.modes().c_iflag & ICRNL) == 0; }));
  }

  // True when `text` stands at (column, row) in the colours given, black and
  // light grey as Wine leaves them.
  bool shows(int column, int row, const std::string& text, int fg, int bg) const {
    return showsText(session, column, row, text, fg, bg, GetParam().colours);
  }
  bool barOn(int row) const {
    for (int column = 28; column <= 49; ++column)
      if (!session.cell(column, row).bg.isIndex(blue)) return false;
    return true;
  }

  std::vector<std::string> pageRows() const { return pageRowsOf(session); }
  std::string figure() const { return figureOf(session); }
  int hits(const std::string& word, bool* allMatch) const {
    return hitsOf(session, word, allMatch);
  }

  // The export chosen where it cannot be written: the run ends with the
  // system's reason, and nothing of the export is left behind.
  void exportRefused() {
    startAtChooser();
    session.send("\x1b[B");
    ASSERT_TRUE(session.waitUntil([&] { return barOn(19); })) << session.screenText();
    session.send("\r");
    ASSERT_EQ(session.waitExit(), 255) << session.screenText();
    const std::string message = "ERROR: Cannot create ASCII.DOX: ";
    const std::string row = session.rowText(1);
    EXPECT_EQ(row.substr(0, message.size()), message) << session.screenText();
    EXPECT_GT(row.size(), message.size()) << "the system's reason follows";
    EXPECT_EQ(session.cursor().row, 2) << "the shell's prompt starts a fresh line";
    EXPECT_EQ(session.cursor().column, 1);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 1) << "no temporary file is left";
  }

  void expectThankYouLine() {
    EXPECT_EQ(session.rowText(1).substr(0, 34), "Thanks for choosing KOV/Velocitra!")
        << session.screenText();
    EXPECT_TRUE(showsThankYouColours(session, GetParam().colours)) << session.screenText();
    EXPECT_EQ(session.cursor().row, 2);
    EXPECT_EQ(session.cursor().column, 1);
  }

  ScratchDirectory directory{"wine", ScratchDirectory::entered};
  PtySession session;
};

TEST_P(WineRun, StartScreenExportClosingPictureAndThankYouLine) {
  startAtChooser();
  EXPECT_TRUE(shows(27, 13, "D O C U M E N T   R E A D E R", lightRed, black));
  EXPECT_TRUE(
      shows(13, 15, "Do you want to read the documentation with our own viewer,", white, black));
  EXPECT_TRUE(shows(30, 18, "Use our own viewer", white, blue));
  EXPECT_TRUE(barOn(18));
  EXPECT_TRUE(shows(31, 19, "Create ASCII DoX", lightRed, black));
  EXPECT_FALSE(session.cursor().visible);

  session.send("\x1b[B");  // Down
  ASSERT_TRUE(session.waitUntil([&] { return barOn(19) && !barOn(18); })) << session.screenText();
  session.send("\r");
  ASSERT_TRUE(session.waitForText("[ Press any key to continue ]")) << session.screenText();
  EXPECT_TRUE(shows(1, 1, "Creating ASCII DoX... All Done!", white, black));
  EXPECT_TRUE(shows(1, 2, "ASCII.DOX Created in current directory.", white, black));
  std::ifstream in("ASCII.DOX", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GT(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    ASSERT_EQ(text[at - 1], '\r') << "line end at byte " << at;
  EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 1) << "no temporary file is left";

  session.send("k");
  ASSERT_TRUE(session.waitUntil([&] {
    return session.rowText(10).find("Thanks for reading") != std::string::npos;
  })) << session.screenText();
  const int titleColumn = static_cast<int>(session.rowText(10).find("Thanks")) + 1;
  EXPECT_TRUE(session.cell(titleColumn, 10).fg.isIndex(yellow));

  session.send("q");
  ASSERT_EQ(session.waitExit(), 0) << session.screenText();
  expectThankYouLine();
}

TEST_P(WineRun, ViewerPagesStepsSearchesAndLeaves) {
  startAtChooser();
  session.send("\r");
  ASSERT_TRUE(session.waitUntil([&] {
    return !figure().empty() && session.cell(80, 25).bg.isIndex(blue);
  })) << session.screenText();
  const std::string firstFigure = figure();
  const std::vector<std::string> first = pageRows();
  EXPECT_TRUE(session.cell(80, 2).bg.isIndex(7));
  EXPECT_FALSE(session.cursor().visible);

  session.send("\x1b[6~");  // PgDn
  ASSERT_TRUE(session.waitUntil([&] {
    return !figure().empty() && figure() != firstFigure && pageRows() != first;
  })) << session.screenText();
  session.send("\x1b[5~");  // PgUp
  ASSERT_TRUE(session.waitUntil([&] { return figure() == firstFigure && pageRows() == first; }));
  session.send("\x1b[B");  // Down: the page moves by one line
  ASSERT_TRUE(session.waitUntil([&] {
    const std::vector<std::string> now = pageRows();
    return std::equal(first.begin() + 1, first.end(), now.begin());
  })) << session.screenText();
  session.send("\x1b[A");  // Up
  ASSERT_TRUE(session.waitUntil([&] { return pageRows() == first; }));

  session.send("\x1bOP");  // F1
  ASSERT_TRUE(session.waitForText("Enter text string to search for:")) << session.screenText();
  session.send("PrinTer\r");
  ASSERT_TRUE(session.waitForText("Case-sensitive search?")) << session.screenText();
  session.send("\r");
  bool allMatch = false;
  ASSERT_TRUE(session.waitUntil([&] {
    return session.rowText(2).rfind(" [ SEARCH MODE ]", 0) == 0 && hits("printer", &allMatch) > 0;
  })) << session.screenText();
  EXPECT_TRUE(allMatch) << session.screenText();

  session.send("\x1b");  // ends the search
  ASSERT_TRUE(session.waitUntil([&] { return !figure().empty(); })) << session.screenText();
  EXPECT_NE(figure(), firstFigure);
  session.send("\x1b");  // leaves the viewer for the closing picture
  ASSERT_TRUE(session.waitUntil([&] {
    return session.rowText(10).find("Thanks for reading") != std::string::npos;
  })) << session.screenText();
  session.send("q");
  ASSERT_EQ(session.waitExit(), 0) << session.screenText();
  expectThankYouLine();
}

TEST_P(WineRun, DirectoryInTheWayOfTheExportEndsWithAnError) {
  fs::create_directory("ASCII.DOX");
  exportRefused();
  EXPECT_TRUE(fs::is_directory("ASCII.DOX"));
}

TEST_P(WineRun, ReadOnlyFileInTheWayOfTheExportEndsWithAnErrorAndStaysAsItWas) {
  const std::string old = "the old text\r\n";
  std::ofstream("ASCII.DOX", std::ios::binary) << old;
  fs::permissions("ASCII.DOX", fs::perms::owner_read | fs::perms::group_read);
  exportRefused();
  std::ifstream in("ASCII.DOX", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
}

PtySession::Options sized(int columns, int rows) {
  PtySession::Options options;
  options.columns = columns;
  options.rows = rows;
  return options;
}

// Wine's console window is as large as the terminal it runs in.
TEST_P(WineRun, WindowTooSmallShowsTheNoticeAnd80x24ShowsTheRowsInUse) {
  start(sized(70, 20));
  ASSERT_TRUE(session.waitForText("Please make the console window at least 80x24 (it is 70x20)",
                                  GetParam().startTimeout))
      << session.screenText();
  EXPECT_TRUE(session.waitUntil([&] { return !session.cursor().visible; }));
  PtySession wide;
  wide.start(GetParam().command, sized(80, 24));
  ASSERT_TRUE(wide.waitForText("Create ASCII DoX", GetParam().startTimeout)) << wide.screenText();
  // The bottom row holds nothing: rows 1 to 24 are shown.
  EXPECT_NE(wide.rowText(13).find("D O C U M E N T"), std::string::npos) << wide.screenText();
  EXPECT_NE(wide.rowText(19).find("Create ASCII DoX"), std::string::npos);
  // The viewer fills row 25: rows 2 to 25 are shown, the status bar on top.
  ASSERT_TRUE(wide.waitUntil([&] { return (wide.modes().c_iflag & ICRNL) == 0; }));
  wide.send("\r");
  EXPECT_TRUE(wide.waitUntil([&] {
    return wide.rowText(1).rfind(viewerStatusRow, 0) == 0 && wide.cell(80, 24).bg.isIndex(blue);
  })) << wide.screenText();
}

TEST_P(WineRun, StandardInputOrOutputNotAConsoleEndsWithAnError) {
  PtySession::Options options;
  options.stdinNotTerminal = true;
  start(options);
  ASSERT_EQ(session.waitExit(GetParam().startTimeout), 255) << session.screenText();
  // Wine may first say, in a line of its own, that it has no display to
  // show windows on.
  bool shown = false;
  for (int row = 1; row <= session.rows(); ++row)
    shown = shown || session.rowText(row) == "doxview: standard input is not a console";
  EXPECT_TRUE(shown) << session.screenText();

  // The refusal stays on the console when the output goes elsewhere.
  PtySession redirected;
  std::vector<std::string> command = {"/bin/sh", "-c", "exec \"$@\" >out.txt 2>err.txt", "sh"};
  command.insert(command.end(), GetParam().command.begin(), GetParam().command.end());
  redirected.start(command);
  ASSERT_EQ(redirected.waitExit(GetParam().startTimeout), 255) << redirected.screenText();
  std::ifstream out("out.txt", std::ios::binary), err("err.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(out), {}), "");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(err), {}),
            "doxview: standard output is not a console\r\n");
}

// --help answers on standard output and ends, console or none; any other
// argument is refused in one line on standard error.
TEST_P(WineRun, HelpAnswersAndAnyOtherArgumentIsRefused) {
  const auto run = [&](const std::string& argument, const std::string& outputTo = ">out.txt") {
    PtySession shell;
    std::vector<std::string> command = {
        "/bin/sh", "-c", "exec \"$@\" " + argument + " " + outputTo + " 2>err.txt", "sh"};
    command.insert(command.end(), GetParam().command.begin(), GetParam().command.end());
    shell.start(command);
    const int status = shell.waitExit(GetParam().startTimeout);
    std::ifstream out("out.txt", std::ios::binary), err("err.txt", std::ios::binary);
    return std::tuple{status, std::string(std::istreambuf_iterator<char>(out), {}),
                      std::string(std::istreambuf_iterator<char>(err), {})};
  };
  const auto [helped, help, helpErrors] = run("--help");
  EXPECT_EQ(helped, 0);
  EXPECT_TRUE(help.starts_with("doxview ")) << help;
  EXPECT_NE(help.find("Ctrl-C, Ctrl-Break"), std::string::npos) << help;
  const auto [refused, output, errors] = run("file.txt");
  EXPECT_EQ(refused, 2);
  EXPECT_EQ(output, "");
  // Written in text mode: the line ends as the console's lines do.
  EXPECT_NE(errors.find("doxview: the reader takes no arguments (given \"file.txt\"); see doxview "
                        "--help\r\n"),
            std::string::npos)
      << errors;
  // An answer the output cannot take is a failure, said in one line.
  const auto [full, fullOutput, fullErrors] = run("--version", ">/dev/full");
  EXPECT_EQ(full, 1);
  EXPECT_TRUE(fullErrors.starts_with("doxview: cannot write to standard output: ")) << fullErrors;
  const auto [surplus, surplusOutput, surplusErrors] = run("--help --version");
  EXPECT_EQ(surplus, 2);
  EXPECT_NE(surplusErrors.find("doxview: only one option is taken (given \"--help\" and "
                               "\"--version\")"),
            std::string::npos)
      << surplusErrors;
}

INSTANTIATE_TEST_SUITE_P(Wine, WineRun, testing::ValuesIn(wineReaders()), readerName);

}  // namespace

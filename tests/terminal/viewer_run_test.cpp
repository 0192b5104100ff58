// The reader on a real terminal: the viewer opened from the start screen,
// paged, scrolled by key and by wheel, searched, and left, for every reader.
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document_page.h"
#include "pty_session.h"
#include "readers.h"
#include "screen_reading.h"

namespace {

constexpr int terminalBlue = terminalColour::blue, terminalRed = terminalColour::red,
              terminalGrey = terminalColour::lightGrey;

// The page moved by one line: what was on rows 5 to 25 is now on rows 4 to 24.
bool oneLineOn(const std::vector<std::string>& now, const std::vector<std::string>& before) {
  return std::equal(before.begin() + 1, before.end(), now.begin());
}

// A screen arrives in pieces; lets the rest of it in before it is taken as a
// whole. Spacing only, never what a test checks.
void settle(PtySession& session) {
  session.waitUntil([] { return false; }, std::chrono::milliseconds(300));
}

// Opens the viewer from the start screen (its first choice) and waits for it;
// gives the figure of the first page.
void openViewer(PtySession& session, std::string* firstFigure,
                const std::vector<std::string>& command = {DOXVIEW_PROGRAM}) {
  session.start(command);
  ASSERT_TRUE(session.waitForText("Use our own viewer")) << session.screenText();
  session.send("\r");
  // The whole page is in when its last cell is.
  ASSERT_TRUE(session.waitUntil([&] {
    return !figureOf(session).empty() && session.cell(80, 25).bg.isIndex(terminalBlue);
  })) << session.screenText();
  *firstFigure = figureOf(session);
}

// Closes the viewer, and the closing picture with a key: the thank-you line ends the run.
void leave(PtySession& session) {
  session.send("\x1b");
  ASSERT_TRUE(
      session.waitUntil([&] { return session.rowText(2).find("% Read") == std::string::npos; }));
  session.send("q");
  EXPECT_EQ(session.waitExit(), 0);
  EXPECT_NE(session.rowText(1).find("Thanks for choosing"), std::string::npos)
      << session.screenText();
}

// A page of the search: its status row, the dialog gone, and hits that all read `word`.
bool hitPageShown(const PtySession& session, const std::string& word) {
  bool allMatch = false;
  return session.rowText(2).rfind(" [ SEARCH MODE ]", 0) == 0 &&
         session.rowText(11).find("Enter text") == std::string::npos &&
         hitsOf(session, word, &allMatch) > 0 && allMatch;
}

class TerminalViewerOf : public testing::TestWithParam<Reader> {};

TEST_P(TerminalViewerOf, PagesScrollsSearchesAndLeaves) {
  PtySession session;
  std::string firstFigure;
  openViewer(session, &firstFigure, GetParam().command);
  const std::vector<std::string> first = pageRowsOf(session);
  EXPECT_TRUE(session.cell(1, 4).bg.isIndex(terminalBlue)) << session.cell(1, 4).bg.index;
  EXPECT_TRUE(session.cell(80, 2).bg.isIndex(terminalGrey));
  EXPECT_TRUE(session.cell(7, 2).fg.isIndex(terminalRed));  // ESC
  EXPECT_FALSE(session.cursor().visible);

  session.send("\x1b[6~");  // PgDn: lines 22 to 43
  ASSERT_TRUE(session.waitUntil([&] {
    const std::string figure = figureOf(session);
    return !figure.empty() && figure != firstFigure && pageRowsOf(session) != first;
  })) << session.screenText();
  session.send("\x1b[5~");  // PgUp
  ASSERT_TRUE(session.waitUntil(
      [&] { return figureOf(session) == firstFigure && pageRowsOf(session) == first; }));

  session.send("\x1b[B");  // Down
  ASSERT_TRUE(session.waitUntil([&] { return oneLineOn(pageRowsOf(session), first); }));
  session.send("\x1b[A");  // Up
  ASSERT_TRUE(session.waitUntil([&] { return pageRowsOf(session) == first; }));

  ASSERT_TRUE(session.waitUntil([&] { return session.mouseReporting(); }));
  session.send("\x1b[<65;40;12M");  // the wheel towards the user
  ASSERT_TRUE(session.waitUntil([&] { return oneLineOn(pageRowsOf(session), first); }));
  session.send("\x1b[<64;40;12M");  // and away
  ASSERT_TRUE(session.waitUntil([&] { return pageRowsOf(session) == first; }));

  // F1, the word, Enter, Enter at the question (case ignored).
  session.send("\x1bOP");
  ASSERT_TRUE(session.waitForText("Enter text string to search for:"));
  session.send("PrinTer\r");
  ASSERT_TRUE(session.waitForText("Case-sensitive search?"));
  session.send("\r");
  ASSERT_TRUE(session.waitUntil([&] { return hitPageShown(session, "printer"); }))
      << session.screenText();
  EXPECT_EQ(session.rowText(2),
            " [ SEARCH MODE ]           │ Find Again Space bar │              End Search ESC");

  // Space steps on to the next page with a hit, until Esc stops there.
  settle(session);
  std::vector<std::string> hitPage = pageRowsOf(session);
  for (int step = 0; step < 2; ++step) {
    session.send(" ");
    ASSERT_TRUE(session.waitUntil([&] {
      return pageRowsOf(session) != hitPage && hitPageShown(session, "printer");
    })) << session.screenText();
    settle(session);
    hitPage = pageRowsOf(session);
  }
  session.send("\x1b");
  // Back in the viewer on that page, its highlighting gone.
  bool none = false;
  ASSERT_TRUE(session.waitUntil([&] {
    return session.rowText(2).rfind(viewerStatusRow, 0) == 0 && pageRowsOf(session) == hitPage &&
           hitsOf(session, "printer", &none) == 0;
  })) << session.screenText();
  EXPECT_NE(figureOf(session), firstFigure);  // the figure of the page the search left

  leave(session);
}

INSTANTIATE_TEST_SUITE_P(Readers, TerminalViewerOf, testing::ValuesIn(readers()), readerName);

// Box lines reach the screen as the document has them, whether they went
// out through the terminal's line-drawing set or, where the user says the
// terminal draws none in UTF-8, in UTF-8.
TEST(TerminalViewer, BoxLinesShowAsTheDocumentHasThem) {
  const std::optional<DocumentPage> page = firstBoxPage();
  ASSERT_TRUE(page.has_value()) << "the document draws no box";
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "NCURSES_NO_UTF8_ACS=1" : "line-drawing set allowed");
    PtySession session;
    PtySession::Options options;
    if (refused) options.env["NCURSES_NO_UTF8_ACS"] = "1";
    session.start({DOXVIEW_PROGRAM}, options);
    ASSERT_TRUE(viewerTurnsTo(session, *page)) << session.screenText();
    EXPECT_EQ(session.written().find("\x1b(0") != std::string::npos, !refused);
  }
}

// Terminals send Alt-x as Esc and x: that is an Alt key, which neither the
// viewer, nor the search dialog's field, nor the search mode takes for Esc.
TEST(TerminalViewer, AltKeysAreNoEsc) {
  PtySession session;
  std::string firstFigure;
  openViewer(session, &firstFigure);
  const std::vector<std::string> first = pageRowsOf(session);
  session.send("\x1bx");
  session.send("\x1b[B");  // Down: the viewer is still there to move
  ASSERT_TRUE(session.waitUntil([&] { return oneLineOn(pageRowsOf(session), first); }))
      << session.screenText();

  session.send("\x1bOP");
  ASSERT_TRUE(session.waitForText("Enter text string to search for:"));
  session.send("Prin");
  session.send("\x1bx");
  session.send("ter\r");
  ASSERT_TRUE(session.waitForText("Case-sensitive search?")) << session.screenText();
  session.send("\r");
  ASSERT_TRUE(session.waitUntil([&] { return hitPageShown(session, "printer"); }))
      << session.screenText();
  settle(session);
  const std::vector<std::string> hitPage = pageRowsOf(session);
  session.send("\x1bx");
  session.send(" ");  // the search goes on to the next hit
  ASSERT_TRUE(session.waitUntil([&] {
    return pageRowsOf(session) != hitPage && hitPageShown(session, "printer");
  })) << session.screenText();
  session.send("\x1b");
  ASSERT_TRUE(session.waitUntil([&] { return session.rowText(2).rfind(viewerStatusRow, 0) == 0; }));
  leave(session);
}

// The CPU time a process has used, from its /proc entry.
double cpuSeconds(pid_t pid) {
  std::istringstream fields(statFields(pid));
  std::string field;
  long ticks = 0;
  for (int n = 3; n <= 15 && fields >> field; ++n)
    if (n == 14 || n == 15) ticks += std::stol(field);  // utime, stime
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

pid_t onlyChild() {
  std::ifstream children("/proc/" + std::to_string(getpid()) + "/task/" +
                         std::to_string(syscall(SYS_gettid)) + "/children");
  pid_t pid = -1;
  children >> pid;
  return pid;
}

// Waiting for the user with the mouse on must not keep a processor busy.
// The bound is a sanity check, far above what a blocking wait uses.
TEST(TerminalViewer, WaitingWithTheMouseOnCostsNoProcessor) {
  PtySession session;
  std::string firstFigure;
  openViewer(session, &firstFigure);
  ASSERT_TRUE(session.waitUntil([&] { return session.mouseReporting(); }));
  const pid_t reader = onlyChild();
  ASSERT_GT(reader, 0);
  const double before = cpuSeconds(reader);
  session.waitUntil([] { return false; }, std::chrono::seconds(5));
  const double used = cpuSeconds(reader) - before;
  RecordProperty("cpu_seconds_in_5s_wait", std::to_string(used));
  std::printf("CPU time while the viewer waited 5 s with the mouse on: %.3f s\n", used);
  EXPECT_LT(used, 0.5);
  leave(session);
}

}  // namespace

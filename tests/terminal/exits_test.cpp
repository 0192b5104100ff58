// Every way out of the program leaves the terminal as it was found; a
// terminal the program cannot use is refused with one error line.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "probe_session.h"

namespace {

// The terminal handed back to the shell: its modes as they were, the cursor,
// the mouse and the normal screen.
void expectTerminalPutBack(const PtySession& session) {
  const termios modes = session.modes(), found = session.modesAtStart();
  EXPECT_TRUE(modes.c_lflag & ECHO);
  EXPECT_TRUE(modes.c_lflag & ICANON);
  EXPECT_EQ(modes.c_iflag, found.c_iflag);
  EXPECT_EQ(modes.c_oflag, found.c_oflag);
  EXPECT_EQ(modes.c_cflag, found.c_cflag);
  EXPECT_EQ(modes.c_lflag, found.c_lflag);
  for (int at = 0; at < NCCS; ++at) EXPECT_EQ(modes.c_cc[at], found.c_cc[at]) << "c_cc " << at;
  EXPECT_TRUE(session.cursor().visible);
  EXPECT_FALSE(session.mouseReporting());
  EXPECT_FALSE(session.alternateScreen());
}

void startWithMouse(PtySession& session, const PtySession::Options& options = {}) {
  ASSERT_TRUE(startReadyProbe(session, options));
  session.send("m");
  ASSERT_TRUE(waitForStatus(session, "mouse on"));
  ASSERT_TRUE(session.waitUntil([&] { return session.mouseReporting(); }));
}

TEST(TerminalExit, NormalEndLeavesTheLastScreenInTheShell) {
  PtySession session;
  startWithMouse(session);
  session.send("t");
  ASSERT_EQ(session.waitExit(), 0);
  expectTerminalPutBack(session);
  EXPECT_EQ(session.rowText(1), "Thanks for probing");
  EXPECT_TRUE(session.cell(1, 1).fg.isIndex(11));   // yellow
  EXPECT_TRUE(session.cell(12, 1).fg.isIndex(9));   // light red
  EXPECT_TRUE(session.cell(1, 1).bg.isIndex(0));
  EXPECT_EQ(session.rowText(2), "");
  EXPECT_EQ(session.cursor().row, 2);
  EXPECT_EQ(session.cursor().column, 1);
  EXPECT_NE(session.written().find("\x1b[?1003l"), std::string::npos);
}

// The Linux console keeps no screen aside for a full-screen program: there
// the program's own screen must be cleared away before the message.
TEST(TerminalExit, FatalEndShowsItsMessageOnTheShellsScreen) {
  for (const char* term : {"xterm-256color", "linux"}) {
    SCOPED_TRACE(term);
    PtySession session;
    PtySession::Options options;
    options.env["TERM"] = term;
    startWithMouse(session, options);
    session.send("f");
    ASSERT_EQ(session.waitExit(), 255);
    expectTerminalPutBack(session);
    const std::string& written = session.written();
    const std::size_t message = written.rfind("ERROR: probe fatal");
    ASSERT_NE(message, std::string::npos);
    EXPECT_EQ(written.find_first_not_of("\r\n", message + 18), std::string::npos);
    EXPECT_EQ(session.screenText(), "ERROR: probe fatal\n" + std::string(24, '\n'));
    EXPECT_EQ(session.cursor().row, 2);  // the shell's prompt on a fresh line
    EXPECT_EQ(session.cursor().column, 1);
  }
}

// No colour and no alternate screen, and a description that asks for
// padding after its sequences: the padding is time, never text.
TEST(TerminalExit, NormalEndOnAPlainTerminalLeavesOnlyTheLastScreen) {
  PtySession session;
  PtySession::Options options;
  options.env["TERM"] = "vt100";
  ASSERT_TRUE(startReadyProbe(session, options));
  session.send("t");
  ASSERT_EQ(session.waitExit(), 0);
  expectTerminalPutBack(session);
  EXPECT_EQ(session.screenText(), "Thanks for probing\n" + std::string(24, '\n'));
  EXPECT_TRUE(session.cell(1, 1).bold);  // yellow, a bright colour
  EXPECT_EQ(session.written().find("$<"), std::string::npos);
}

TEST(TerminalExit, SignalsToEndPutTheTerminalBackFirst) {
  for (int signo : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signo));
    PtySession session;
    startWithMouse(session);
    session.signal(signo);
    EXPECT_EQ(session.waitExit(), 128 + signo);
    EXPECT_EQ(session.killedBy(), 0);
    expectTerminalPutBack(session);
  }
}

TEST(TerminalExit, StopHandsTheTerminalBackAndContinueRedraws) {
  PtySession session;
  startWithMouse(session);
  session.signal(SIGTSTP);
  ASSERT_TRUE(session.waitStopped());
  pauseFor(session, std::chrono::milliseconds(100));
  expectTerminalPutBack(session);
  session.signal(SIGCONT);
  ASSERT_TRUE(session.waitUntil([&] {
    return session.alternateScreen() && session.mouseReporting() &&
           session.rowText(1) == "probe: keys" && session.rowText(2) == "mouse on";
  })) << session.screenText();
  EXPECT_FALSE(session.modes().c_lflag & ECHO);
  EXPECT_FALSE(session.modes().c_lflag & ICANON);
  EXPECT_FALSE(session.cursor().visible);
  session.send("a");
  EXPECT_TRUE(waitForLog(session, "6d 61 "));
  quitProbe(session);
}

// A stop the program cannot catch (SIGSTOP) leaves it no chance to hand the
// terminal back; the shell puts its own modes back meanwhile, so on the way
// back in the program must take the terminal over again.
TEST(TerminalExit, ContinueAfterAStopFromOutsideTakesTheTerminalBack) {
  PtySession session;
  startWithMouse(session);
  session.signal(SIGSTOP);
  ASSERT_TRUE(session.waitStopped());
  session.setModes(session.modesAtStart());
  session.signal(SIGCONT);
  ASSERT_TRUE(session.waitUntil([&] { return !(session.modes().c_lflag & (ECHO | ICANON)); }));
  session.send("a");
  EXPECT_TRUE(waitForLog(session, "6d 61 "));
  EXPECT_TRUE(session.mouseReporting());
  quitProbe(session);
  expectTerminalPutBack(session);
}

// The window closed or the line dropped: the program ends at once, also
// when it was told to ignore hang-ups, instead of reading nothing forever.
TEST(TerminalExit, HangUpEndsTheProgram) {
  for (bool ignored : {false, true}) {
    SCOPED_TRACE(ignored ? "SIGHUP ignored" : "SIGHUP caught");
    PtySession session;
    PtySession::Options options;
    if (ignored) options.ignoredSignals = {SIGHUP};
    ASSERT_TRUE(startReadyProbe(session, options));
    session.hangUp();
    EXPECT_EQ(session.waitExit(), 128 + SIGHUP);
    EXPECT_EQ(session.killedBy(), 0);
  }
}

TEST(TerminalExit, ControlKeysArriveAsBytesInsteadOfSignals) {
  PtySession session;
  ASSERT_TRUE(startReadyProbe(session));
  session.send("\x03\x1a\x1c\x11\x13");
  EXPECT_TRUE(waitForLog(session, "03 1a 1c 11 13 "));
  EXPECT_TRUE(session.running());
  quitProbe(session);
}

TEST(TerminalStartUp, RefusesTerminalsItCannotUse) {
  const struct {
    const char* term;
    bool stdinNotTerminal;
    const char* message;
  } cases[] = {
      {"dumb", false, "ERROR: the terminal type \"dumb\" cannot place the cursor"},
      {"no-such-terminal", false, "ERROR: unknown terminal type \"no-such-terminal\""},
      {"", false, "ERROR: the terminal type is not set (TERM)"},
      {"xterm-256color", true, "ERROR: standard input is not a terminal"},
  };
  for (const auto& [term, stdinNotTerminal, message] : cases) {
    SCOPED_TRACE(message);
    PtySession session;
    PtySession::Options options;
    options.env["TERM"] = term;
    options.stdinNotTerminal = stdinNotTerminal;
    startProbe(session, "keys", options);
    EXPECT_EQ(session.waitExit(), 255);
    EXPECT_EQ(session.written(), message + std::string("\r\n"));
    EXPECT_TRUE(session.modes().c_lflag & ECHO);
  }
}

TEST(TerminalStartUp, RefusesStandardOutputThatIsNoTerminal) {
  const std::string file = ::testing::TempDir() + "probe_output";
  PtySession session;
  session.start({"/bin/sh", "-c", std::string(TERMINAL_PROBE) + " keys > " + file});
  EXPECT_EQ(session.waitExit(), 255);
  std::ifstream output(file);
  std::stringstream text;
  text << output.rdbuf();
  EXPECT_EQ(text.str(), "ERROR: standard output is not a terminal\n");
  EXPECT_EQ(session.written(), "");
}

}  // namespace

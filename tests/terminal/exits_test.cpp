// Every way out of the program leaves the terminal as it was found; a
// terminal the program cannot use is refused with one error line.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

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

// The probe taking keys, with the mouse on, under a shell that allows no
// core files: a crash's would land in the test's directory.
void startWithoutCore(PtySession& session) {
  session.start({"/bin/sh", "-c", std::string("ulimit -c 0 && exec ") + TERMINAL_PROBE + " keys"});
  ASSERT_TRUE(waitForStatus(session, "ready"));
  session.send("m");
  ASSERT_TRUE(waitForStatus(session, "mouse on"));
  ASSERT_TRUE(session.waitUntil([&] { return session.mouseReporting(); }));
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
  EXPECT_TRUE(session.cell(1, 1).fg.isIndex(11));  // yellow
  EXPECT_TRUE(session.cell(12, 1).fg.isIndex(9));  // light red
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

// Every signal whose default action ends a program: the requests to end,
// and the crashes, after which the terminal is put back from what was made
// ready at the start. The signal itself then ends the program, so that its
// parent learns the truth.
TEST(TerminalExit, SignalsToEndPutTheTerminalBackFirst) {
  for (int signo :
       {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF, SIGUSR1, SIGUSR2,
        SIGXCPU, SIGXFSZ, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) {
    SCOPED_TRACE(strsignal(signo));
    PtySession session;
    startWithoutCore(session);
    session.signal(signo);
    EXPECT_EQ(session.waitExit(), 128 + signo);
    EXPECT_EQ(session.killedBy(), signo);
    expectTerminalPutBack(session);
  }
}

// A fault of the program's own: the terminal goes back from the crash
// handler, and the fault then ends the program as it would have (under the
// sanitizers, with their report).
TEST(TerminalExit, CrashPutsTheTerminalBack) {
  PtySession session;
  startWithoutCore(session);
  session.send("z");
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_NE(session.waitExit(), 0);
#else
  EXPECT_EQ(session.waitExit(), 128 + SIGSEGV);
  EXPECT_EQ(session.killedBy(), SIGSEGV);
#endif
  expectTerminalPutBack(session);
}

// A terminal that takes no output (its reader stalled, as over a frozen ssh
// link) holds the program in its writes; a request to end still ends it
// promptly, and the modes are the shell's again. The bound is loose: the
// program allows itself well under a second.
TEST(TerminalExit, RequestToEndIsHonouredWhileTheTerminalTakesNoOutput) {
  PtySession session;
  startProbe(session, "glyphs");
  ASSERT_TRUE(session.waitUntil([&] { return session.rowText(25) != ""; }));
  // Each change of size draws the whole screen again; the changes go on until
  // the terminal is full and the program held in its write.
  for (int turn = 0; !session.waitHeldInWrite(std::chrono::milliseconds(20)); ++turn) {
    ASSERT_LT(turn, 1000) << "the terminal never filled";
    session.resize(turn % 2 == 0 ? 81 : 80, 25);
  }
  session.signal(SIGTERM);
  const auto asked = std::chrono::steady_clock::now();
  while (session.running() && std::chrono::steady_clock::now() - asked < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const auto took = std::chrono::steady_clock::now() - asked;
  EXPECT_LT(took, std::chrono::seconds(3));
  EXPECT_EQ(session.waitExit(), 128 + SIGTERM);
  EXPECT_TRUE(session.modes().c_lflag & ECHO);
  EXPECT_TRUE(session.modes().c_lflag & ICANON);
}

// Without a shell in the session to continue it (here the program leads a
// process group of its own, as under `xterm -e`), the system drops the stop:
// the program goes on at once with its screen drawn anew, never stopped
// for good.
TEST(TerminalExit, StopWithoutAShellToContinueGoesOn) {
  PtySession session;
  startWithMouse(session);
  session.send("x");
  ASSERT_TRUE(waitForStatus(session, "log cleared"));
  session.signal(SIGTSTP);
  session.send("a");
  EXPECT_TRUE(waitForLog(session, "61 ")) << session.screenText();
  EXPECT_TRUE(session.running());
  EXPECT_TRUE(session.alternateScreen());
  EXPECT_TRUE(session.mouseReporting());
  EXPECT_EQ(session.rowText(1), "probe: keys");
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
  }
}

// Flow control stays off (Ctrl-Q and Ctrl-S are keys, as Ctrl-X, the
// print abort); the terminal's keys for interrupt and quit end the program
// as they end every program, the terminal handed back first.
TEST(TerminalExit, InterruptAndQuitKeysEndTheProgram) {
  const struct {
    const char* key;
    int signo;
  } cases[] = {{"\x03", SIGINT}, {"\x1c", SIGQUIT}};
  for (const auto& [key, signo] : cases) {
    SCOPED_TRACE(strsignal(signo));
    PtySession session;
    startWithoutCore(session);
    session.send("\x11\x13\x18");
    ASSERT_TRUE(waitForLog(session, "6d 11 13 18 "));
    session.send(key);
    EXPECT_EQ(session.waitExit(), 128 + signo);
    EXPECT_EQ(session.killedBy(), signo);
    expectTerminalPutBack(session);
  }
}

// Ctrl-Z under a shell's job control: the program hands the terminal back
// and stops; continued in the foreground it takes the terminal over again
// and draws its screen anew.
TEST(TerminalExit, SuspendKeyStopsTheProgramUnderAShell) {
  PtySession session;
  session.start({JOB_PARENT, TERMINAL_PROBE, "keys"});
  ASSERT_TRUE(waitForStatus(session, "ready"));
  session.send("m");
  ASSERT_TRUE(session.waitUntil([&] { return session.mouseReporting(); }));
  session.send("\x1a");
  ASSERT_TRUE(session.waitForText("[stopped]")) << session.screenText();
  expectTerminalPutBack(session);
  session.send("\n");  // fg
  ASSERT_TRUE(session.waitUntil([&] {
    return session.alternateScreen() && session.mouseReporting() &&
           session.rowText(1) == "probe: keys" && session.rowText(2) == "mouse on";
  })) << session.screenText();
  EXPECT_FALSE(session.modes().c_lflag & (ECHO | ICANON));
  session.send("a");
  EXPECT_TRUE(waitForLog(session, "6d 61 "));
  // The terminal's keys still act; the shell reports the interrupt as 130.
  session.send("\x03");
  EXPECT_EQ(session.waitExit(), 130);
  expectTerminalPutBack(session);
}

TEST(TerminalStartUp, RefusesTerminalsItCannotUse) {
  const std::string setTerm = "; set TERM to your terminal's type (xterm-256color fits most)";
  const struct {
    const char* term;  // nothing: TERM unset
    bool stdinNotTerminal;
    std::string message;
  } cases[] = {
      {"dumb", false, "doxview: TERM is \"dumb\", which cannot place the cursor" + setTerm},
      {"", false, "doxview: TERM is empty" + setTerm},
      {nullptr, false, "doxview: TERM is not set" + setTerm},
      {"xterm-256color", true, "doxview: standard input is not a terminal"},
  };
  for (const auto& [term, stdinNotTerminal, message] : cases) {
    SCOPED_TRACE(message);
    PtySession session;
    const PtySession::Options options = PtySession::Options::refusal(term, stdinNotTerminal);
    startProbe(session, "keys", options);
    EXPECT_EQ(session.waitExit(), 255);
    EXPECT_EQ(session.written(), message + std::string("\r\n"));
    EXPECT_TRUE(session.modes().c_lflag & ECHO);
  }
}

// The refusal stays on the terminal when the output goes elsewhere.
TEST(TerminalStartUp, RefusesStandardOutputThatIsNoTerminal) {
  const std::string file = ::testing::TempDir() + "probe_output";
  PtySession session;
  session.start({"/bin/sh", "-c", std::string(TERMINAL_PROBE) + " keys > " + file});
  EXPECT_EQ(session.waitExit(), 255);
  std::ifstream output(file);
  std::stringstream text;
  text << output.rdbuf();
  EXPECT_EQ(text.str(), "");
  EXPECT_EQ(session.written(), "doxview: standard output is not a terminal\r\n");
}

}  // namespace

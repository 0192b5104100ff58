// A terminal that stopped taking output (its reader stalled, as over a
// frozen ssh link) and then a request to end, or a crash: once the terminal
// drains, what it shows last is the shell's terminal as it was, not the
// program's screen with the mouse reporting into the shell.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include "pty_session.h"

namespace {

using namespace std::chrono_literals;

TEST(StalledTerminal, EndAfterTheQueueFilledLeavesTheTerminalAsFound) {
  for (int signo : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV}) {
    SCOPED_TRACE(strsignal(signo));
    PtySession session;
    session.start({"/bin/sh", "-c", std::string("ulimit -c 0 && exec '") + DOXVIEW_PROGRAM + "'"});
    ASSERT_TRUE(session.waitForText("Use our own viewer")) << session.screenText();
    session.send("\r");
    ASSERT_TRUE(session.waitUntil([&] { return session.mouseReporting(); }));
    // Each key draws a whole page; none of it is read, and the keys stay
    // well inside what the terminal's input queue holds.
    std::string keys;
    for (int page = 0; page < 300; ++page) keys += "\x1b[6~\x1b[5~";
    session.send(keys);
    ASSERT_TRUE(session.waitHeldInWrite()) << "the terminal never filled";
    session.signal(signo);
    const auto asked = std::chrono::steady_clock::now();
    while (session.running() && std::chrono::steady_clock::now() - asked < 5s)
      std::this_thread::sleep_for(10ms);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 3s);
    ASSERT_EQ(session.waitExit(), 128 + signo);
    const termios modes = session.modes(), found = session.modesAtStart();
    EXPECT_EQ(modes.c_lflag, found.c_lflag);
    EXPECT_EQ(modes.c_iflag, found.c_iflag);
    EXPECT_EQ(modes.c_oflag, found.c_oflag);
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_FALSE(session.mouseReporting());
    EXPECT_TRUE(session.cursor().visible);
  }
}

}  // namespace

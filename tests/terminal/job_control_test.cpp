// The reader as a job of an interactive shell: stopped with Ctrl-Z, then
// ended with kill or continued with bg and fg. A job continued in the
// background leaves the terminal to the shell; killed, it goes at once
// without a byte; brought back with fg, it draws its screen anew.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "pty_session.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// bash without any start-up file, in a directory of its own, where no core
// file lands.
class JobControl : public testing::Test {
 protected:
  void SetUp() override {
    PtySession::Options options;
    options.env["HOME"] = directory.string();
    options.env["PS1"] = "$ ";
    options.env["HISTFILE"] = "";
    session.start({"/bin/bash", "--norc", "--noprofile", "-i"}, options);
    type("cd '" + directory.string() + "' && ulimit -c 0 && PS1='sh> '");
    ASSERT_TRUE(session.waitForText("sh> ")) << session.screenText();
  }
  void TearDown() override { session.hangUp(); }

  void type(const std::string& line) { session.send(line + "\r"); }

  // The reader started as a job and stopped with Ctrl-Z; its process id.
  // Each step waits for what it needs, however long a busy machine takes:
  // the reader's screen, then the stop as the kernel has it, the terminal
  // the shell's again and the shell's word of it read, so that what the
  // shell writes from here on comes after all the stop wrote.
  pid_t startAndStop() {
    type(std::string("'") + DOXVIEW_PROGRAM + "'");
    EXPECT_TRUE(session.waitForText("Use our own viewer", jobWait)) << session.screenText();
    const pid_t pid = session.foregroundGroup();  // a job leads a group of its own
    const std::size_t before = session.written().size();
    session.send("\x1a");
    EXPECT_TRUE(session.waitUntil(
        [&] {
          return processState(pid) == 'T' && session.foregroundGroup() != pid &&
                 session.written().find("Stopped", before) != std::string::npos;
        },
        jobWait))
        << session.screenText();
    EXPECT_FALSE(session.alternateScreen());
    return pid;
  }

  // Ended and reaped, or an ended child the shell has yet to collect.
  static bool gone(pid_t pid) {
    const char state = processState(pid);
    return state == '\0' || state == 'Z';
  }

  // Far beyond what any step takes; a wait ends as soon as its step is done.
  static constexpr std::chrono::seconds jobWait{60};

  ScratchDirectory scratch{"jobs"};
  const fs::path& directory = scratch.path();
  PtySession session;
};

// What the shell writes after a command: its own lines, its prompt and the
// bracketed-paste mode its line editor turns on and off; no other sequence.
std::string withoutTheShellsModes(std::string bytes) {
  for (const char* mode : {"\x1b[?2004h", "\x1b[?2004l"})
    for (std::size_t at; (at = bytes.find(mode)) != std::string::npos;)
      bytes.erase(at, std::strlen(mode));
  return bytes;
}

// bash continues a stopped job after TERM and HUP; the others wait in the
// stopped job until something continues it, here in the background.
TEST_F(JobControl, KillOfTheStoppedReaderEndsItWithoutAByte) {
  for (const char* kill : {"kill -s TERM %1", "kill -s HUP %1", "kill -s INT %1; kill -s CONT %1",
                           "kill -s QUIT %1; bg"}) {
    SCOPED_TRACE(kill);
    const pid_t pid = startAndStop();
    ASSERT_GT(pid, 0);
    const std::size_t before = session.written().size();
    type(kill);
    // A reader that waited to be brought back would never go.
    EXPECT_TRUE(session.waitUntil([&] { return gone(pid); }, jobWait)) << session.screenText();
    type("echo after-$?");
    ASSERT_TRUE(session.waitForText("after-0", jobWait)) << session.screenText();
    const std::string after = withoutTheShellsModes(session.written().substr(before));
    EXPECT_EQ(after.find('\x1b'), std::string::npos) << after;
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_FALSE(session.mouseReporting());
    EXPECT_TRUE(session.cursor().visible);
    type("clear");
    ASSERT_TRUE(session.waitUntil([&] { return session.rowText(2).empty(); }));
  }
}

TEST_F(JobControl, ReaderContinuedInTheBackgroundWaitsForTheForeground) {
  startAndStop();
  const std::size_t before = session.written().size();
  type("bg");
  // Still running, in the background, with the shell's terminal untouched.
  type("sleep 0.5; jobs");
  ASSERT_TRUE(session.waitForText("Running")) << session.screenText();
  const std::string after = withoutTheShellsModes(session.written().substr(before));
  EXPECT_EQ(after.find('\x1b'), std::string::npos) << after;
  EXPECT_FALSE(session.alternateScreen());

  type("fg");
  ASSERT_TRUE(session.waitUntil([&] {
    return session.alternateScreen() &&
           session.screenText().find("Use our own viewer") != std::string::npos;
  })) << session.screenText();
  EXPECT_FALSE(session.modes().c_lflag & (ECHO | ICANON));
  session.send("\r");
  ASSERT_TRUE(session.waitForText("% Read")) << session.screenText();
  EXPECT_TRUE(session.mouseReporting());
  session.send("\x1b");
  ASSERT_TRUE(
      session.waitUntil([&] { return session.screenText().find("% Read") == std::string::npos; }));
  session.send("q");
  ASSERT_TRUE(session.waitForText("Thanks for choosing")) << session.screenText();
  type("echo status-$?");
  ASSERT_TRUE(session.waitForText("status-0")) << session.screenText();
  EXPECT_FALSE(session.alternateScreen());
  EXPECT_FALSE(session.mouseReporting());
}

}  // namespace

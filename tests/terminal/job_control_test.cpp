// The reader as a job of an interactive shell: stopped with Ctrl-Z, then
// ended with kill or continued with bg and fg. A job continued in the
// background leaves the terminal to the shell; killed, it goes at once
// without a byte; brought back with fg, it draws its screen anew.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "pty_session.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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
  pid_t startAndStop() {
    type(std::string("'") + DOXVIEW_PROGRAM + "'");
    EXPECT_TRUE(session.waitForText("Use our own viewer")) << session.screenText();
    session.send("\x1a");
    EXPECT_TRUE(session.waitForText("Stopped")) << session.screenText();
    EXPECT_FALSE(session.alternateScreen());
    fs::remove(directory / "pid");
    type("jobs -p > pid");
    EXPECT_TRUE(session.waitUntil([&] {
      std::error_code missing;
      return fs::file_size(directory / "pid", missing) > 0 && !missing;
    }));
    pid_t pid = 0;
    std::ifstream(directory / "pid") >> pid;
    return pid;
  }

  // Ended and reaped, or an ended child the shell has yet to collect.
  bool gone(pid_t pid) const {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    for (int at = 0; at < 3 && stat >> field; ++at) {
    }
    return !stat || field == "Z";
  }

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
    ASSERT_TRUE(session.waitForText("sh> ")) << session.screenText();
    const std::size_t before = session.written().size();
    type(kill);
    const auto asked = std::chrono::steady_clock::now();
    while (!gone(pid) && std::chrono::steady_clock::now() - asked < 5s)
      std::this_thread::sleep_for(10ms);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s) << session.screenText();
    type("echo after-$?");
    ASSERT_TRUE(session.waitForText("after-0")) << session.screenText();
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
  ASSERT_TRUE(session.waitForText("sh> ")) << session.screenText();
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

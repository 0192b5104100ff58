// Printing through a real print spooler, a private one, whose capture queue
// keeps every job's bytes.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "console/posix/spooler_printer.h"
#include "console/printer.h"
#include "printing/private_spooler.h"
#include "support/scripted_run.h"
#include "support/watching_console.h"
#include "viewer/printing.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The reader gives up on a silent spooler after two seconds; this leaves
// room for a slow machine.
constexpr auto answersWithin = 6s;

const std::vector<std::string> manual = {
    "QUICK GUIDE",        "\xC9\xCD\xCD\xCD\xBB", "",
    "Press F2 to print.", "\xB0\xB1\xB2\xDB",     "\x04\x1B\x0C\x7F\xFF end",
};

std::string printed(const std::vector<std::string>& lines, std::size_t count) {
  std::string bytes = "\r";
  for (std::size_t i = 0; i < count; ++i) bytes += lines[i] + "\n\r";
  return bytes + "\f";
}

PrivateSpooler* spooler = nullptr;
PrivateSpooler::Start started = PrivateSpooler::Start::failed;
std::string whyNot;

// A child of the reader's still running or ended and never reaped: any
// child of this process but the spooler itself.
bool childLeftBehind() {
  std::ifstream children("/proc/self/task/" + std::to_string(getpid()) + "/children");
  if (!children) {  // a system without the list: only an ended child shows
    int status = 0;
    return waitpid(-1, &status, WNOHANG) > 0;
  }
  for (pid_t child; children >> child;)
    if (child != spooler->pid()) return true;
  return false;
}

class SpoolerPrintingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    spooler = new PrivateSpooler;
    started = spooler->start(whyNot);
  }
  static void TearDownTestSuite() {
    delete spooler;
    spooler = nullptr;
  }

  void SetUp() override {
    if (started == PrivateSpooler::Start::unavailable) GTEST_SKIP() << whyNot;
    ASSERT_EQ(started, PrivateSpooler::Start::running) << whyNot;
    path_ = getenv("PATH") ? getenv("PATH") : "";
    begin(manual);
  }
  void TearDown() override {
    if (started != PrivateSpooler::Start::running) return;
    kill(spooler->pid(), SIGCONT);
    restoreEnvironment();
  }

  // A fresh program over `lines` with the spooler as its printer, and a
  // clean spooler.
  void begin(const std::vector<std::string>& lines) {
    restoreEnvironment();
    spooler->reset();
    console = WatchingConsole{};
    freshProgram(console);
    printerAttach(spoolerPrinter());
    useDocument(lines);
    for (int cell = 0; cell < visibleCells; ++cell)
      videoCells.put(cell, static_cast<std::uint8_t>('a' + cell % 26), 0x1E);
    before = videoCells;
  }

  void restoreEnvironment() {
    setenv("PATH", path_.c_str(), 1);
    setenv("CUPS_SERVER", spooler->socket().c_str(), 1);
    unsetenv("LPDEST");
    unsetenv("PRINTER");
  }

  void expectNotReadyBox() {
    ASSERT_EQ(console.delays.size(), 1u);
    const ScreenSight& box = console.delays[0];
    EXPECT_EQ(box.milliseconds, 1500u);
    EXPECT_EQ(box.text(12, 29, 50), "  Printer not ready!  ");
    EXPECT_EQ(box.attr(29, 12), 0x70);
    EXPECT_EQ(box.attr(50, 12), 0x70);
    EXPECT_EQ(console.bells, 1);
    EXPECT_TRUE(std::equal(before.bytes, before.bytes + visibleCells * 2, videoCells.bytes));
  }

  void expectNothingSent() {
    EXPECT_EQ(spooler->jobs(), "");
    EXPECT_EQ(spooler->capturedNow(), 0u);
  }

  WatchingConsole console;
  VideoCells before;
  std::string path_;
};

struct BytesCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<int> keys;
  std::size_t linesPrinted;
};

TEST_F(SpoolerPrintingTest, TheQueueReceivesExactlyTheBytesPrinted) {
  const std::vector<BytesCase> cases = {
      {"whole document", manual, {}, manual.size()},
      {"empty lines", {"", "x", "", ""}, {}, 4},
      {"ctrl-x before printing", manual, {24}, 1},
      {"extended key while printing", manual, {0, 72}, manual.size()},
  };
  for (const BytesCase& c : cases) {
    SCOPED_TRACE(c.name);
    begin(c.lines);
    for (int key : c.keys) console.key(key);

    printDocument();

    EXPECT_TRUE(console.delays.empty());
    EXPECT_EQ(spooler->captured(1), std::vector<std::string>{printed(c.lines, c.linesPrinted)});
    EXPECT_TRUE(console.scriptDone());
  }
}

TEST_F(SpoolerPrintingTest, PrintingTwiceSendsTwoWholeJobs) {
  printDocument();
  printDocument();
  EXPECT_EQ(spooler->captured(2), std::vector<std::string>(2, printed(manual, manual.size())));
}

struct NotReadyCase {
  const char* name;
  std::function<void()> arrange;
};

TEST_F(SpoolerPrintingTest, EachNotReadyStateShowsTheBoxAndSendsNothing) {
  const std::vector<NotReadyCase> cases = {
      {"no spooler answering",
       [] { setenv("CUPS_SERVER", (spooler->root() + "/nobody.sock").c_str(), 1); }},
      {"no spooler programs", [] { setenv("PATH", (spooler->root() + "/empty").c_str(), 1); }},
      {"no default destination",
       [] {
         spooler->run({"lpadmin", "-p", "gone", "-E", "-v", "capture:" + spooler->root() + "/out"});
         spooler->run({"lpadmin", "-d", "gone"});
         spooler->run({"lpadmin", "-x", "gone"});
       }},
      {"LPDEST names no queue", [] { setenv("LPDEST", "nosuch", 1); }},
      // lpstat repeats the name in its report; a name with a line end of its
      // own must not pass for the report's line of the default destination.
      {"LPDEST writes a line into the report",
       [] { setenv("LPDEST", "nosuch\"\nsystem default destination: capture\n\"", 1); }},
      {"PRINTER adds lines after an instance",
       [] {
         spooler->run({"cupsreject", "capture"});
         setenv("PRINTER", "capture/x\ncapture accepting requests", 1);
       }},
      {"PRINTER names no queue", [] { setenv("PRINTER", "nosuch", 1); }},
      {"queue rejects jobs",
       [] {
         spooler->run({"cupsreject", "capture"});
       }},
      {"queue out of paper", [] { setenv("LPDEST", "paperless", 1); }},
  };
  for (const NotReadyCase& c : cases) {
    SCOPED_TRACE(c.name);
    begin(manual);
    c.arrange();

    printDocument();

    restoreEnvironment();
    expectNotReadyBox();
    EXPECT_TRUE(console.keyTests.empty());
    expectNothingSent();
  }
}

TEST_F(SpoolerPrintingTest, APausedQueueIsReadyAndKeepsTheJobWaiting) {
  ASSERT_TRUE(spooler->run({"cupsdisable", "capture"}));
  printDocument();
  EXPECT_TRUE(console.delays.empty());
  EXPECT_NE(spooler->output({"lpstat", "-o", "capture"}).find("capture-"), std::string::npos);
  EXPECT_EQ(spooler->capturedNow(), 0u);

  ASSERT_TRUE(spooler->run({"cupsenable", "capture"}));
  EXPECT_EQ(spooler->captured(1), std::vector<std::string>{printed(manual, manual.size())});
}

TEST_F(SpoolerPrintingTest, ASpoolerThatDoesNotAnswerCountsAsNotReady) {
  ASSERT_EQ(kill(spooler->pid(), SIGSTOP), 0);
  const Clock::time_point start = Clock::now();
  printDocument();
  const auto took = Clock::now() - start;
  kill(spooler->pid(), SIGCONT);

  EXPECT_LT(took, answersWithin);
  expectNotReadyBox();
  EXPECT_TRUE(console.keyTests.empty());
  EXPECT_FALSE(childLeftBehind());
}

// A reader started by a program that ignores the end of its children still
// learns how the spooler's programs ended.
TEST_F(SpoolerPrintingTest, PrintsWhenChildEndsAreIgnored) {
  signal(SIGCHLD, SIG_IGN);
  printDocument();
  signal(SIGCHLD, SIG_DFL);
  EXPECT_TRUE(console.delays.empty());
  EXPECT_EQ(spooler->captured(1), std::vector<std::string>{printed(manual, manual.size())});
}

// What the job file being written holds now, found among this process's
// open files by the name it had.
std::string jobSoFar() {
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = fs::read_symlink(entry.path(), error).string();
    if (error || target.find("/doxview-job-") == std::string::npos) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return "no job file";
}

TEST_F(SpoolerPrintingTest, EachLineHasLeftTheReaderBeforeItsKeyTest) {
  std::vector<std::string> seen;
  console.atKeyTest = [&] { seen.push_back(jobSoFar()); };
  printDocument();
  std::vector<std::string> expected;
  std::string bytes = "\r";
  for (const std::string& line : manual) expected.push_back(bytes += line + "\n\r");
  EXPECT_EQ(seen, expected);
}

// The spooler's own lp, and then a stall, a failure or a flood of its own:
// the job is the spooler's once lp has reported its request id.
TEST_F(SpoolerPrintingTest, AJobWithARequestIdIsTakenWhateverLpDoesAfter) {
  const std::string realLp = spooler->output({"sh", "-c", "command -v lp"});
  ASSERT_FALSE(realLp.empty());
  const fs::path wrapped = spooler->root() + "/wrapped";
  fs::create_directories(wrapped);
  for (const char* after : {"exec sleep 30", "exit 1", "head -c 3000000 /dev/zero", "exec yes"}) {
    SCOPED_TRACE(after);
    begin(manual);
    std::ofstream(wrapped / "lp") << "#!/bin/sh\n"
                                  << realLp.substr(0, realLp.find('\n')) << " \"$@\"\n"
                                  << after << "\n";
    fs::permissions(wrapped / "lp", fs::perms::owner_all);
    setenv("PATH", (wrapped.string() + ":" + path_).c_str(), 1);

    printDocument();

    EXPECT_TRUE(console.delays.empty());
    EXPECT_EQ(console.bells, 0);
    EXPECT_EQ(spooler->captured(1), std::vector<std::string>{printed(manual, manual.size())});
    EXPECT_FALSE(childLeftBehind());
  }
}

struct LostJobCase {
  const char* name;
  std::function<void()> whilePrinting;
};

// The spooler was ready, then refuses or loses the job: the box follows
// once the print panel has gone.
TEST_F(SpoolerPrintingTest, AJobRefusedOrLostIsReportedAfterThePanel) {
  const std::vector<LostJobCase> cases = {
      {"queue stops accepting",
       [] {
         spooler->run({"cupsreject", "capture"});
       }},
      {"spooler stops answering", [] { kill(spooler->pid(), SIGSTOP); }},
  };
  for (const LostJobCase& c : cases) {
    SCOPED_TRACE(c.name);
    begin(manual);
    bool acted = false;
    console.atKeyTest = [&] {
      if (!acted) c.whilePrinting();
      acted = true;
    };
    const Clock::time_point start = Clock::now();
    printDocument();
    const auto took = Clock::now() - start;
    kill(spooler->pid(), SIGCONT);

    EXPECT_LT(took, answersWithin);
    EXPECT_EQ(console.keyTests.size(), manual.size());
    expectNotReadyBox();
    const ScreenSight& box = console.delays.at(0);
    EXPECT_EQ(box.text(12, 21, 28), rowText(12, 21, 28));
    EXPECT_EQ(box.text(11, 52, 59), rowText(11, 52, 59));
    EXPECT_FALSE(childLeftBehind());
    EXPECT_EQ(spooler->capturedNow(), 0u);
  }
}

}  // namespace

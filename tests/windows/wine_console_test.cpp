// The Windows reader in Wine's own console window, as a user has it there:
// the window on a display of its own (Xvfb), keys, the wheel and motion of
// the mouse, and window sizes given by xdotool, the cells and attributes
// read back from the reader's console (console_cells.exe), the reader run
// and its end noted by console_launcher.exe, which keeps the window open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string windowsPath(const fs::path& path) {
  std::string text = "Z:" + fs::absolute(path).string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

std::string output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      text.append(buffer, got);
    pclose(pipe);
  }
  return text;
}

// What the console window shows: each row's text (UTF-8) and attributes.
struct ConsoleScreen {
  int columns = 0, rows = 0;
  std::vector<std::string> text;
  std::vector<std::vector<int>> attributes;

  std::string row(int number) const {  // 1-based; trailing blanks dropped
    if (number < 1 || number > static_cast<int>(text.size())) return "";
    std::string line = text[number - 1];
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
  }
  int attribute(int column, int row) const { return attributes.at(row - 1).at(column - 1); }
};

ConsoleScreen parseScreen(const std::string& read) {
  ConsoleScreen screen;
  std::istringstream lines(read);
  std::string line;
  if (!std::getline(lines, line) ||
      std::sscanf(line.c_str(), "%dx%d", &screen.columns, &screen.rows) != 2)
    return {};
  while (std::getline(lines, line)) {
    const std::size_t bar = line.rfind('|');
    if (bar == std::string::npos) return {};
    screen.text.push_back(line.substr(0, bar));
    std::vector<int> attributes;
    for (std::size_t at = bar + 1; at + 1 < line.size(); at += 2)
      attributes.push_back(std::stoi(line.substr(at, 2), nullptr, 16));
    screen.attributes.push_back(attributes);
  }
  return static_cast<int>(screen.text.size()) == screen.rows ? screen : ConsoleScreen{};
}

// A process of the test's own, in a group of its own, ended with its group.
class Started {
 public:
  Started() = default;
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;
  ~Started() { end(); }

  // Runs argv with extra environment; `displayPipe`, when given, becomes
  // the child's descriptor 3.
  void start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             int displayPipe = -1) {
    pid_ = fork();
    if (pid_ != 0) return;
    setsid();
    if (displayPipe >= 0) dup2(displayPipe, 3);
    for (const std::string& setting : env) putenv(const_cast<char*>(setting.c_str()));
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  void end() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// Wine starts a program with a console of its own in a process group of its
// own: every process whose command line names the test's directory is
// ended with its group.
void endProcessesNaming(const std::string& text) {
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // Read through a stream: one that ended meanwhile fails the read, which
    // its buffer alone would throw.
    std::ifstream in(entry.path() / "cmdline", std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    const std::string command = read.str();
    if (command.find(text) == std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    const pid_t group = getpgid(pid);
    if (group > 0 && group != getpgrp()) kill(-group, SIGKILL);
  }
}

class WineConsole : public testing::Test {
 protected:
  void SetUp() override {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    display_.start(
        {XVFB_PROGRAM, "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {},
        pipe[1]);
    close(pipe[1]);
    pollfd ready{pipe[0], POLLIN, 0};
    std::string number;
    char c;
    while (poll(&ready, 1, 10000) == 1 && read(pipe[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipe[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb gave no display";
    displayName_ = ":" + number;

    console_.start({WINECONSOLE_PROGRAM, windowsPath(CONSOLE_LAUNCHER), windowsPath(status_),
                    windowsPath(WINDOWS_READER)},
                   {"DISPLAY=" + displayName_});
    window_ = output("DISPLAY=" + displayName_ +
                     " timeout 60 " XDOTOOL_PROGRAM " search --sync --name console_launcher");
    window_ = window_.substr(0, window_.find('\n'));
    ASSERT_FALSE(window_.empty()) << "no console window";
    ASSERT_TRUE(waitFor([&] { return readerId() > 0; })) << "the reader did not start";
    ASSERT_TRUE(waitForScreen([](const ConsoleScreen& s) {
      return s.row(19).find("Create ASCII DoX") != std::string::npos;
    })) << shown_;
  }
  void TearDown() override {
    endProcessesNaming(directory_.path().filename().string());
    console_.end();
    // The prefix's server and desktop go with the display they were opened on.
    std::system(WINESERVER_PROGRAM " -k && " WINESERVER_PROGRAM " -w");
    display_.end();
  }

  bool waitFor(const std::function<bool()>& done, std::chrono::seconds timeout = 30s) {
    for (const auto end = Clock::now() + timeout; Clock::now() < end;
         std::this_thread::sleep_for(100ms))
      if (done()) return true;
    return false;
  }

  std::string statusLine(const std::string& word) {
    std::ifstream in(status_);
    for (std::string line; std::getline(in, line);)
      if (line.starts_with(word + " ")) return line.substr(word.size() + 1);
    return "";
  }
  long readerId() {
    const std::string id = statusLine("pid");
    return id.empty() ? 0 : std::stol(id);
  }

  ConsoleScreen screen() {
    shown_ = output(WINE_PROGRAM " " + quoted(CONSOLE_CELLS) + " " + std::to_string(readerId()) +
                    " 2>/dev/null");
    return parseScreen(shown_);
  }
  bool waitForScreen(const std::function<bool(const ConsoleScreen&)>& shows) {
    return waitFor([&] { return shows(screen()); });
  }
  // The action, then again every two seconds, until the screen shows what
  // it should, for at most half a minute.
  bool repeatedUntil(const std::function<void()>& action,
                     const std::function<bool(const ConsoleScreen&)>& shows) {
    for (const auto end = Clock::now() + 30s; Clock::now() < end;) {
      action();
      if (waitFor([&] { return shows(screen()); }, 2s)) return true;
    }
    return false;
  }

  void xdotool(const std::string& arguments) {
    std::system(("DISPLAY=" + displayName_ + " " XDOTOOL_PROGRAM " " + arguments).c_str());
  }
  // There is no window manager: the window is focused first.
  void keys(const std::string& names) {
    xdotool("windowfocus --sync " + window_);
    xdotool("key --window " + window_ + " " + names);
  }
  void resize(int columns, int rows) {  // in cells of Wine's 8x16 font
    xdotool("windowsize " + window_ + " " + std::to_string(columns * 8) + " " +
            std::to_string(rows * 16));
  }

  void openViewer() {
    keys("Return");
    ASSERT_TRUE(waitForScreen([](const ConsoleScreen& s) {
      return s.row(2).find("% Read") != std::string::npos;
    })) << shown_;
  }

  ScratchDirectory directory_{"wine-console"};
  fs::path status_ = directory_.path() / "status";
  Started display_, console_;
  std::string displayName_, window_, shown_;
};

// The start screen's colours come through as the PC's attribute bytes: the
// bar bright white on blue, the other label light red on black (a blank
// cell's foreground is not kept, as it shows nowhere).
TEST_F(WineConsole, ShowsTheStartScreenInThePcsAttributes) {
  const ConsoleScreen shown = screen();
  EXPECT_EQ(shown.columns, 80);
  EXPECT_EQ(shown.rows, 25);
  for (int column = 28; column <= 49; ++column) {
    EXPECT_EQ(shown.attribute(column, 18), 0x1F) << column;
    const bool letter = shown.text[18][column - 1] != ' ';
    EXPECT_EQ(shown.attribute(column, 19) & (letter ? 0xFF : 0xF0), letter ? 0x0C : 0x00) << column;
  }
}

// The wheel scrolls a line at a time and back; so does the mouse moved down
// and up the window. Wine's console window may let the first pointer events
// of a fresh display go by, so each step is made again until the screen
// answers; going back, one step more than needed stays at the first page.
TEST_F(WineConsole, WheelAndMotionScrollTheViewer) {
  openViewer();
  const std::string first = screen().row(4);
  ASSERT_NE(first, "") << shown_;
  const auto moved = [&](const ConsoleScreen& s) { return s.row(4) != first; };
  const auto back = [&](const ConsoleScreen& s) { return s.row(4) == first; };
  xdotool("mousemove --window " + window_ + " 320 200");
  EXPECT_TRUE(repeatedUntil([&] { xdotool("click 5"); }, moved)) << shown_;
  EXPECT_TRUE(repeatedUntil([&] { xdotool("click 4"); }, back)) << shown_;
  EXPECT_TRUE(repeatedUntil(
      [&] {
        xdotool("mousemove --window " + window_ + " 320 100");
        xdotool("mousemove --window " + window_ + " 320 360");
      },
      moved))
      << shown_;
  // Near the top of the window, and each time higher, so that every step is
  // a move up.
  int row = 50;
  EXPECT_TRUE(repeatedUntil(
      [&] {
        xdotool("mousemove --window " + window_ + " 320 " +
                std::to_string(row = std::max(row - 10, 0)));
      },
      back))
      << shown_;
}

// Too small a window shows the notice in the console's words, with the size
// the console reports (a window shorter than its buffer may take columns for
// a scroll bar); 80x24 shows the 24 rows in use, the start screen's blank
// bottom one left out; 80x25 all of them.
TEST_F(WineConsole, ResizeShowsTheNoticeThen24RowsThenTheWholeScreen) {
  resize(72, 20);
  EXPECT_TRUE(waitForScreen([](const ConsoleScreen& s) {
    return s.columns < 80 && s.rows < 24 &&
           s.row(1) == "Please make the console window at least 80x24 (it is " +
                           std::to_string(s.columns) + "x" + std::to_string(s.rows) + ")";
  })) << shown_;
  resize(80, 24);
  EXPECT_TRUE(waitForScreen([](const ConsoleScreen& s) {
    return s.rows == 24 && s.row(19).find("Create ASCII DoX") != std::string::npos;
  })) << shown_;
  resize(80, 25);
  EXPECT_TRUE(waitForScreen([](const ConsoleScreen& s) {
    return s.rows == 25 && s.row(19).find("Create ASCII DoX") != std::string::npos;
  })) << shown_;
}

// Ctrl-C in the window ends the reader as Windows ends a program on it.
TEST_F(WineConsole, CtrlCEndsTheReaderWithTheSystemsStatus) {
  openViewer();
  keys("ctrl+c");
  EXPECT_TRUE(waitFor([&] { return !statusLine("exit").empty(); })) << shown_;
  EXPECT_EQ(statusLine("exit"), "3221225786");  // 0xC000013A
}

}  // namespace

// Runs a program in a pseudo-terminal and reads its screen the way a user
// would see it, through a terminal emulator (libvterm): every cell with its
// character and colours, the cursor, the raw bytes the program wrote, how it
// ended and the terminal modes it left behind.
//
//   PtySession session;
//   session.start({doxviewPath}, {.columns = 80, .rows = 25});
//   ASSERT_TRUE(session.waitForText("Thanks"));      // pumps output until seen
//   session.send("\x1b[B");                            // Down, as xterm sends it
//   ASSERT_TRUE(session.waitUntil([&] { return session.cell(1, 4).ch == U'A'; }));
//   EXPECT_EQ(session.waitExit(), 0);
//   EXPECT_TRUE(session.modes().c_lflag & ECHO);
//
// Positions are 1-based (column, row), as on the program's own screen. Every
// wait takes a timeout and returns false when it runs out, so a test fails
// instead of hanging; the timeouts are generous and never part of what a
// test checks. The destructor kills a program that is still running.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

// A colour as the emulator holds it: the terminal's default, an index into
// the 256-colour palette (0-15 the ANSI colours), or RGB.
struct PtyColour {
  enum Kind { defaultColour, indexed, rgb } kind = defaultColour;
  int index = 0;
  int red = 0, green = 0, blue = 0;

  bool isIndex(int wanted) const { return kind == indexed && index == wanted; }
};

struct PtyCell {
  char32_t ch = U' ';  // a blank cell reads as a space
  PtyColour fg, bg;
  bool bold = false, blink = false, reverse = false, underline = false;
};

struct PtyCursor {
  int column, row;  // 1-based
  bool visible;
};

class PtySession {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds defaultTimeout{10000};

  struct Options {
    int columns = 80, rows = 25;
    // Set over the test's own environment. TERM defaults to xterm-256color,
    // LC_ALL to C.UTF-8; LINES, COLUMNS, ESCDELAY and the multiplexers' STY and
    // TMUX are removed unless given.
    std::map<std::string, std::string> env;
    std::vector<std::string> unsetEnv;  // also removed
    bool stdinNotTerminal = false;      // standard input from /dev/null
    std::vector<int> ignoredSignals;    // ignored in the program from its start

    // The start of the refusals' cases: TERM as given (unset for nothing),
    // standard input a terminal or not.
    static Options refusal(const char* term, bool stdinNotTerminal) {
      Options options;
      if (term != nullptr)
        options.env["TERM"] = term;
      else
        options.unsetEnv = {"TERM"};
      options.stdinNotTerminal = stdinNotTerminal;
      return options;
    }
  };

  PtySession();
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Starts argv[0] (a path) with its arguments; fails the test on error.
  void start(const std::vector<std::string>& argv, const Options& options);
  void start(const std::vector<std::string>& argv) { start(argv, Options{}); }

  // Input, as a terminal sends typed keys: raw bytes.
  void send(std::string_view bytes);
  // A new window size, as when the user drags the window (SIGWINCH follows).
  void resize(int columns, int rows);
  void signal(int signo);
  // Sends `bytes` and `signo` so that the program has both at once, however
  // the machine schedules it: held (traced) until the bytes are in its input
  // queue, it is let go with the signal pending as the system call it is in
  // returns, so its wait for input finds the bytes and no look for news
  // between the two can have seen the signal first. False if the program
  // could not be held.
  bool sendWithSignal(std::string_view bytes, int signo);
  // Closes the terminal's side, as when the window is closed or ssh drops.
  void hangUp();

  // Reads the program's output until `done` holds; false on timeout.
  bool waitUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds timeout = defaultTimeout);
  bool waitForText(std::string_view utf8, std::chrono::milliseconds timeout = defaultTimeout);
  // Waits, reading nothing, until the program is held in a write that the
  // terminal has no room for, as when the user's side has stopped reading.
  bool waitHeldInWrite(std::chrono::milliseconds timeout = defaultTimeout);
  // Waits, reading nothing, until the program sleeps waiting for input: in
  // a read, or a poll.
  bool waitAsleepForInput(std::chrono::milliseconds timeout = defaultTimeout);
  // Whether the program's descriptor `fd` is open without blocking.
  bool nonBlocking(int fd) const;
  // Waits until the program stops (SIGSTOP, SIGTSTP) without ending.
  bool waitStopped(std::chrono::milliseconds timeout = defaultTimeout);
  // Waits for the end and reads all the output: the exit status, or 128 + the
  // signal that killed it (`killedBy()` tells which); -1 on timeout.
  int waitExit(std::chrono::milliseconds timeout = defaultTimeout);
  bool running();
  int killedBy() const { return killedBy_; }
  // The process group the terminal has in the foreground: under a shell,
  // the job it runs (whose leader's process id it is), or the shell's own.
  pid_t foregroundGroup() const;

  // The screen now.
  PtyCell cell(int column, int row) const;
  std::string rowText(int row) const;  // UTF-8, trailing blanks dropped
  std::string screenText() const;      // every row, each ending "\n"
  PtyCursor cursor() const;
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  bool alternateScreen() const { return altScreen_; }
  bool mouseReporting() const { return mouseMode_ != 0; }
  int bells() const { return bells_; }
  // The lines that scrolled off the top of the normal screen, oldest first.
  const std::vector<std::string>& scrolledOff() const { return scrolledOff_; }

  // Everything the program wrote, as bytes.
  const std::string& written() const { return written_; }
  // When the emulator had taken in the last of it: the moment the screen
  // showed what it shows now, apart from the time spent looking at it.
  Clock::time_point lastFed() const { return lastFed_; }
  // The terminal's modes now (also after the program ended), and as they
  // were before the program started.
  termios modes() const;
  const termios& modesAtStart() const { return startModes_; }
  // Sets the modes from outside, as a shell does when a job it ran stops.
  void setModes(const termios& modes);

 private:
  bool pump(Clock::time_point until);  // reads what arrives before `until`; false if nothing
  void feed(const char* bytes, std::size_t count);
  bool reap(int options);
  void noteEnd(int status);
  bool nextTraceStop(int& status);
  bool waitInputQueued(std::size_t count);

  friend struct PtySessionEvents;

  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int master_ = -1, slave_ = -1;
  pid_t pid_ = -1;
  int columns_ = 80, rows_ = 25;
  bool cursorVisible_ = true, altScreen_ = false;
  int mouseMode_ = 0, bells_ = 0;
  int status_ = -1, killedBy_ = 0;
  bool ended_ = false;
  std::string written_;
  Clock::time_point lastFed_;
  std::string unfinished_;  // the start of a UTF-8 character the last read cut off
  std::vector<std::string> scrolledOff_;
  termios startModes_{};
};

std::string utf8Of(char32_t ch);

// The fields of /proc/PID/stat after the command's name (which may itself
// hold spaces and parentheses), from the state on; empty once the process
// is gone.
std::string statFields(pid_t pid);

// A process's state as the kernel has it ('T' stopped, 'Z' ended and not
// yet collected by its parent), or '\0' once it is gone.
char processState(pid_t pid);

#include "pty_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

// The default test comes first because libvterm marks a default colour with a flag on top of an
// ordinary indexed or RGB value. Tested later, a default would pass for a chosen colour.
PtyColour colourOf(const VTermColor& colour, bool foreground) {
  PtyColour result;
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
    return result;
  if (VTERM_COLOR_IS_INDEXED(&colour)) {
    result.kind = PtyColour::indexed;
    result.index = colour.indexed.idx;
  } else {
    result.kind = PtyColour::rgb;
    result.red = colour.rgb.red;
    result.green = colour.rgb.green;
    result.blue = colour.rgb.blue;
  }
  return result;
}

// Later steps win: inherited values, removals, fixed defaults, the caller's values, the caller's
// removals. So LINES set in options.env survives the erase above it, while a name in both env and
// unsetEnv ends up absent.
std::vector<std::string> environmentFor(const PtySession::Options& options) {
  std::map<std::string, std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const auto equals = text.find('=');
    // Splits at the first equals sign only, so "A=b=c" gives name "A" and value "b=c".
    if (equals != std::string::npos) env[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const char* name : {"LINES", "COLUMNS", "ESCDELAY", "STY", "TMUX"}) env.erase(name);
  env["TERM"] = "xterm-256color";
  env["LC_ALL"] = "C.UTF-8";
  for (const auto& [name, value] : options.env) env[name] = value;
  for (const std::string& name : options.unsetEnv) env.erase(name);
  std::vector<std::string> result;
  for (const auto& [name, value] : env) result.push_back(name + "=" + value);
  return result;
}

// Runs in the forked child and must never return into the test's code. 127 is the status shells
// use for a command that could not be run.
[[noreturn]] void runChild(int slave, const std::vector<std::string>& argv,
                           const std::vector<std::string>& env,
                           const PtySession::Options& options) {
  // Starts a new session with the slave as controlling terminal and as standard input, output and
  // error. The redirection of standard input below has to follow it, or it would be overwritten.
  if (login_tty(slave) != 0) _exit(127);
  if (options.stdinNotTerminal) {
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    close(null);
  }
  // The signal mask and ignored signals outlive execve, so whatever the test process had set is
  // cleared before the requested signals are ignored.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int signo = 1; signo < NSIG; ++signo) std::signal(signo, SIG_DFL);
  for (int signo : options.ignoredSignals) std::signal(signo, SIG_IGN);
  // These arrays only point into argv and env, which stay alive until execve replaces the process.
  // execve needs the closing null pointer in both.
  std::vector<char*> args, envp;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  execve(args[0], args.data(), envp.data());
  _exit(127);
}

}  // namespace

struct PtySessionEvents {
  static int setTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* session = static_cast<PtySession*>(user);
    switch (prop) {
      case VTERM_PROP_CURSORVISIBLE: session->cursorVisible_ = value->boolean; break;
      case VTERM_PROP_ALTSCREEN: session->altScreen_ = value->boolean; break;
      case VTERM_PROP_MOUSE: session->mouseMode_ = value->number; break;
      default: break;
    }
    return 1;
  }
  static int bell(void* user) {
    ++static_cast<PtySession*>(user)->bells_;
    return 1;
  }
  static int pushLine(int columns, const VTermScreenCell* cells, void* user) {
    std::string line;
    for (int column = 0; column < columns; ++column)
      line += utf8Of(cells[column].chars[0] == 0 ? U' ' : cells[column].chars[0]);
    line.erase(line.find_last_not_of(' ') + 1);
    static_cast<PtySession*>(user)->scrolledOff_.push_back(line);
    return 1;
  }
  // The emulator's answers to the program's questions go back as input.
  static void output(const char* bytes, std::size_t count, void* user) {
    auto* session = static_cast<PtySession*>(user);
    if (session->master_ >= 0) [[maybe_unused]]
      auto sent = write(session->master_, bytes, count);
  }
};

namespace {
const VTermScreenCallbacks screenCallbacks = {nullptr,
                                              nullptr,
                                              nullptr,
                                              PtySessionEvents::setTermProp,
                                              PtySessionEvents::bell,
                                              nullptr,
                                              PtySessionEvents::pushLine,
                                              nullptr};
}  // namespace

// Example: U+2580 takes the three-byte branch and becomes E2 96 80, from its top 4, middle 6 and
// low 6 bits.
std::string utf8Of(char32_t ch) {
  std::string text;
  if (ch < 0x80) {
    text += static_cast<char>(ch);
  } else if (ch < 0x800) {
    text += static_cast<char>(0xC0 | ch >> 6);
    text += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    text += static_cast<char>(0xE0 | ch >> 12);
    text += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | ch >> 18);
    text += static_cast<char>(0x80 | (ch >> 12 & 0x3F));
    text += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (ch & 0x3F));
  }
  return text;
}

// Read through the stream, not its buffer: a process reaped between the
// opening and the reading fails the read, which the buffer throws (out of a
// destructor, an abort) and the stream only notes.
std::string statFields(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text, '\0');
  const std::size_t close = text.rfind(')');
  return close == std::string::npos ? "" : text.substr(close + 1);
}

namespace {

// The session of process `pid` (the fourth field after the command's name
// in /proc/PID/stat), or 0 once it is gone.
long sessionOf(pid_t pid) {
  std::istringstream fields(statFields(pid));
  std::string state;
  long parent = 0, group = 0, session = 0;
  return fields >> state >> parent >> group >> session ? session : 0;
}

// Every process of the session `leader` led. Once the leader is reaped its
// number may be given again, and a new session with that number (another
// test's, started meanwhile) cannot be told from this one: then none is
// killed, and the run names any process left.
void killSession(pid_t leader, bool leaderReaped) {
  if (leaderReaped && sessionOf(leader) == leader) return;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto pid = static_cast<pid_t>(std::stol(name));
    if (sessionOf(pid) == leader) kill(pid, SIGKILL);
  }
}

}  // namespace

char processState(pid_t pid) {
  std::istringstream fields(statFields(pid));
  char state = '\0';
  fields >> state;
  return state;
}

PtySession::PtySession() = default;

// What the program left running on its terminal (a shell's jobs, each in
// a group of its own, a command after the reader) goes with the session,
// before the leader is reaped where it is not yet, so that its number
// still names this session alone.
PtySession::~PtySession() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    killSession(pid_, false);
    waitpid(pid_, nullptr, 0);
  } else if (pid_ > 0) {
    killSession(pid_, true);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  if (vterm_ != nullptr) vterm_free(vterm_);
}

void PtySession::start(const std::vector<std::string>& argv, const Options& options) {
  ASSERT_EQ(pid_, -1) << "one program per session";
  columns_ = options.columns;
  rows_ = options.rows;
  vterm_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, PtySessionEvents::output, this);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_set_callbacks(screen_, &screenCallbacks, this);
  vterm_screen_reset(screen_, 1);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
  // Taken before the fork, so the program cannot have changed the modes yet.
  tcgetattr(slave_, &startModes_);
  // If the program inherited the master, closing it in hangUp would not hang up the terminal.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  const std::vector<std::string> env = environmentFor(options);
  pid_ = fork();
  ASSERT_GE(pid_, 0);
  if (pid_ == 0) runChild(slave_, argv, env, options);
  // The session keeps its own hold on the terminal, so its modes can still be
  // read when the program has ended and no output is lost at the end.
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
}

void PtySession::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take only part of the bytes, so the rest is tried again; on an error the remainder
    // is dropped silently.
    const ssize_t sent = write(master_, bytes.data(), bytes.size());
    if (sent <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

void PtySession::resize(int columns, int rows) {
  // rowText and screenText loop up to these sizes, so they must change together with the
  // emulator's.
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vterm_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtySession::signal(int signo) { kill(pid_, signo); }

// Held by an interruption, the program stops at the end of the system call
// it is in; a wait for input the hold cut short is taken up again when it
// goes on, and with the bytes queued by then it returns at once. The
// signal sent at that return comes before the program can look at the
// input, so whatever it does next, it does with both.
bool PtySession::sendWithSignal(std::string_view bytes, int signo) {
  if (ptrace(PTRACE_SEIZE, pid_, nullptr, PTRACE_O_TRACESYSGOOD) != 0) return false;
  int status = 0;
  bool held = ptrace(PTRACE_INTERRUPT, pid_, nullptr, nullptr) == 0 && nextTraceStop(status);
  // A signal that came first goes on to the program; the hold follows it.
  while (held && status >> 16 != PTRACE_EVENT_STOP)
    held = ptrace(PTRACE_CONT, pid_, nullptr, WSTOPSIG(status)) == 0 && nextTraceStop(status);
  send(bytes);
  held = held && waitInputQueued(bytes.size());
  long handedOn = 0;
  while (held) {
    held = ptrace(PTRACE_SYSCALL, pid_, nullptr, handedOn) == 0 && nextTraceStop(status);
    handedOn = 0;
    if (!held) break;
    if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
      __ptrace_syscall_info info{};
      if (ptrace(PTRACE_GET_SYSCALL_INFO, pid_, sizeof info, &info) > 0 &&
          info.op == PTRACE_SYSCALL_INFO_EXIT)
        break;
    } else if (status >> 16 == 0) {
      handedOn = WSTOPSIG(status);
    }
  }
  if (held) kill(pid_, signo);
  if (!ended_) ptrace(PTRACE_DETACH, pid_, nullptr, nullptr);
  return held;
}

// The traced program's next stop; false once it has ended, or when it
// does not stop in time (as in a system call that waits for something
// other than the bytes), which fails the test instead of hanging it.
bool PtySession::nextTraceStop(int& status) {
  const auto until = Clock::now() + defaultTimeout;
  for (;;) {
    const pid_t result = waitpid(pid_, &status, __WALL | WNOHANG);
    if (result == pid_) break;
    if (result < 0 || Clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (WIFSTOPPED(status)) return true;
  noteEnd(status);
  return false;
}

// The terminal has taken in `count` bytes for the program to read.
bool PtySession::waitInputQueued(std::size_t count) {
  const auto until = Clock::now() + defaultTimeout;
  for (;;) {
    int queued = 0;
    if (ioctl(slave_, FIONREAD, &queued) != 0) return false;
    if (static_cast<std::size_t>(queued) >= count) return true;
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void PtySession::hangUp() {
  close(master_);
  // The -1 makes pump, the output callback and the destructor skip the closed descriptor.
  master_ = -1;
  close(slave_);
  slave_ = -1;
}

namespace {

// The length of `bytes` without a UTF-8 character cut off at its end.
std::size_t wholeUtf8Length(std::string_view bytes) {
  // Three bytes back is enough, as a cut-off character has at most three of its four. Example:
  // "A", E2, 96 finds E2 at back 2; it needs 3 bytes, so the length returned is 1.
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? bytes.size() - back : bytes.size();
  }
  return bytes.size();
}

}  // namespace

// The emulator shows a character whose UTF-8 bytes come in two writes as
// U+FFFD, so the bytes of one that a read cut off wait for the next read.
void PtySession::feed(const char* bytes, std::size_t count) {
  // The raw log gets every byte at once, so it can run up to three bytes ahead of the screen.
  written_.append(bytes, count);
  unfinished_.append(bytes, count);
  const std::size_t whole = wholeUtf8Length(unfinished_);
  vterm_input_write(vterm_, unfinished_.data(), whole);
  unfinished_.erase(0, whole);
  lastFed_ = Clock::now();
}

// False covers a timeout, a closed terminal and a read error alike.
bool PtySession::pump(Clock::time_point until) {
  if (master_ < 0) return false;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
  pollfd wait{master_, POLLIN, 0};
  // Clamped at 0 because a negative timeout would make poll wait without end.
  if (poll(&wait, 1, static_cast<int>(std::max<long>(0, left.count()))) <= 0) return false;
  char bytes[8192];
  const ssize_t count = read(master_, bytes, sizeof bytes);
  if (count <= 0) return false;
  feed(bytes, static_cast<std::size_t>(count));
  return true;
}

bool PtySession::reap(int options) {
  if (ended_) return true;
  int status = 0;
  const pid_t result = waitpid(pid_, &status, options);
  if (result != pid_) return false;
  if (WIFSTOPPED(status)) return false;
  noteEnd(status);
  return true;
}

void PtySession::noteEnd(int status) {
  ended_ = true;
  if (WIFEXITED(status)) {
    status_ = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    killedBy_ = WTERMSIG(status);
    status_ = 128 + killedBy_;
  }
}

bool PtySession::running() { return pid_ > 0 && !reap(WNOHANG); }

pid_t PtySession::foregroundGroup() const {
  pid_t group = -1;
  return ioctl(master_, TIOCGPGRP, &group) == 0 ? group : -1;
}

bool PtySession::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto until = Clock::now() + timeout;
  for (;;) {
    // Tested before the deadline, so even a zero timeout checks the condition once.
    if (done()) return true;
    if (Clock::now() >= until) return false;
    // A short look at a time, so that a condition that needs no output (the
    // program's end, a stop) is seen promptly too.
    pump(std::min(until, Clock::now() + std::chrono::milliseconds(20)));
  }
}

bool PtySession::waitForText(std::string_view utf8, std::chrono::milliseconds timeout) {
  // Rows are joined with line ends, so a text that wraps onto the next row is not found.
  return waitUntil([&] { return screenText().find(utf8) != std::string::npos; }, timeout);
}

// The system call a process is in, as /proc gives it, is read without
// reading the terminal: the write asleep in it can only wait for room.
namespace {

bool asleepIn(pid_t pid, std::initializer_list<long> syscalls, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;  // none while the process runs ("running")
    if (call >> number && std::find(syscalls.begin(), syscalls.end(), number) != syscalls.end() &&
        processState(pid) == 'S')
      return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

bool PtySession::waitHeldInWrite(std::chrono::milliseconds timeout) {
  return asleepIn(pid_, {SYS_write}, timeout);
}

bool PtySession::waitAsleepForInput(std::chrono::milliseconds timeout) {
#ifdef SYS_poll
  return asleepIn(pid_, {SYS_read, SYS_poll, SYS_ppoll}, timeout);
#else
  return asleepIn(pid_, {SYS_read, SYS_ppoll}, timeout);
#endif
}

bool PtySession::nonBlocking(int fd) const {
  std::ifstream info("/proc/" + std::to_string(pid_) + "/fdinfo/" + std::to_string(fd));
  for (std::string field; info >> field;) {
    if (field != "flags:") continue;
    unsigned flags = 0;
    info >> std::oct >> flags;
    return (flags & O_NONBLOCK) != 0;
  }
  ADD_FAILURE() << "no flags for descriptor " << fd;
  return false;
}

bool PtySession::waitStopped(std::chrono::milliseconds timeout) {
  return waitUntil(
      [&] {
        int status = 0;
        // WUNTRACED makes waitpid report stops, and each stop is reported once: a second call
        // waits for a new one.
        return waitpid(pid_, &status, WNOHANG | WUNTRACED) == pid_ && WIFSTOPPED(status);
      },
      timeout);
}

int PtySession::waitExit(std::chrono::milliseconds timeout) {
  if (!waitUntil([&] { return reap(WNOHANG); }, timeout)) return -1;
  // What the program wrote last may still be on its way through the
  // terminal; read until the line has been quiet for a while.
  while (pump(Clock::now() + std::chrono::milliseconds(200))) {
  }
  return status_;
}

PtyCell PtySession::cell(int column, int row) const {
  VTermScreenCell raw{};
  // VTermPos is zero-based with the row first, so cell(5, 2) reads {1, 4}.
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &raw);
  PtyCell result;
  result.ch = raw.chars[0] == 0 ? U' ' : raw.chars[0];
  result.fg = colourOf(raw.fg, true);
  result.bg = colourOf(raw.bg, false);
  result.bold = raw.attrs.bold;
  result.blink = raw.attrs.blink;
  result.reverse = raw.attrs.reverse;
  result.underline = raw.attrs.underline != 0;
  return result;
}

std::string PtySession::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) text += utf8Of(cell(column, row).ch);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string PtySession::screenText() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) text += rowText(row) + "\n";
  return text;
}

PtyCursor PtySession::cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return {position.col + 1, position.row + 1, cursorVisible_};
}

void PtySession::setModes(const termios& modes) {
  // TCSANOW applies the modes at once, without waiting for pending output or discarding typed
  // input.
  tcsetattr(slave_ >= 0 ? slave_ : master_, TCSANOW, &modes);
}

termios PtySession::modes() const {
  termios modes{};
  tcgetattr(slave_ >= 0 ? slave_ : master_, &modes);
  return modes;
}

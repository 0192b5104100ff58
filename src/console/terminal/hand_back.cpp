#include "console/terminal/hand_back.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

namespace {

constexpr long boundMs = 250;

// The terminal opened a second time, never blocking: a handler's write then
// cannot hang on a full terminal, and the shell's own description of the
// terminal keeps its modes.
int terminalFd = -1;
termios modes{};
char bytes[512];
std::size_t byteCount = 0;
volatile std::sig_atomic_t prepared = 0;
volatile std::sig_atomic_t held = 1;

long nowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

bool inForeground() {
  const pid_t holder = tcgetpgrp(STDIN_FILENO);
  return holder < 0 || holder == getpgrp();
}

void prepareHandBack(const termios& shellModes, std::string_view text) {
  // A handler must never see the copy half made.
  sigset_t all, before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  if (terminalFd < 0) {
    if (const char* name = ttyname(STDOUT_FILENO))
      terminalFd = open(name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  }
  modes = shellModes;
  byteCount = std::min(text.size(), sizeof bytes);
  std::memcpy(bytes, text.data(), byteCount);
  prepared = 1;
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

bool terminalTakesOutput() {
  if (terminalFd < 0) return false;
  pollfd room{terminalFd, POLLOUT, 0};
  return poll(&room, 1, 0) == 1 && (room.revents & POLLOUT) != 0;
}

void terminalHeld(bool isHeld) { held = isHeld ? 1 : 0; }

void handBackInHaste() {
  if (prepared == 0 || held == 0 || !inForeground()) return;
  const int savedErrno = errno;
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  // A terminal that takes nothing holds a queue full of the program's last
  // frames, behind which the bytes that undo its modes would wait for ever:
  // the queue goes, so that those bytes are the next the terminal shows.
  if (terminalFd >= 0 && !terminalTakesOutput()) tcflush(terminalFd, TCOFLUSH);
  const long giveUp = nowMs() + boundMs;
  std::size_t done = 0;
  while (terminalFd >= 0 && done < byteCount) {
    const ssize_t written = write(terminalFd, bytes + done, byteCount - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno != EAGAIN && errno != EINTR) break;
    const long left = giveUp - nowMs();
    if (left <= 0) break;
    pollfd room{terminalFd, POLLOUT, 0};
    poll(&room, 1, static_cast<int>(left));
  }
  errno = savedErrno;
}

#include "console/terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

volatile std::sig_atomic_t resizedFlag = 0;
volatile std::sig_atomic_t stopFlag = 0;
volatile std::sig_atomic_t continuedFlag = 0;
volatile std::sig_atomic_t endingSignal = 0;
int wakePipe[2] = {-1, -1};

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

void noteSignal(int signo) {
  const int savedErrno = errno;
  switch (signo) {
    case SIGWINCH: resizedFlag = 1; break;
    case SIGTSTP: stopFlag = 1; break;
    case SIGCONT: continuedFlag = 1; break;
    default:
      if (endingSignal == 0) endingSignal = signo;
  }
  const char note = 1;
  [[maybe_unused]] const ssize_t written = write(wakePipe[1], &note, 1);
  errno = savedErrno;
}

void catchSignal(int signo) {
  struct sigaction action{};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // output to the terminal goes on; the input wait wakes anyway
  sigaction(signo, &action, nullptr);
}

bool ignoredAtStart(int signo) {
  struct sigaction current{};
  sigaction(signo, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

// A flag is cleared only after it was seen set, so a signal that lands
// between the look and the clearing is merged with the one seen, never lost.
bool takeFlag(volatile std::sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

void installSignalHandlers() {
  if (wakePipe[0] < 0 && pipe(wakePipe) == 0) {
    for (int end : wakePipe) {
      fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
      fcntl(end, F_SETFD, FD_CLOEXEC);
    }
  }
  for (int signo : endingSignals)
    if (!ignoredAtStart(signo)) catchSignal(signo);
  catchSignal(SIGWINCH);
  if (!ignoredAtStart(SIGTSTP)) catchSignal(SIGTSTP);
  catchSignal(SIGCONT);
}

int signalWakeDescriptor() { return wakePipe[0]; }

PendingSignals takePendingSignals() {
  char drain[64];
  while (read(wakePipe[0], drain, sizeof drain) > 0) {
  }
  PendingSignals pending;
  pending.resized = takeFlag(resizedFlag);
  pending.stop = takeFlag(stopFlag);
  pending.continued = takeFlag(continuedFlag);
  pending.ending = endingSignal;
  return pending;
}

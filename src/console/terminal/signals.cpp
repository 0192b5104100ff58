#include "console/terminal/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "console/terminal/hand_back.h"

namespace {

volatile std::sig_atomic_t resizedFlag = 0;
volatile std::sig_atomic_t stopFlag = 0;
volatile std::sig_atomic_t continuedFlag = 0;
volatile std::sig_atomic_t endingSignal = 0;
// Set after any of the above, so that the many looks for news between two
// keys cost no system call when nothing came.
volatile std::sig_atomic_t anyNews = 0;
int wakePipe[2] = {-1, -1};
volatile std::sig_atomic_t wokenReads = -1;  // the descriptor wakeReadsOn named
sigset_t caught;

// The signals whose default action ends the program, as requests to end:
// the console ends the program orderly at its next step.
constexpr int endingSignals[] = {SIGTERM,   SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE, SIGALRM,
                                 SIGVTALRM, SIGPROF, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ};
// And as crashes, after which nothing of the program can be trusted.
constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
struct sigaction beforeCrash[NSIG];  // the handling each crash signal had (a sanitizer's)

// An orderly end that has not ended the program within this time, while
// the terminal takes no output, is held up by the terminal: the end is then
// made in haste, so that the program ends within a second of the request.
// Held up by anything else (a file being made safe on disk, a spooler
// program that has its own deadline), the end is given its time, so that
// it leaves nothing half done behind.
constexpr long graceMs = 500;
timer_t graceTimer;
bool graceTimerMade = false;

// The stack a crash handler runs on: a crash by running out of stack
// leaves none to run on.
alignas(16) char crashStack[64 * 1024];

void startGrace() {
  if (!graceTimerMade) return;
  itimerspec once{};
  once.it_value.tv_nsec = graceMs * 1000000;
  timer_settime(graceTimer, 0, &once, nullptr);
}

void readsBlock(int fd, bool block) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, block ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

void noteSignal(int signo) {
  const int savedErrno = errno;
  switch (signo) {
    case SIGWINCH: resizedFlag = 1; break;
    case SIGTSTP: stopFlag = 1; break;
    case SIGCONT: continuedFlag = 1; break;
    default:
      if (endingSignal == 0) {
        endingSignal = signo;
        startGrace();
      }
  }
  anyNews = 1;
  if (wokenReads >= 0) readsBlock(wokenReads, false);
  const char note = 1;
  [[maybe_unused]] const ssize_t written = write(wakePipe[1], &note, 1);
  errno = savedErrno;
}

[[noreturn]] void dieBy(int signo) {
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(signo, &plain, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signo);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signo);
  _exit(128 + signo);
}

void endTookTooLong(int) {
  const int savedErrno = errno;
  if (terminalTakesOutput()) {
    startGrace();
    errno = savedErrno;
    return;
  }
  handBackInHaste();
  dieBy(endingSignal);
}

bool isFault(int signo, const siginfo_t* info) {
  return info->si_code > 0 &&
         (signo == SIGSEGV || signo == SIGBUS || signo == SIGFPE || signo == SIGILL);
}

// A fault the processor raised is left to happen again under the handling
// the signal had before (the default, or a sanitizer's report), so that the
// core dump shows the faulting instruction; any other crash signal is
// raised again with its default action.
void crashed(int signo, siginfo_t* info, void*) {
  handBackInHaste();
  if (!isFault(signo, info)) dieBy(signo);
  sigaction(signo, &beforeCrash[signo], nullptr);
}

bool ignoredAtStart(int signo) {
  struct sigaction current {};
  sigaction(signo, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

void catchSignal(int signo, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signo, &action, nullptr);
  sigaddset(&caught, signo);
}

void catchCrash(int signo) {
  struct sigaction action {};
  action.sa_sigaction = crashed;
  sigfillset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigaction(signo, &action, &beforeCrash[signo]);
  sigaddset(&caught, signo);
}

void makeGraceTimer() {
  // A signal of its own, which nothing else sends.
  const int graceSignal = SIGRTMIN;
  catchSignal(graceSignal, endTookTooLong, 0);
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = graceSignal;
  graceTimerMade = timer_create(CLOCK_MONOTONIC, &event, &graceTimer) == 0;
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
  sigemptyset(&caught);
  stack_t crashStackArea{};
  crashStackArea.ss_sp = crashStack;
  crashStackArea.ss_size = sizeof crashStack;
  sigaltstack(&crashStackArea, nullptr);
  makeGraceTimer();
  for (int signo : crashSignals)
    if (!ignoredAtStart(signo)) catchCrash(signo);
  // Without SA_RESTART: a write held up by a full terminal returns when a
  // request to end comes, instead of being taken up again for ever.
  for (int signo : endingSignals)
    if (!ignoredAtStart(signo)) catchSignal(signo, noteSignal, 0);
  // Output goes on across a change of size, a stop or a continue.
  catchSignal(SIGWINCH, noteSignal, SA_RESTART);
  if (!ignoredAtStart(SIGTSTP)) catchSignal(SIGTSTP, noteSignal, SA_RESTART);
  catchSignal(SIGCONT, noteSignal, SA_RESTART);
}

int signalWakeDescriptor() { return wakePipe[0]; }

void wakeReadsOn(int fd) { wokenReads = fd; }

// The request to end is read last: one that comes after the reads were
// made to wait again has made them return at once again, and is seen at
// the next look if not at this one.
PendingSignals takePendingSignals() {
  PendingSignals pending;
  if (anyNews != 0) {
    // Cleared before the reads wait again and the pipe is drained: a signal
    // after this point leaves its note (and its wake-up) for the next look.
    anyNews = 0;
    if (wokenReads >= 0) readsBlock(wokenReads, true);
    char drain[64];
    while (read(wakePipe[0], drain, sizeof drain) > 0) {
    }
    pending.resized = takeFlag(resizedFlag);
    pending.stop = takeFlag(stopFlag);
    pending.continued = takeFlag(continuedFlag);
  }
  pending.ending = endingSignal;
  return pending;
}

bool endingRequested() { return endingSignal != 0; }

void endBySignal(int signo) {
  if (sigismember(&caught, signo) != 1) _exit(128 + signo);
  dieBy(signo);
}

void stopByDefault(int signo) {
  struct sigaction plain {
  }, ours{};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(signo, &plain, &ours);
  sigset_t only, before;
  sigemptyset(&only);
  sigaddset(&only, signo);
  sigprocmask(SIG_UNBLOCK, &only, &before);
  raise(signo);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  sigaction(signo, &ours, nullptr);
}

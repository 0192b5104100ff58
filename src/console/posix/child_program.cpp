#include "console/posix/child_program.h"
#include "common/posix/signal_scope.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::vector<char*> pointers(const std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (const std::string& s : strings) result.push_back(const_cast<char*>(s.c_str()));
  result.push_back(nullptr);
  return result;
}

int millisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The child gets the plain signal state of a fresh program, whatever the
// terminal side of the reader has blocked or ignored.
void plainSignals(posix_spawnattr_t& attributes) {
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

void connectStreams(posix_spawn_file_actions_t& actions, int inputFd, int outputFd) {
  if (inputFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, inputFd, STDIN_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
}

bool start(pid_t& pid, const std::vector<std::string>& argv,
           const std::vector<std::string>& environment, int inputFd, int outputFd) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  connectStreams(actions, inputFd, outputFd);
  plainSignals(attributes);
  std::vector<char*> args = pointers(argv), env = pointers(environment);
  const int failed = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), env.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0;
}

// Reads until the child closes its output or the deadline passes; false
// when the output runs past a limit that makes it no report.
bool collect(int fd, Clock::time_point deadline, OutputKept kept, std::string& output) {
  char chunk[4096];
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, millisecondsLeft(deadline));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return true;
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    const std::size_t room = kept.limit - output.size();
    const std::size_t count = static_cast<std::size_t>(got);
    if (count > room && kept.past == OutputPastLimit::noReport) return false;
    output.append(chunk, std::min(count, room));
  }
}

// Waits for the child until the deadline, then kills it; reaps it either way.
void reap(pid_t pid, Clock::time_point deadline, ProgramRun& run) {
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      run.exited = WIFEXITED(status);
      if (run.exited) run.status = WEXITSTATUS(status);
      return;
    }
    if (done < 0 && errno != EINTR) return;
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  kill(pid, SIGKILL);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

ProgramRun runChildProgram(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment, int inputFd,
                           std::chrono::milliseconds deadline, OutputKept kept) {
  const Clock::time_point giveUp = Clock::now() + deadline;
  ProgramRun run;
  int output[2];
  if (argv.empty() || pipe2(output, O_CLOEXEC) != 0) return run;
  // A reader started with the end of children ignored would have its
  // children taken away by the system as they end, their exit status lost;
  // for the length of a run their ends are the reader's to collect.
  const SignalScope collecting(SIGCHLD, SIG_DFL);
  pid_t pid = 0;
  const bool started = start(pid, argv, environment, inputFd, output[1]);
  close(output[1]);
  if (started) {
    if (collect(output[0], giveUp, kept, run.output)) {
      reap(pid, giveUp, run);
    } else {
      reap(pid, Clock::now(), run);
      run = ProgramRun{};
    }
  }
  close(output[0]);
  return run;
}

std::vector<std::string> currentEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  return environment;
}

std::vector<std::string> environmentWith(std::string_view setting) {
  const std::string_view name = setting.substr(0, setting.find('=') + 1);
  std::vector<std::string> environment;
  for (std::string& entry : currentEnvironment())
    if (!entry.starts_with(name)) environment.push_back(std::move(entry));
  environment.emplace_back(setting);
  return environment;
}

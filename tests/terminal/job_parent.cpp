// A shell's job control in small, for the tests of the terminal's stop key.
// A program that the test harness starts directly leads a process group
// without a parent in its session, and the system drops the terminal's stop
// signals to such a group; under this parent, as under a shell, they arrive.
//
//   job_parent program [arguments]
//
// Starts the program as a job of its own in the foreground. When the job
// stops, takes the terminal back, writes "[stopped]" on a line and waits
// for a line typed; then puts the job in the foreground again and continues
// it, as fg does. Ends with the job's status as a shell reports it: its exit
// status, or 128 + the signal that ended it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

void toForeground(pid_t group) { tcsetpgrp(STDIN_FILENO, group); }

// Both sides put the job in its group and in the foreground, so that neither
// depends on which runs first.
[[noreturn]] void runJob(char** argv) {
  setpgid(0, 0);
  toForeground(getpid());
  signal(SIGTTOU, SIG_DFL);
  execv(argv[0], argv);
  _exit(127);
}

// The job handed the terminal back as it stopped; a typed line continues it.
void waitForFg(pid_t job) {
  toForeground(getpgrp());
  std::fputs("[stopped]\n", stdout);
  std::fflush(stdout);
  char line[256];
  if (std::fgets(line, sizeof line, stdin) == nullptr) return;
  toForeground(job);
  kill(-job, SIGCONT);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 127;
  // A shell takes the terminal back from a job while it is not itself in
  // the foreground.
  signal(SIGTTOU, SIG_IGN);
  const pid_t job = fork();
  if (job < 0) return 127;
  if (job == 0) runJob(argv + 1);
  setpgid(job, job);
  toForeground(job);
  for (;;) {
    int status = 0;
    if (waitpid(job, &status, WUNTRACED) != job) return 127;
    if (WIFSTOPPED(status)) {
      waitForFg(job);
      continue;
    }
    toForeground(getpgrp());
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  }
}

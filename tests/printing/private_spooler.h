// A print spooler of the tests' own: a cupsd running in the foreground as a
// child, with its configuration, state and socket in a directory of its own,
// never the system's. Its default queue "capture" writes each job's bytes to
// a file, so that a test sees exactly what was printed; the queue "paperless"
// reports that it is out of paper.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class PrivateSpooler {
 public:
  // Starts the scheduler and points the spooler's programs of this process
  // at it. Unavailable, with the reason, where it cannot run (not root, no
  // scheduler installed); failed when it could have run and did not.
  enum class Start { running, unavailable, failed };
  Start start(std::string& why);
  void stop();
  ~PrivateSpooler() { stop(); }

  // Back to the state every test begins with: no jobs, "capture" the
  // default destination, enabled and accepting, nothing captured, and no
  // LPDEST or PRINTER.
  void reset();

  // Runs one of the spooler's programs against it; true when it succeeded.
  bool run(const std::vector<std::string>& command);
  std::string output(const std::vector<std::string>& command);

  // The jobs the capture queue has printed, in order, once `count` of them
  // are there; fewer if they do not come within a generous time.
  std::vector<std::string> captured(std::size_t count);
  std::size_t capturedNow();
  // Every job the spooler knows, finished or not, one line each.
  std::string jobs();

  pid_t pid() const { return pid_; }
  const std::string& root() const { return root_; }
  std::string socket() const { return root_ + "/cups.sock"; }

 private:
  bool writeFiles(std::string& why);
  bool waitUntilRunning();
  bool addQueues();
  std::string logs();

  std::string root_;
  pid_t pid_ = -1;
};

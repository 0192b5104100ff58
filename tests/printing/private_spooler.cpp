/*
 * Runs a cupsd as a child under a fresh temporary directory and drives it with the spooler's own
 * command-line programs. start() checks the system, makes the directory, writes the configuration
 * and backends, sets the environment, spawns the scheduler and adds the queues, in that order,
 * since each step needs the one before. Configuration, socket and output paths all derive from
 * root_, and pid_ tells stop() whether there is a child to end. Printed jobs come back as files in
 * the out directory, which captured() polls and reset() empties.
 */
#include "printing/private_spooler.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "console/posix/child_program.h"

// Handed to posix_spawn, so the scheduler inherits the variables that start() has just set.
extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Limits each wait and each child program separately, not a whole start(). The polling loops look
// at the clock between commands, so a slow command can carry a wait past it.
constexpr auto generous = 20s;

const char* const execHelpers[] = {"/usr/lib/cups/daemon/cups-exec",
                                   "/usr/libexec/cups/daemon/cups-exec"};

// The queue's device: each job's bytes go to a file named after the job,
// renamed into place only when complete. Exit status 1, not 2, on failure:
// 2 would hold the job for authentication.
const char captureBackend[] = R"sh(#!/bin/sh
[ $# -eq 0 ] && exit 0
dir=${DEVICE_URI#capture:}
if [ $# -ge 6 ]; then cat "$6"; else cat; fi > "$dir/.job-$1" || exit 1
mv "$dir/.job-$1" "$dir/job-$(printf %06d "$1")" || exit 1
)sh";

// The plus sign adds the reason to the printer's state, and nothing takes it away again, so it
// outlasts the job even though the script ends with success. Called without arguments, a backend
// is being asked to list its devices, and this one lists none.
const char paperlessBackend[] = R"sh(#!/bin/sh
[ $# -eq 0 ] && exit 0
echo "STATE: +media-empty-error" >&2
)sh";

// The stream is a temporary, closed at the end of its statement, so the size read afterwards is
// that of the finished file. Comparing it with the text catches a short write that the stream
// would not report here.
bool writeFile(const fs::path& path, const std::string& text, fs::perms mode) {
  std::ofstream(path) << text;
  std::error_code error;
  fs::permissions(path, mode, error);
  return !error && fs::file_size(path, error) == text.size();
}

// The first helper that can be executed wins; an empty string means there is none, which start()
// checks before writeFiles() links to the result.
std::string findExecHelper() {
  for (const char* path : execHelpers)
    if (access(path, X_OK) == 0) return path;
  return {};
}

}  // namespace

// Only a failed file write returns false with a reason; the directory, mode and link calls on the
// way throw instead.
bool PrivateSpooler::writeFiles(std::string& why) {
  const std::string helper = findExecHelper();
  const fs::path root = root_;
  // The scheduler runs no program from a directory that others may write,
  // so every mode is set here rather than left to the umask.
  const fs::perms openToRead = fs::perms::owner_all | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec;
  // mkdtemp makes its directory for the owner alone, so it has to be opened before processes of
  // other users can reach anything below it.
  fs::permissions(root, openToRead);
  // Parents stand before their children: create_directories would make a missing parent by itself,
  // but the loop sets the mode only of the directories it names.
  for (const char* dir : {"conf", "state", "cache", "spool", "log", "out", "home", "bin",
                          "bin/backend", "bin/daemon", "empty"}) {
    fs::create_directories(root / dir);
    fs::permissions(root / dir, openToRead);
  }
  // ServerBin below points at this bin directory, so the scheduler looks for its helper here and
  // the link leads it to the installed one.
  fs::create_symlink(helper, root / "bin/daemon/cups-exec");
  const fs::perms rootOnly = fs::perms::owner_all;  // a root-owned 0700 backend runs as root
  // Listening on a socket path alone opens no network port.
  const std::string conf = "Listen " + socket() + R"(
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
)";
  const std::string files =
      "ServerRoot " + root_ + "/conf\nStateDir " + root_ + "/state\nCacheDir " + root_ +
      "/cache\nRequestRoot " + root_ + "/spool\nTempDir " + root_ + "/spool\nServerBin " + root_ +
      "/bin\nPrintcap " + root_ + "/printcap\nAccessLog " + root_ + "/log/access_log\nErrorLog " +
      root_ + "/log/error_log\nPageLog " + root_ + "/log/page_log\nSystemGroup root\n";
  const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write |
                             fs::perms::group_read | fs::perms::others_read;
  // A backend's file name is the scheme of the device URIs it serves: addQueues() reaches these
  // two through "capture:" and "nopaper:".
  if (!writeFile(root / "conf/cupsd.conf", conf, readable) ||
      !writeFile(root / "conf/cups-files.conf", files, readable) ||
      !writeFile(root / "bin/backend/capture", captureBackend, rootOnly) ||
      !writeFile(root / "bin/backend/nopaper", paperlessBackend, rootOnly)) {
    why = "cannot write the spooler's files under " + root_;
    return false;
  }
  return true;
}

// The checks that give unavailable come before anything is created. A failure after mkdtemp leaves
// root_, and perhaps pid_, set for stop() to clean up.
PrivateSpooler::Start PrivateSpooler::start(std::string& why) {
  if (geteuid() != 0) {
    why = "a private spooler with its own backends needs root";
    return Start::unavailable;
  }
  if (access("/usr/sbin/cupsd", X_OK) != 0) {
    why = "cupsd is not installed";
    return Start::unavailable;
  }
  if (findExecHelper().empty()) {
    why = "the scheduler's exec helper is not installed";
    return Start::unavailable;
  }
  // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char dir[] = "/tmp/doxview-spooler-XXXXXX";
  if (!mkdtemp(dir)) {
    why = "no temporary directory";
    return Start::failed;
  }
  root_ = dir;
  if (!writeFiles(why)) return Start::failed;

  setenv("CUPS_SERVER", socket().c_str(), 1);
  setenv("CUPS_SERVERROOT", (root_ + "/conf").c_str(), 1);  // no client.conf, no lpoptions
  setenv("HOME", (root_ + "/home").c_str(), 1);

  // Named variables, because argv keeps pointers into them until the spawn is done.
  const std::string conf = root_ + "/conf/cupsd.conf", files = root_ + "/conf/cups-files.conf";
  const char* argv[] = {"/usr/sbin/cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string log = root_ + "/log/cupsd_output";
  // File actions run in the order they are added: the log must be open as standard output before
  // standard error is made a copy of it.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // posix_spawn returns an error number, with 0 for success. After a failure the pid is not to be
  // relied on, so it goes back to -1, which stop() takes as no child.
  const int failed =
      posix_spawn(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) {
    pid_ = -1;
    why = "cupsd did not start";
    return Start::failed;
  }
  if (!waitUntilRunning() || !addQueues()) {
    why = "the private cupsd did not come up:\n" + logs();
    return Start::failed;
  }
  return Start::running;
}

// The scheduler's own words, kept before stop() removes its directory.
std::string PrivateSpooler::logs() {
  std::string text;
  for (const char* name : {"log/cupsd_output", "log/error_log"}) {
    // A log that does not exist yet adds nothing to the text.
    std::ifstream in(root_ + "/" + name);
    text += std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return text;
}

bool PrivateSpooler::waitUntilRunning() {
  const auto giveUp = std::chrono::steady_clock::now() + generous;
  while (std::chrono::steady_clock::now() < giveUp) {
    // lpstat -r succeeds either way; only its text tells.
    if (output({"lpstat", "-r"}).starts_with("scheduler is running")) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

bool PrivateSpooler::addQueues() {
  const auto giveUp = std::chrono::steady_clock::now() + generous;
  // After -p, the -E option enables the queue and lets it accept jobs; before it, the same letter
  // would ask for encryption. The URI's part after "capture:" is the directory the backend writes
  // to. The job sent to paperless can be any readable file, as it only has to make the backend
  // run.
  if (!run({"lpadmin", "-p", "capture", "-E", "-v", "capture:" + root_ + "/out"}) ||
      !run({"lpadmin", "-p", "paperless", "-E", "-v", "nopaper:/"}) ||
      !run({"lpadmin", "-d", "capture"}) ||
      !run({"lp", "-s", "-d", "paperless", "-o", "raw", root_ + "/conf/cupsd.conf"}))
    return false;
  // The paperless queue knows it is out of paper once it has tried a job.
  while (std::chrono::steady_clock::now() < giveUp) {
    if (output({"lpstat", "-l", "-p", "paperless"}).find("media-empty") != std::string::npos)
      return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// May be called again, as the destructor does after an explicit stop(): with pid_ at -1 and root_
// empty, nothing happens.
void PrivateSpooler::stop() {
  if (pid_ > 0) {
    // A test may have halted the scheduler with SIGSTOP, and a stopped process does not act on
    // SIGTERM until it is continued.
    kill(pid_, SIGCONT);
    kill(pid_, SIGTERM);
    int status = 0;
    const auto giveUp = std::chrono::steady_clock::now() + generous;
    // Zero means the child still runs; its pid, once reaped, or -1 on an error ends the loop.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > giveUp) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(10ms);
    }
    pid_ = -1;
  }
  if (!root_.empty()) {
    std::error_code ignored;
    // The overload with an error code does not report a failed removal by throwing, which matters
    // in a destructor.
    fs::remove_all(root_, ignored);
    root_.clear();
  }
}

void PrivateSpooler::reset() {
  unsetenv("LPDEST");
  unsetenv("PRINTER");
  setenv("CUPS_SERVER", socket().c_str(), 1);
  // Comes before the queue is enabled again, or jobs held by a paused queue would start to print.
  // The -x option also purges the finished jobs, which jobs() would otherwise list.
  run({"cancel", "-a", "-x"});
  run({"cupsenable", "capture"});
  run({"cupsaccept", "capture"});
  run({"lpadmin", "-d", "capture"});
  for (const fs::directory_entry& entry : fs::directory_iterator(root_ + "/out"))
    fs::remove(entry.path());
}

// LC_ALL=C keeps the programs' messages in the wording that the searches in output() results
// expect.
bool PrivateSpooler::run(const std::vector<std::string>& command) {
  const ProgramRun done = runChildProgram(command, environmentWith("LC_ALL=C"), -1, generous);
  return done.exited && done.status == 0;
}

std::string PrivateSpooler::output(const std::vector<std::string>& command) {
  return runChildProgram(command, environmentWith("LC_ALL=C"), -1, generous).output;
}

// A job still being written is named ".job-..." and fails the prefix test, so only complete files
// count.
std::size_t PrivateSpooler::capturedNow() {
  std::size_t count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(root_ + "/out"))
    if (entry.path().filename().string().starts_with("job-")) ++count;
  return count;
}

// Returns every job found, which may be more than count.
std::vector<std::string> PrivateSpooler::captured(std::size_t count) {
  const auto giveUp = std::chrono::steady_clock::now() + generous;
  while (capturedNow() < count && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(10ms);
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(root_ + "/out"))
    if (entry.path().filename().string().starts_with("job-")) files.push_back(entry.path());
  // The backend pads job numbers to six digits, so sorting by name is sorting by number:
  // job-000009 comes before job-000010.
  std::sort(files.begin(), files.end());
  std::vector<std::string> jobs;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    jobs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return jobs;
}

std::string PrivateSpooler::jobs() { return output({"lpstat", "-W", "all", "-o"}); }

#include "console/posix/spooler_printer.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>

#include "console/posix/child_program.h"
#include "console/posix/spooler_status.h"

namespace {

using std::chrono::milliseconds;

// A spooler that does not answer must not freeze the reader: the two status
// calls of a readiness test together give up within two seconds, and the
// hand-over of a job within two more.
constexpr milliseconds statusDeadline{1000};
constexpr milliseconds handOverDeadline{2000};

// Without a destination the spooler's programs print to its default one;
// raw keeps every filter away from the bytes.
const std::vector<std::string> handOverCommand = {"lp", "-o", "raw", "-t", "doxview"};
constexpr OutputKept handOverReport = {4096, OutputPastLimit::dropped};

// The destination the user chose for the spooler's programs: LPDEST, else
// PRINTER unless it holds the traditional "lp"; null when none was chosen.
const char* chosenDestination() {
  if (const char* lpdest = getenv("LPDEST")) return lpdest;
  const char* printer = getenv("PRINTER");
  return printer && std::string_view(printer) != "lp" ? printer : nullptr;
}

// No destination's name holds a control character, and the spooler's report
// repeats the chosen name: one with a line end would add lines of its own.
bool mayNameDestination(const char* chosen) {
  if (!chosen) return true;
  for (const char* c = chosen; *c; ++c)
    if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F) return false;
  return true;
}

std::uint8_t queryStatus() {
  if (!mayNameDestination(chosenDestination())) return printerTimeOut;
  const ProgramRun run =
      runChildProgram(spoolerStatusQuery, environmentWith("LC_ALL=C"), -1, statusDeadline);
  if (!run.exited || run.status != 0) return printerTimeOut;
  return spoolerStatusByte(run.output);
}

// The job's bytes wait in a file of their own that no one else can reach:
// it has no name from the moment it exists.
int createJobFile() {
  const char* dir = getenv("TMPDIR");
  std::string path = std::string(dir && *dir ? dir : "/tmp") + "/doxview-job-XXXXXX";
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd >= 0) unlink(path.c_str());
  return fd;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// lp reports the job's request id once the spooler holds the whole job.
bool reportsRequestId(std::string_view output) {
  constexpr std::string_view lineWithReport = "\nrequest id is ";
  const std::string_view report = lineWithReport.substr(1);
  return output.starts_with(report) || output.find(lineWithReport) != output.npos;
}

// An lp that stalls, fails or goes on talking after its request id has
// handed the job over all the same: told that it was lost, the user would
// print it twice. Its report comes first; what follows is read and dropped.
bool handOver(int fd) {
  if (lseek(fd, 0, SEEK_SET) != 0) return false;
  const ProgramRun run = runChildProgram(handOverCommand, environmentWith("LC_ALL=C"), fd,
                                         handOverDeadline, handOverReport);
  return (run.exited && run.status == 0) || reportsRequestId(run.output);
}

class SpoolerPrinter : public PrinterDevice {
 public:
  std::uint8_t readStatus() override { return queryStatus(); }
  // A spooler has no port to reset; initialising asks it afresh.
  std::uint8_t initialise() override { return queryStatus(); }

  void write(std::string_view bytes) override {
    if (!inJob_) {
      inJob_ = true;
      file_ = createJobFile();
      lost_ = file_ < 0;
    }
    if (!lost_ && !writeAll(file_, bytes)) lost_ = true;
  }

  bool endJob() override {
    if (!inJob_) return true;
    const bool taken = !lost_ && handOver(file_);
    if (file_ >= 0) close(file_);
    inJob_ = false;
    file_ = -1;
    return taken;
  }

 private:
  bool inJob_ = false;
  bool lost_ = false;  // a byte of the job could not be kept
  int file_ = -1;
};

}  // namespace

PrinterDevice& spoolerPrinter() {
  static SpoolerPrinter spooler;
  return spooler;
}

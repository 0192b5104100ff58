/*
 * Reads a process's text files under /proc and picks numbers out of them by position or by label.
 */
#include "process_stats.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string procFile(pid_t pid, const std::string& name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Takes the first pid listed for the main thread; an empty list leaves -1.
pid_t onlyChild() {
  const std::string self = std::to_string(getpid());
  std::istringstream children(procFile(getpid(), "task/" + self + "/children"));
  pid_t child = -1;
  children >> child;
  return child;
}

CpuUsed cpuUsed(pid_t pid) {
  // The command name in parentheses may hold blanks; the fields follow it.
  const std::string stat = procFile(pid, "stat");
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string skipped;
  // The stream starts at field 3, so this drops fields 3 to 13 and leaves utime, field 14, next.
  for (int field = 3; field < 14; ++field) fields >> skipped;
  std::uint64_t utime = 0, stime = 0;
  fields >> utime >> stime;
  std::uint64_t runningNs = 0;
  std::istringstream(procFile(pid, "schedstat")) >> runningNs;
  // Multiplies before the integer division to keep the precision: 7 ticks at 100 a second give 70
  // ms.
  return {(utime + stime) * 1000 / static_cast<std::uint64_t>(sysconf(_SC_CLK_TCK)), runningNs};
}

std::uint64_t writeCalls(pid_t pid) {
  std::istringstream io(procFile(pid, "io"));
  for (std::string line; std::getline(io, line);)
    if (line.starts_with("syscw:")) return std::stoull(line.substr(6));
  return 0;
}

// The number is read after the six characters of the label; without such a line the result is -1.
long peakResidentKiB(pid_t pid) {
  std::istringstream status(procFile(pid, "status"));
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  return -1;
}

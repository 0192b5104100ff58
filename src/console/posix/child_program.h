// Runs one of the system's helper programs as a child: found on the PATH,
// started without a shell from a fixed argument list, and never waited for
// past a deadline.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// More than a report of the system's programs ever holds: a child that
// writes more is stopped there, before it takes the reader's memory.
constexpr std::size_t childOutputLimit = 1 << 20;

// What becomes of a child's output past the limit: the run is no report (a
// report never runs that long), or the rest is read and dropped (a program
// whose first lines say what it did, whatever it writes after them).
enum class OutputPastLimit { noReport, dropped };

struct OutputKept {
  std::size_t limit = childOutputLimit;
  OutputPastLimit past = OutputPastLimit::noReport;
};

struct ProgramRun {
  bool exited = false;  // ended by itself before the deadline
  int status = -1;      // its exit status when it exited
  std::string output;   // what it wrote on its standard output
};

// Runs `argv` with `environment` (NAME=value entries), its standard input
// read from `inputFd` (or empty for -1) and its errors thrown away. A child
// still running at the deadline is killed; either way it has been reaped
// when this returns. A program that cannot be started reports not exited,
// and so does one that writes more than `kept.limit` bytes where that makes
// no report: it is killed at once, and what it wrote is not kept.
ProgramRun runChildProgram(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment, int inputFd,
                           std::chrono::milliseconds deadline, OutputKept kept = {});

// The program's own environment, with `setting` (NAME=value) in place of
// any value NAME had.
std::vector<std::string> environmentWith(std::string_view setting);
std::vector<std::string> currentEnvironment();

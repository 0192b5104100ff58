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

struct ProgramRun {
  bool exited = false;  // ended by itself before the deadline
  int status = -1;      // its exit status when it exited
  std::string output;   // what it wrote on its standard output
};

// Runs `argv` with `environment` (NAME=value entries), its standard input
// read from `inputFd` (or empty for -1) and its errors thrown away. A child
// still running at the deadline is killed; either way it has been reaped
// when this returns. A program that cannot be started reports not exited,
// and so does one that writes more than `childOutputLimit` bytes: it is
// killed at once, and what it wrote is no report, so none is kept.
ProgramRun runChildProgram(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment, int inputFd,
                           std::chrono::milliseconds deadline);

// The program's own environment, with `setting` (NAME=value) in place of
// any value NAME had.
std::vector<std::string> environmentWith(std::string_view setting);
std::vector<std::string> currentEnvironment();

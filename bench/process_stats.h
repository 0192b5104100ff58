// What the kernel knows about a program the benchmark runs: which process it
// is, the processor time it has used, the writes it has made and its peak
// resident memory.
#pragma once

#include <sys/types.h>

#include <cstdint>

// The one child process of the benchmark (the program in the terminal).
pid_t onlyChild();

struct CpuUsed {
  std::uint64_t ticksMs;    // utime + stime, in the kernel's clock ticks, as milliseconds
  std::uint64_t runningNs;  // time on a processor as the scheduler counts it
};
CpuUsed cpuUsed(pid_t pid);

// The write calls the process has made (syscw): how many pieces it has
// handed the terminal, whatever their sizes.
std::uint64_t writeCalls(pid_t pid);

// VmHWM: the most resident memory the process has had, in KiB.
long peakResidentKiB(pid_t pid);

// One reader taken through the benchmark's script in an 80x25 terminal read
// by the terminal emulator: open the document, page from the top to the
// end (with line moves in the middle), back up 40 lines, sit idle, leave.
// What it sent down the line and in how many writes, the byte floor of each
// frame, how soon each key's frame stood complete on the screen and the
// processor time the reader spent on it, the processor time it used idle and
// its peak memory.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "reader_setup.h"

// From `start` to `end` in milliseconds.
inline double msBetween(std::chrono::steady_clock::time_point start,
                        std::chrono::steady_clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// Output is over once the line has been quiet this long; every key waits
// for that.
inline constexpr auto quietTime = std::chrono::milliseconds(40);

// Each figure of one run; the per-move figures are medians of the run's
// moves, the floors those of the same moves.
struct RunFigures {
  double firstPageBytes, firstPageMs;
  double pageDownBytes, pageDownMs, lineDownBytes, lineDownMs, lineUpBytes, lineUpMs;
  double walkBytes;
  double pageDownCpuUs, lineDownCpuUs, lineUpCpuUs;  // on a processor for the move
  double pageDownFloor, lineDownFloor, lineUpFloor, walkFloor;
  double writesPerFrame, mostWritesInAFrame;  // over every move
  double idleCpuMs, idleRunningUs, idleBytes;
  double peakKiB;
  // Beside doxview's runs: the answering program's key to answer and its
  // time on a processor for a key (round_trip.h).
  double keyFloorMs, keyFloorCpuUs;
};

// `lines` is the document as the screen shows it, trailing blanks dropped.
// Ends the benchmark with the screen on the standard error when a reader
// does not show what the script expects.
RunFigures runReader(const ReaderSetup& setup, const std::vector<std::string>& lines);

// One reader taken through the benchmark's script in an 80x25 terminal read
// by the terminal emulator: open the document, page from the top to the
// end (with line moves in the middle), back up 40 lines, sit idle, leave.
// What it sent down the line and in how many writes, the byte floor of each
// frame, how soon each key's frame stood complete on the screen and the
// processor time the reader spent on it, the processor time it used idle and
// its peak memory.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

// From `start` to `end` in milliseconds.
inline double msBetween(std::chrono::steady_clock::time_point start,
                        std::chrono::steady_clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// Output is over once the line has been quiet this long; every key waits
// for that.
inline constexpr auto quietTime = std::chrono::milliseconds(40);

struct ReaderSetup {
  std::string name;
  std::vector<std::string> argv;
  std::map<std::string, std::string> env;
  std::vector<std::string> unsetEnv;
  // A start screen to pass first: the text it shows and the key that opens
  // the document. The opening is then timed from that key, else from the start.
  std::string startScreenText, openKey;
  int firstRow, rows;  // where the document's lines stand on the screen
  // The keys as the terminal sends them in the mode the reader puts it in.
  std::string lineDown, lineUp, pageDown;
  std::vector<std::string> quitKeys;  // sent one at a time, a pause between
  // A frame is complete once the page is right; a reader that ends its
  // frame with a prompt on the last row also has the cursor there.
  bool promptOnLastRow;
};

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
  // Beside doxview's runs: the answering program's key to answer (round_trip.h).
  double keyFloorMs;
};

// `lines` is the document as the screen shows it, trailing blanks dropped.
// Ends the benchmark with the screen on the standard error when a reader
// does not show what the script expects.
RunFigures runReader(const ReaderSetup& setup, const std::vector<std::string>& lines);

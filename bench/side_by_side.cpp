// doxview and less side by side on the same document in the same 80x25
// terminal, taken through the same script several times, the two programs
// in turn; prints one table of medians over the runs. Given a release file
// too (the reader as it is handed out), that is taken through the script as
// well, for its peak memory. Beside each run of doxview, a program that
// answers each key at once gives the floor of the key-to-frame and the
// processor-time figures.
//
//   doxview-bench <doxview> <less> <document.txt> [runs [release-doxview]]
//
// Each doxview given must carry the same document.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "median.h"
#include "reader_run.h"
#include "round_trip.h"

namespace {

// One row of the table: a figure of each run, or that figure divided by the
// lines a page moves; for bytes, also the byte floor of doxview's frames,
// for the time from a key and the time on a processor, the answering
// program's.
// Rows of the release file come from its runs and are left out without it.
struct Row {
  const char* figure;
  double RunFigures::*value;
  double RunFigures::*floor;
  bool perLineMoved;
  const char* format;
  bool ofReleaseFile;
};

const Row rows[] = {
    {"first page: bytes written from the start", &RunFigures::firstPageBytes, nullptr, false,
     "%.0f", false},
    {"first page: ms from the key (less: from its start)", &RunFigures::firstPageMs, nullptr, false,
     "%.1f", false},
    {"page down: bytes", &RunFigures::pageDownBytes, &RunFigures::pageDownFloor, false, "%.0f",
     false},
    {"page down: bytes per line moved", &RunFigures::pageDownBytes, &RunFigures::pageDownFloor,
     true, "%.1f", false},
    {"line down: bytes", &RunFigures::lineDownBytes, &RunFigures::lineDownFloor, false, "%.0f",
     false},
    {"line up: bytes", &RunFigures::lineUpBytes, &RunFigures::lineUpFloor, false, "%.0f", false},
    {"walk to the end by pages, back 40 lines: bytes", &RunFigures::walkBytes,
     &RunFigures::walkFloor, false, "%.0f", false},
    {"writes per frame (median of every move)", &RunFigures::writesPerFrame, nullptr, false, "%.0f",
     false},
    {"writes per frame: the most in one move", &RunFigures::mostWritesInAFrame, nullptr, false,
     "%.0f", false},
    {"page down: ms from key to complete frame", &RunFigures::pageDownMs, &RunFigures::keyFloorMs,
     false, "%.2f", false},
    {"line down: ms from key to complete frame", &RunFigures::lineDownMs, &RunFigures::keyFloorMs,
     false, "%.2f", false},
    {"line up: ms from key to complete frame", &RunFigures::lineUpMs, &RunFigures::keyFloorMs,
     false, "%.2f", false},
    {"page down: us on a processor (schedstat)", &RunFigures::pageDownCpuUs,
     &RunFigures::keyFloorCpuUs, false, "%.0f", false},
    {"line down: us on a processor (schedstat)", &RunFigures::lineDownCpuUs,
     &RunFigures::keyFloorCpuUs, false, "%.0f", false},
    {"line up: us on a processor (schedstat)", &RunFigures::lineUpCpuUs, &RunFigures::keyFloorCpuUs,
     false, "%.0f", false},
    {"idle 10 s: utime+stime ms", &RunFigures::idleCpuMs, nullptr, false, "%.0f", false},
    {"idle 10 s: us on a processor (schedstat)", &RunFigures::idleRunningUs, nullptr, false, "%.0f",
     false},
    {"idle 10 s: bytes written", &RunFigures::idleBytes, nullptr, false, "%.0f", false},
    {"peak resident memory (VmHWM): KiB", &RunFigures::peakKiB, nullptr, false, "%.0f", false},
    {"peak resident memory, release file (static, stripped): KiB", &RunFigures::peakKiB, nullptr,
     false, "%.0f", true},
};

double valueOf(double RunFigures::*value, bool perLineMoved, const RunFigures& figures,
               int pageLines) {
  return perLineMoved ? figures.*value / pageLines : figures.*value;
}

double medianOf(double RunFigures::*value, bool perLineMoved, const std::vector<RunFigures>& runs,
                int pageLines) {
  std::vector<double> values;
  for (const RunFigures& figures : runs)
    values.push_back(valueOf(value, perLineMoved, figures, pageLines));
  return median(values);
}

std::string formatted(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string ratio(double mine, double theirs) {
  if (theirs == 0) return mine == 0 ? "-" : "inf";
  return formatted("%.2f", mine / theirs);
}

double averageLength(const std::vector<std::string>& lines) {
  std::size_t characters = 0;
  for (const std::string& line : lines)
    for (unsigned char byte : line) characters += (byte & 0xC0) != 0x80;
  return lines.empty() ? 0 : static_cast<double>(characters) / static_cast<double>(lines.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], answerArgument) == 0) return answerKeys();
  if (argc < 4 || argc > 6) {
    std::fprintf(stderr,
                 "usage: doxview-bench <doxview> <less> <document.txt> [runs [release-doxview]]\n");
    return 2;
  }
  const std::vector<std::string> lines = screenLines(argv[3]);
  const int runs = argc >= 5 ? std::max(1, std::atoi(argv[4])) : 5;
  const ReaderSetup doxview = doxviewSetup(argv[1]), less = lessSetup(argv[2], argv[3]);
  const bool withReleaseFile = argc == 6;
  ReaderSetup releaseFile = doxviewSetup(withReleaseFile ? argv[5] : argv[1]);
  releaseFile.name = "doxview-release";  // its traces apart from the other build's

  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  constexpr int floorKeys = 30;

  std::vector<RunFigures> mine, theirs, released;
  for (int run = 0; run < runs; ++run) {
    std::fprintf(stderr, "%s: run %d of %d\n", argv[3], run + 1, runs);
    // Each goes first every other run, so neither always finds the machine warmer.
    if (run % 2 == 0) {
      mine.push_back(runReader(doxview, lines));
      theirs.push_back(runReader(less, lines));
    } else {
      theirs.push_back(runReader(less, lines));
      mine.push_back(runReader(doxview, lines));
    }
    const RoundTrip floor = answerRoundTrip(self, floorKeys);
    mine.back().keyFloorMs = floor.ms;
    mine.back().keyFloorCpuUs = floor.cpuUs;
    if (withReleaseFile) released.push_back(runReader(releaseFile, lines));
  }

  std::printf(
      "%s: %zu lines, %.1f characters a line; 80x25, TERM=xterm-256color, medians of %d runs\n\n",
      argv[3], lines.size(), averageLength(lines), runs);
  std::printf(
      "| figure | doxview | less | doxview/less | floor | doxview/floor |\n"
      "|---|---:|---:|---:|---:|---:|\n");
  for (const Row& row : rows) {
    if (row.ofReleaseFile && !withReleaseFile) continue;
    const double x =
        medianOf(row.value, row.perLineMoved, row.ofReleaseFile ? released : mine, doxview.rows);
    const double y = medianOf(row.value, row.perLineMoved, theirs, less.rows);
    std::string floor, overFloor;
    if (row.floor != nullptr) {
      const double z = medianOf(row.floor, row.perLineMoved, mine, doxview.rows);
      floor = formatted(row.format, z);
      overFloor = ratio(x, z);
    }
    std::printf("| %s | %s | %s | %s | %s | %s |\n", row.figure, formatted(row.format, x).c_str(),
                formatted(row.format, y).c_str(), ratio(x, y).c_str(), floor.c_str(),
                overFloor.c_str());
  }
  return 0;
}

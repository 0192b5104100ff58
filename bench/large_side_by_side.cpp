// doxview and less side by side on the benchmark's large document, 1 MiB of
// our own texts, in the same 80x25 terminal: the time to the first screen,
// to the last page, and from a search's last key to the page with the one
// hit of a word near the end, and peak memory; medians over the runs. Given
// the release file too, its peak memory.
//
//   doxview-bench-large <doxview> <less> <document.txt> <word> [runs [release-doxview]]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "large_run.h"
#include "median.h"

namespace {

struct Row {
  const char* figure;
  double LargeFigures::*value;
  bool ofReleaseFile;
};

const Row rows[] = {
    {"start to the first screen: ms (doxview: its start screen)", &LargeFigures::startMs, false},
    {"first page: ms from Enter on the start screen (less: from its start)", &LargeFigures::openMs,
     false},
    {"End: ms from the key to the last page", &LargeFigures::endMs, false},
    {"search, hit near the end: ms from the last key to the hit page", &LargeFigures::searchMs,
     false},
    {"peak resident memory (VmHWM): KiB", &LargeFigures::peakKiB, false},
    {"peak resident memory, release file (static, stripped): KiB", &LargeFigures::peakKiB, true},
};

double medianOf(double LargeFigures::*value, const std::vector<LargeFigures>& runs) {
  std::vector<double> values;
  for (const LargeFigures& figures : runs) values.push_back(figures.*value);
  return median(values);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || argc > 7) {
    std::fprintf(stderr,
                 "usage: doxview-bench-large <doxview> <less> <document.txt> <word> "
                 "[runs [release-doxview]]\n");
    return 2;
  }
  const std::vector<std::string> lines = screenLines(argv[3]);
  const std::string word = argv[4];
  std::size_t hitLine = 0;
  while (hitLine < lines.size() && lines[hitLine].find(word) == std::string::npos) ++hitLine;
  if (hitLine == lines.size()) {
    std::fprintf(stderr, "%s: no line holds %s\n", argv[3], argv[4]);
    return 1;
  }
  const int runs = argc >= 6 ? std::max(1, std::atoi(argv[5])) : 5;
  const bool withReleaseFile = argc == 7;
  const ReaderSetup doxview = doxviewSetup(argv[1], word), less = lessSetup(argv[2], argv[3], word);
  const ReaderSetup release = doxviewSetup(withReleaseFile ? argv[6] : argv[1], word);

  std::vector<LargeFigures> mine, theirs, released;
  for (int run = 0; run < runs; ++run) {
    std::fprintf(stderr, "%s: run %d of %d\n", argv[3], run + 1, runs);
    if (run % 2 == 0) {
      mine.push_back(runLarge(doxview, lines, hitLine));
      theirs.push_back(runLarge(less, lines, hitLine));
    } else {
      theirs.push_back(runLarge(less, lines, hitLine));
      mine.push_back(runLarge(doxview, lines, hitLine));
    }
    if (withReleaseFile) released.push_back(runLarge(release, lines, hitLine));
  }
  for (LargeFigures& figures : theirs) figures.openMs = figures.startMs;

  std::printf("%s: %zu lines, the word %s on line %zu; medians of %d runs\n\n", argv[3],
              lines.size(), argv[4], hitLine + 1, runs);
  std::printf("| figure | doxview | less | doxview/less |\n|---|---:|---:|---:|\n");
  for (const Row& row : rows) {
    if (row.ofReleaseFile && !withReleaseFile) continue;
    const double x = medianOf(row.value, row.ofReleaseFile ? released : mine);
    const double y = medianOf(row.value, theirs);
    std::printf("| %s | %.1f | %.1f | %.2f |\n", row.figure, x, y, y == 0 ? 0 : x / y);
  }
  return 0;
}

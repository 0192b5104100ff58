// doxview and less side by side on the same document in the same 80x25
// terminal, taken through the same script several times, the two programs
// in turn; prints one table of medians over the runs.
//
//   doxview-bench <doxview> <less> <document.txt> [runs]
//
// The doxview given must carry the same document.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "reader_run.h"

namespace {

std::vector<std::string> screenLines(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", path);
    std::exit(1);
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  return lines;
}

// The viewer's page is screen rows 4 to 25 under its status bar. The start
// screen's first choice opens the viewer; Esc leaves it for the closing
// picture, which any key ends.
ReaderSetup doxviewSetup(const std::string& program) {
  return {.name = "doxview",
          .argv = {program},
          .env = {},
          .unsetEnv = {},
          .startScreenText = "Use our own viewer",
          .openKey = "\r",
          .firstRow = 4,
          .rows = 22,
          .lineDown = "\x1b[B",
          .lineUp = "\x1b[A",
          .pageDown = "\x1b[6~",
          .quitKeys = {"\x1b", "q"},
          .promptOnLastRow = false};
}

// less switches the terminal's cursor keys to application mode, so the
// arrows arrive as SS3 sequences there. Mouse reporting on, as the viewer
// has it; no settings or history of the user's.
ReaderSetup lessSetup(const std::string& program, const std::string& document) {
  return {.name = "less",
          .argv = {program, "--mouse", document},
          .env = {{"LESSHISTFILE", "-"}},
          .unsetEnv = {"LESS", "LESSOPEN", "LESSCLOSE", "LESSKEYIN", "LESSKEY"},
          .startScreenText = "",
          .openKey = "",
          .firstRow = 1,
          .rows = 24,
          .lineDown = "\x1bOB",
          .lineUp = "\x1bOA",
          .pageDown = "\x1b[6~",
          .quitKeys = {"q"},
          .promptOnLastRow = true};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One row of the table: a figure of each run, or that figure divided by the
// lines a page moves.
struct Row {
  const char* figure;
  double RunFigures::*value;
  bool perLineMoved;
  const char* format;
};

const Row rows[] = {
    {"first page: bytes written from the start", &RunFigures::firstPageBytes, false, "%.0f"},
    {"first page: ms from the key (less: from its start)", &RunFigures::firstPageMs, false, "%.1f"},
    {"page down: bytes", &RunFigures::pageDownBytes, false, "%.0f"},
    {"page down: bytes per line moved", &RunFigures::pageDownBytes, true, "%.1f"},
    {"line down: bytes", &RunFigures::lineDownBytes, false, "%.0f"},
    {"line up: bytes", &RunFigures::lineUpBytes, false, "%.0f"},
    {"walk to the end by pages, back 40 lines: bytes", &RunFigures::walkBytes, false, "%.0f"},
    {"page down: ms from key to complete frame", &RunFigures::pageDownMs, false, "%.2f"},
    {"line down: ms from key to complete frame", &RunFigures::lineDownMs, false, "%.2f"},
    {"line up: ms from key to complete frame", &RunFigures::lineUpMs, false, "%.2f"},
    {"idle 10 s: utime+stime ms", &RunFigures::idleCpuMs, false, "%.0f"},
    {"idle 10 s: us on a processor (schedstat)", &RunFigures::idleRunningUs, false, "%.0f"},
    {"idle 10 s: bytes written", &RunFigures::idleBytes, false, "%.0f"},
    {"peak resident memory (VmHWM): KiB", &RunFigures::peakKiB, false, "%.0f"},
};

double valueOf(const Row& row, const RunFigures& figures, int pageLines) {
  return row.perLineMoved ? figures.*row.value / pageLines : figures.*row.value;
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: doxview-bench <doxview> <less> <document.txt> [runs]\n");
    return 2;
  }
  const std::vector<std::string> lines = screenLines(argv[3]);
  const int runs = argc == 5 ? std::max(1, std::atoi(argv[4])) : 5;
  const ReaderSetup doxview = doxviewSetup(argv[1]), less = lessSetup(argv[2], argv[3]);

  std::vector<RunFigures> mine, theirs;
  for (int run = 0; run < runs; ++run) {
    std::fprintf(stderr, "run %d of %d\n", run + 1, runs);
    // Each goes first every other run, so neither always finds the machine warmer.
    if (run % 2 == 0) {
      mine.push_back(runReader(doxview, lines));
      theirs.push_back(runReader(less, lines));
    } else {
      theirs.push_back(runReader(less, lines));
      mine.push_back(runReader(doxview, lines));
    }
  }

  std::printf("%zu lines, 80x25, TERM=xterm-256color, medians of %d runs\n\n", lines.size(), runs);
  std::printf("| figure | doxview | less | doxview/less |\n|---|---:|---:|---:|\n");
  for (const Row& row : rows) {
    std::vector<double> a, b;
    for (const RunFigures& f : mine) a.push_back(valueOf(row, f, doxview.rows));
    for (const RunFigures& f : theirs) b.push_back(valueOf(row, f, less.rows));
    const double x = median(a), y = median(b);
    std::printf("| %s | %s | %s | %s |\n", row.figure, formatted(row.format, x).c_str(),
                formatted(row.format, y).c_str(), ratio(x, y).c_str());
  }
  return 0;
}

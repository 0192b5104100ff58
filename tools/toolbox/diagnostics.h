// What a tool found wrong with an input file, and the report a publisher
// reads: what matters most first, every refusal at once, each at its place,
// then one hint per kind of refusal saying how to mend it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct Diagnostic {
  std::size_t line = 0;    // 1-based line (or row); 0 when the whole file is meant
  std::size_t column = 0;  // 1-based; 0 when the whole line is meant
  std::string reason;
  int kind = 0;  // the tool's own grouping, for the hint
};

// A warning of the whole file about many places: the first lines it
// concerns, and how many more there are.
struct Summary {
  std::string reason;
  std::vector<std::size_t> lines;
  std::size_t moreLines = 0;
};

struct Diagnostics {
  std::vector<Diagnostic> notices;   // warnings that explain the rest, told first of all
  std::vector<Diagnostic> refusals;  // any of these and nothing is written
  std::vector<Diagnostic> warnings;  // what the tool changed or suspects
  std::vector<Summary> summaries;    // warnings too, after the others
  bool refused() const { return !refusals.empty(); }
};

// The hint for `count` refusals of `kind`, or nothing when the kind has none.
using HintFor = std::string (*)(int kind, std::size_t count);

// The lines a report shows of each list before it only counts the rest.
constexpr std::size_t reportedAtMost = 100;
// The places one message names before it only counts the rest.
constexpr std::size_t linesNamedAtMost = 3;
// The longest line a report holds, in characters: a terminal's width or
// two, where a longer one would be read by no one.
constexpr std::size_t longestReportLine = 160;

// The notices, then the refusals of the whole file (its size before any
// fault of a line), the warnings, the summaries, the other refusals, and
// the hints, one per kind in the order each kind was first met. Each is
// `file:line:column: reason` (a warning's reason begins "warning: "); the
// diagnostics of one list that give the same reason are told once, at the
// first place, ending in ", also at 4:2, 9:1 and 3 more"; a summary ends in
// ", on lines 1, 2, 3 and 7 more". Every line ends in a line end and holds
// at most longestReportLine characters, naming the file by its own name
// alone where its path would make the line longer.
std::string diagnosticReport(const std::string& file, const Diagnostics& diagnostics, HintFor hint);

// `line` (UTF-8) cut to longestReportLine characters, ending in "...".
std::string boundedLine(const std::string& line);

// "1 line" or "12 lines".
std::string counted(std::size_t count, const std::string& one, const std::string& many);

// "1,048,576": a number a publisher reads at a glance.
std::string withThousands(std::size_t n);

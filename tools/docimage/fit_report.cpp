/*
 * Tallies the changes fitting makes and words them as one summary for each kind that occurred. The
 * kind's number is the index into both the tallies and the table of wordings, so the two must stay
 * in step with the enumeration. Lines and examples are capped as they are noted, which keeps the
 * tallies small however often a change is made.
 */
#include "docimage/fit_report.h"

#include <algorithm>

namespace {

// The examples a warning shows of what was made of what.
constexpr std::size_t examplesShown = 3;

struct KindText {
  const char* one;
  const char* many;
};

// Entries stand in the order of FitChange. A new kind needs its entry at the same place: one put
// elsewhere shifts the wordings, and a missing one leaves null pointers at the end of the table.
constexpr KindText kindTexts[fitChangeKinds] = {
    {"overstruck character folded to its letter", "overstruck characters folded to their letters"},
    {"colour or style escape removed", "colour or style escapes removed"},
    {"byte that is not UTF-8 read as Windows-1252",
     "bytes that are not UTF-8 read as Windows-1252"},
    {"decomposed letter composed", "decomposed letters composed"},
    {"combining mark dropped, its letter kept", "combining marks dropped, their letters kept"},
    {"symbol that code page 437 keeps in a control byte written as a look-alike",
     "symbols that code page 437 keeps in control bytes written as look-alikes"},
    {"box drawing character written as the nearest line of code page 437",
     "box drawing characters written as the nearest lines of code page 437"},
    {"block character written as the nearest half or full block",
     "block characters written as the nearest half or full blocks"},
    {"fullwidth or halfwidth form written as its plain character",
     "fullwidth or halfwidth forms written as their plain characters"},
    {"letter written as its base letter", "letters written as their base letters"},
    {"character written as a look-alike", "characters written as look-alikes"},
    {"character without a look-alike written as ?", "characters without a look-alike written as ?"},
    {"control character dropped", "control characters dropped"},
    {"form feed written as an empty line", "form feeds written as empty lines"},
    {"line longer than 80 characters wrapped", "lines longer than 80 characters wrapped"},
};

// "é as e" and "ñ as n" become " (é as e, ñ as n)", or " (é as e, ñ as n, ...)" with `more`. The
// leading blank lets the result follow the count directly, and no examples add nothing.
std::string examplesOf(const std::vector<std::string>& examples, bool more) {
  if (examples.empty()) return {};
  std::string text;
  for (const std::string& example : examples) text += (text.empty() ? " (" : ", ") + example;
  return text + (more ? ", ...)" : ")");
}

}  // namespace

void FitReport::note(FitChange kind, std::size_t line, const std::string& example) {
  Tally& tally = tallies_[static_cast<std::size_t>(kind)];
  ++tally.count;
  // Lines come in the text's order, so a line not yet counted is the last.
  if (line != tally.lastLine) {
    if (tally.lines.size() < linesNamedAtMost)
      tally.lines.push_back(line);
    else
      ++tally.moreLines;
    tally.lastLine = line;
  }
  // With three shown, a fourth distinct example is still stored, as the sign that there are more.
  // After that, examples are neither searched nor added.
  if (example.empty() || tally.examples.size() > examplesShown) return;
  if (std::find(tally.examples.begin(), tally.examples.end(), example) == tally.examples.end())
    tally.examples.push_back(example);
}

std::vector<Summary> FitReport::summaries() const {
  std::vector<Summary> summaries;
  for (std::size_t kind = 0; kind < fitChangeKinds; ++kind) {
    const Tally& tally = tallies_[kind];
    if (tally.count == 0) continue;
    const bool more = tally.examples.size() > examplesShown;
    // Four stored examples give the first three and `more`; three or fewer are all copied.
    const std::vector<std::string> shown(
        tally.examples.begin(),
        tally.examples.begin() + (more ? examplesShown : tally.examples.size()));
    summaries.push_back(
        {counted(tally.count, kindTexts[kind].one, kindTexts[kind].many) + examplesOf(shown, more),
         tally.lines, tally.moreLines});
  }
  return summaries;
}

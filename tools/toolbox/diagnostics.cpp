/*
 * Turns the faults and warnings found in one input file into the lines a publisher reads. Pointers
 * to the diagnostics are gathered list by list, those with equal reason and kind are folded into
 * one group, and each group becomes one line with its first place in front and some of the others
 * at its end. Each line is fitted to the length limit together with the file's name. Grouping
 * copies no reason, so the diagnostics must stay unchanged until the report is built.
 */
#include "toolbox/diagnostics.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "common/harmless_text.h"

namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character; counting only the others makes a two-byte
// letter count once.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t characters(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !continuationByte(c); }));
}

// A line of the report about `file`: with the file as given where that
// fits the line, else with the file's own name alone.
std::string aboutFile(const std::string& file, const std::string& rest) {
  if (characters(file) + characters(rest) <= longestReportLine) return file + rest;
  const std::size_t slash = file.find_last_of("/\\");
  // The bare name and the text may still be too long together, so the joined line is cut as well;
  // a name without a slash is kept whole.
  return boundedLine((slash == std::string::npos ? file : file.substr(slash + 1)) + rest);
}

std::string placeOf(const Diagnostic& diagnostic) {
  std::string text = std::to_string(diagnostic.line);
  if (diagnostic.column > 0) text.append(":").append(std::to_string(diagnostic.column));
  return text;
}

// Built by appending: GCC 12's optimiser takes the concatenation of a
// literal and a temporary for an overlapping copy.
std::string place(const Diagnostic& diagnostic) {
  std::string text = ":";
  if (diagnostic.line > 0)
    text.append(placeOf(diagnostic)).append(": ");
  else
    text.append(" ");
  return text;
}

// One reason, and every place it was given at, in the order first given.
struct Group {
  const Diagnostic* first;
  std::vector<const Diagnostic*> others;
};

std::vector<Group> grouped(const std::vector<const Diagnostic*>& list) {
  std::vector<Group> groups;
  // The keys view the reasons inside the diagnostics; the values are positions in groups, which
  // stay right when the vector grows and moves its elements.
  std::map<std::pair<std::string_view, int>, std::size_t> known;  // a reason's group
  for (const Diagnostic* diagnostic : list) {
    // groups.size() is the position a new group is about to take; for a known key try_emplace
    // changes nothing and gives the stored position.
    const auto [same, fresh] =
        known.try_emplace({diagnostic->reason, diagnostic->kind}, groups.size());
    if (fresh)
      groups.push_back({diagnostic, {}});
    else
      groups[same->second].others.push_back(diagnostic);
  }
  return groups;
}

// ", also at 4:2, 9:1 and 3 more": the first place and at most two more named.
std::string otherPlaces(const std::vector<const Diagnostic*>& others) {
  std::string text;
  // The place at the line's start counts as one of linesNamedAtMost: with 5 others, 2 are named
  // here and "and 3 more" follows.
  const std::size_t named = std::min(others.size(), linesNamedAtMost - 1);
  for (std::size_t i = 0; i < named; ++i)
    text += (i == 0 ? ", also at " : ", ") + placeOf(*others[i]);
  if (others.size() > named) text += " and " + std::to_string(others.size() - named) + " more";
  return text;
}

void listed(std::string& report, const std::string& file,
            const std::vector<const Diagnostic*>& list, const std::string& prefix,
            const std::string& one, const std::string& many) {
  const std::vector<Group> groups = grouped(list);
  // The limit counts groups, not diagnostics: 130 different reasons give 100 lines and one more
  // that counts the other 30.
  const std::size_t shown = std::min(groups.size(), reportedAtMost);
  for (std::size_t i = 0; i < shown; ++i) {
    const Group& group = groups[i];
    report += aboutFile(file, place(*group.first) + prefix + group.first->reason +
                                  otherPlaces(group.others)) +
              "\n";
  }
  if (groups.size() > shown)
    report +=
        aboutFile(file, ": " + counted(groups.size() - shown, one, many) + " not shown") + "\n";
}

std::vector<const Diagnostic*> all(const std::vector<Diagnostic>& list) {
  std::vector<const Diagnostic*> pointers;
  for (const Diagnostic& diagnostic : list) pointers.push_back(&diagnostic);
  return pointers;
}

std::string summaryLine(const std::string& file, const Summary& summary) {
  std::string text = ": warning: " + summary.reason;
  const std::size_t named = std::min(summary.lines.size(), linesNamedAtMost);
  for (std::size_t i = 0; i < named; ++i)
    text += (i > 0                                          ? ", "
             : summary.lines.size() + summary.moreLines > 1 ? ", on lines "
                                                            : ", on line ") +
            std::to_string(summary.lines[i]);
  // Lines listed but not named are added to those only counted: 4 lines with moreLines at 6 give 4
  // - 3 + 6 = 7 more.
  if (const std::size_t more = summary.lines.size() - named + summary.moreLines; more > 0)
    text += " and " + std::to_string(more) + " more";
  return aboutFile(file, text) + "\n";
}

}  // namespace

std::string counted(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string boundedLine(const std::string& line) {
  if (characters(line) <= longestReportLine) return line;
  std::size_t kept = 0, at = 0;
  for (; at < line.size(); ++at) {
    if (continuationByte(line[at])) continue;
    // Stops at the start of character 158, so 157 whole characters and three dots make 160, and no
    // character is cut in its middle.
    if (kept == longestReportLine - 3) break;
    ++kept;
  }
  return line.substr(0, at) + "...";
}

std::string diagnosticReport(const std::string& name, const Diagnostics& diagnostics,
                             HintFor hint) {
  const std::string file = harmlessName(name);
  std::string report;
  listed(report, file, all(diagnostics.notices), "warning: ", "more warning", "more warnings");
  // A refusal of the whole file (its size) matters before any fault of a
  // line, which mending that one may well leave behind.
  std::vector<const Diagnostic*> wholeFile, placed;
  for (const Diagnostic& refusal : diagnostics.refusals)
    (refusal.line == 0 ? wholeFile : placed).push_back(&refusal);
  listed(report, file, wholeFile, "", "more refusal", "more refusals");
  listed(report, file, all(diagnostics.warnings), "warning: ", "more warning", "more warnings");
  for (const Summary& summary : diagnostics.summaries) report += summaryLine(file, summary);
  listed(report, file, placed, "", "more refusal", "more refusals");
  // Counts refusals folded into a group or past the shown limit too, so a hint gets the full
  // number of its kind.
  std::vector<std::pair<int, std::size_t>> kinds;  // in the order first met
  for (const std::vector<const Diagnostic*>* list : {&wholeFile, &placed})
    for (const Diagnostic* refusal : *list) {
      const auto known = std::find_if(kinds.begin(), kinds.end(), [&](const auto& kind) {
        return kind.first == refusal->kind;
      });
      if (known == kinds.end())
        kinds.emplace_back(refusal->kind, 1);
      else
        ++known->second;
    }
  for (const auto& [kind, count] : kinds)
    if (const std::string text = hint(kind, count); !text.empty())
      report += aboutFile(file, ": " + text) + "\n";
  return report;
}

std::string withThousands(std::size_t n) {
  const std::string digits = std::to_string(n);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three: 1048576 has 7 digits, so commas
    // fall before indexes 1 and 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

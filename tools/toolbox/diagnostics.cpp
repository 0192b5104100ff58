#include "toolbox/diagnostics.h"

#include <algorithm>

#include "common/harmless_text.h"

namespace {

std::string place(const std::string& file, const Diagnostic& diagnostic) {
  std::string text = file;
  if (diagnostic.line > 0) text.append(":").append(std::to_string(diagnostic.line));
  if (diagnostic.line > 0 && diagnostic.column > 0)
    text.append(":").append(std::to_string(diagnostic.column));
  return text + ": ";
}

void listed(std::string& report, const std::string& file, const std::vector<Diagnostic>& list,
            const std::string& prefix, const std::string& one, const std::string& many) {
  const std::size_t shown = std::min(list.size(), reportedAtMost);
  for (std::size_t i = 0; i < shown; ++i)
    report += place(file, list[i]) + prefix + list[i].reason + "\n";
  if (list.size() > shown)
    report += file + ": " + counted(list.size() - shown, one, many) + " not shown\n";
}

std::string summaryLine(const std::string& file, const Summary& summary) {
  std::string text = file + ": warning: " + summary.reason;
  for (std::size_t i = 0; i < summary.lines.size(); ++i)
    text += (i == 0 ? ", first at " : ", ") + file + ":" + std::to_string(summary.lines[i]);
  if (summary.moreLines > 0)
    text += " and " + counted(summary.moreLines, "more line", "more lines");
  return text + "\n";
}

}  // namespace

std::string counted(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string diagnosticReport(const std::string& name, const Diagnostics& diagnostics,
                             HintFor hint) {
  const std::string file = harmlessName(name);
  std::string report;
  listed(report, file, diagnostics.warnings, "warning: ", "more warning", "more warnings");
  for (const Summary& summary : diagnostics.summaries) report += summaryLine(file, summary);
  listed(report, file, diagnostics.refusals, "", "more refusal", "more refusals");
  std::vector<std::pair<int, std::size_t>> kinds;  // in the order first met
  for (const Diagnostic& refusal : diagnostics.refusals) {
    const auto known = std::find_if(kinds.begin(), kinds.end(),
                                    [&](const auto& kind) { return kind.first == refusal.kind; });
    if (known == kinds.end())
      kinds.emplace_back(refusal.kind, 1);
    else
      ++known->second;
  }
  for (const auto& [kind, count] : kinds)
    if (const std::string text = hint(kind, count); !text.empty())
      report += file + ": " + text + "\n";
  return report;
}

std::string withThousands(std::size_t n) {
  const std::string digits = std::to_string(n);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

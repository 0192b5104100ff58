/*
 * Turns the text of lpstat into a printer status byte. The report is cut once into lines, which
 * are views into the caller's text, and the later steps find theirs by prefix: the scheduler's
 * line, then the default destination, whose name makes the prefixes for its state and acceptance
 * lines. If the scheduler, the destination or its state line is not found, the answer is time-out
 * alone; otherwise the bits add up.
 */
#include "console/posix/spooler_status.h"

#include <algorithm>

#include "console/printer.h"

const std::vector<std::string> spoolerStatusQuery = {"lpstat", "-r", "-d", "-l", "-p", "-a"};

namespace {

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // Without a line end find gives npos, cut down here to the text's size, so an unfinished last
    // line still counts.
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

using Lines = std::vector<std::string_view>;

// The first line beginning with `prefix`, as an index; lines.size() if none.
std::size_t findLine(const Lines& lines, std::string_view prefix) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].starts_with(prefix)) return i;
  return lines.size();
}

// The destination's name without an instance ("name/instance").
std::string defaultDestination(const Lines& lines) {
  constexpr std::string_view label = "system default destination: ";
  const std::size_t at = findLine(lines, label);
  if (at == lines.size()) return {};
  const std::string_view named = lines[at].substr(label.size());
  return std::string(named.substr(0, named.find('/')));
}

// Idle sets both bits, 0x90; a disabled destination keeps 0x80 and a printing one 0x10.
std::uint8_t stateBits(std::string_view state) {
  if (state.starts_with("disabled")) return printerNotBusy;
  if (state.starts_with("now printing")) return printerSelected;
  return printerSelected | printerNotBusy;
}

// Media-empty in any of its severities (-error, -warning, -report).
bool outOfMedia(std::string_view alerts) {
  // A hit inside a longer word does not count, so the search goes on behind it.
  for (std::size_t at = alerts.find("media-empty"); at != std::string_view::npos;
       at = alerts.find("media-empty", at + 1))
    if (at == 0 || alerts[at - 1] == ' ' || alerts[at - 1] == ',') return true;
  return false;
}

// The indented lines under the destination's own line, up to the next one.
bool reportsOutOfMedia(const Lines& lines, std::size_t printerLine) {
  constexpr std::string_view label = "\tAlerts: ";
  for (std::size_t i = printerLine + 1; i < lines.size() && lines[i].starts_with('\t'); ++i)
    if (lines[i].starts_with(label) && outOfMedia(lines[i].substr(label.size()))) return true;
  return false;
}

}  // namespace

std::uint8_t spoolerStatusByte(std::string_view report) {
  const Lines lines = splitLines(report);
  if (findLine(lines, "scheduler is running") == lines.size()) return printerTimeOut;
  const std::string destination = defaultDestination(lines);
  if (destination.empty()) return printerTimeOut;

  // The space at the end keeps a destination "lp" from matching the line of "lp2".
  const std::string printerLabel = "printer " + destination + " ";
  const std::size_t printerLine = findLine(lines, printerLabel);
  if (printerLine == lines.size()) return printerTimeOut;

  std::uint8_t status = stateBits(lines[printerLine].substr(printerLabel.size()));
  if (reportsOutOfMedia(lines, printerLine)) status |= printerOutOfPaper;
  // A missing line counts as refusing jobs too: an idle printer's 0x90 becomes 0x98.
  if (findLine(lines, destination + " accepting requests") == lines.size())
    status |= printerIoError;
  return status;
}

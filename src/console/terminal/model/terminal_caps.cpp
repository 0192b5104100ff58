/*
 * Turns a parsed terminal description into the strings, flags and numbers that drawing works from.
 * One table ties capability names to members, and both the filling of the struct and the list of
 * names taken run over it. Strings are read first, their padding removed; flags and numbers
 * follow, and modes without an ending are emptied last. Two helpers answer from the finished
 * struct how to get back to plain text.
 */
#include "console/terminal/model/terminal_caps.h"

#include <utility>

namespace {

using CapsString = std::string TerminalCaps::*;

// A string added here is both read and reported as taken; the mouse key, the flags and the numbers
// stand outside the table and need their own lines in both functions.
constexpr std::pair<const char*, CapsString> stringCaps[] = {
    {"cup", &TerminalCaps::cursorAddress},
    {"cr", &TerminalCaps::carriageReturn},
    {"cud1", &TerminalCaps::down},
    {"cuu1", &TerminalCaps::up},
    {"cuf1", &TerminalCaps::right},
    {"cub1", &TerminalCaps::left},
    {"cud", &TerminalCaps::downBy},
    {"cuu", &TerminalCaps::upBy},
    {"cuf", &TerminalCaps::rightBy},
    {"cub", &TerminalCaps::leftBy},
    {"hpa", &TerminalCaps::column},
    {"vpa", &TerminalCaps::row},
    {"csr", &TerminalCaps::scrollRegion},
    {"ind", &TerminalCaps::scrollForward},
    {"ri", &TerminalCaps::scrollBack},
    {"dl1", &TerminalCaps::deleteLine},
    {"il1", &TerminalCaps::insertLine},
    {"el", &TerminalCaps::clearToEnd},
    {"ed", &TerminalCaps::clearToScreenEnd},
    {"clear", &TerminalCaps::clearScreen},
    {"sgr0", &TerminalCaps::reset},
    {"bold", &TerminalCaps::bold},
    {"blink", &TerminalCaps::blink},
    {"rev", &TerminalCaps::reverse},
    {"smacs", &TerminalCaps::lineDrawingOn},
    {"rmacs", &TerminalCaps::lineDrawingOff},
    {"enacs", &TerminalCaps::lineDrawingSetUp},
    {"acsc", &TerminalCaps::lineDrawingPairs},
    {"setaf", &TerminalCaps::foreground},
    {"setab", &TerminalCaps::background},
    {"civis", &TerminalCaps::cursorHidden},
    {"cnorm", &TerminalCaps::cursorNormal},
    {"smcup", &TerminalCaps::fullScreenOn},
    {"rmcup", &TerminalCaps::fullScreenOff},
    {"bel", &TerminalCaps::bell},
    {"rmam", &TerminalCaps::wrapOff},
    {"smam", &TerminalCaps::wrapOn},
};

// An absent capability and an empty one come out alike, so an empty member means there is nothing
// to write.
std::string stringOf(const TerminfoEntry& entry, const char* name) {
  const auto found = entry.strings.find(name);
  return found != entry.strings.end() ? withoutPadding(found->second) : "";
}

int numberOf(const TerminfoEntry& entry, const char* name) {
  const auto found = entry.numbers.find(name);
  return found != entry.numbers.end() ? found->second : 0;
}

// A mode the description can turn on but not off would outlast the program:
// the terminal left on the alternate screen, its cursor hidden, its text in
// line-drawing glyphs, its wrapping off, its colours set. Such a mode is
// never used.
void dropUnendedModes(TerminalCaps& caps) {
  // Five modes end through the reset, so a description without sgr0 loses bold, blink, reverse and
  // both colours at once.
  const std::pair<CapsString, CapsString> modes[] = {
      {&TerminalCaps::fullScreenOn, &TerminalCaps::fullScreenOff},
      {&TerminalCaps::cursorHidden, &TerminalCaps::cursorNormal},
      {&TerminalCaps::lineDrawingOn, &TerminalCaps::lineDrawingOff},
      {&TerminalCaps::wrapOff, &TerminalCaps::wrapOn},
      {&TerminalCaps::bold, &TerminalCaps::reset},
      {&TerminalCaps::blink, &TerminalCaps::reset},
      {&TerminalCaps::reverse, &TerminalCaps::reset},
      {&TerminalCaps::foreground, &TerminalCaps::reset},
      {&TerminalCaps::background, &TerminalCaps::reset},
  };
  for (const auto& [on, off] : modes)
    if ((caps.*off).empty()) (caps.*on).clear();
}

// A line-drawing set that takes bytes above 0x7F (the PC's own glyphs, as
// on the cygwin console) would put them into the UTF-8 stream, where they
// are no text.
bool takesEightBitBytes(const std::string& pairs) {
  // The set is a list of pairs, the glyph's name and then the byte the terminal takes for it, so
  // only the odd positions are ever written and need looking at.
  for (std::size_t at = 1; at < pairs.size(); at += 2)
    if (static_cast<unsigned char>(pairs[at]) > 0x7F) return true;
  return false;
}

}  // namespace

TerminalCaps terminalCaps(const TerminfoEntry& entry) {
  TerminalCaps caps;
  for (const auto& [name, member] : stringCaps) caps.*member = stringOf(entry, name);
  caps.mouse = stringOf(entry, "kmous");
  if (caps.mouse.empty()) caps.mouse = stringOf(entry, "XM");
  caps.autoWrap = entry.flags.count("am") != 0;
  caps.wrapPending = entry.flags.count("xenl") != 0;
  caps.eraseInColour = entry.flags.count("bce") != 0;
  // Needs the pairs read by the loop above. An absent U8 reads as 0 and so does not rule the set
  // out.
  caps.lineDrawingInUtf8 = numberOf(entry, "U8") == 0 && !takesEightBitBytes(caps.lineDrawingPairs);
  caps.colours = numberOf(entry, "colors");
  caps.pairs = numberOf(entry, "pairs");
  dropUnendedModes(caps);
  return caps;
}

bool resetEndsLineDrawing(const TerminalCaps& caps) {
  // An empty ending counts as ended, since the set was then never turned on.
  return caps.lineDrawingOff.empty() || caps.reset.find(caps.lineDrawingOff) != std::string::npos;
}

std::string plainBytes(const TerminalCaps& caps) {
  // The ending is added only where the reset lacks it, so it is not sent twice.
  return resetEndsLineDrawing(caps) ? caps.reset : caps.reset + caps.lineDrawingOff;
}

std::set<std::string> capabilitiesTaken() {
  std::set<std::string> names = {"kmous", "am", "xenl", "bce", "colors", "pairs", "U8"};
  for (const auto& [name, member] : stringCaps) names.insert(name);
  return names;
}

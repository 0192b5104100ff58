#include "console/terminal/model/escape_sequences.h"

#include <charconv>

namespace {

struct FinalKey {
  char final;
  SequenceKey key;
};

constexpr SequenceKey ext(int scanCode) { return {true, scanCode}; }
constexpr SequenceKey ordinary(char byte) { return {false, static_cast<unsigned char>(byte)}; }

// CSI sequences ended by a letter: xterm's cursor keys and Home/End, with or
// without a "1;modifier" parameter, and the keys rxvt sends with Shift.
constexpr FinalKey csiLetters[] = {
    {'A', ext(scan::up)},    {'B', ext(scan::down)}, {'C', ext(scan::right)},
    {'D', ext(scan::left)},  {'H', ext(scan::home)}, {'F', ext(scan::end)},
    {'P', ext(scan::f1)},    {'Q', ext(scan::f2)},   {'R', ext(scan::f3)},
    {'S', ext(scan::f4)},    {'a', ext(scan::up)},   {'b', ext(scan::down)},
    {'c', ext(scan::right)}, {'d', ext(scan::left)},
};

// SS3 sequences: cursor keys in application mode, F1-F4, the keys rxvt sends
// with Ctrl, and the numeric keypad in application mode.
constexpr FinalKey ss3Letters[] = {
    {'A', ext(scan::up)},    {'B', ext(scan::down)}, {'C', ext(scan::right)},
    {'D', ext(scan::left)},  {'H', ext(scan::home)}, {'F', ext(scan::end)},
    {'P', ext(scan::f1)},    {'Q', ext(scan::f2)},   {'R', ext(scan::f3)},
    {'S', ext(scan::f4)},    {'a', ext(scan::up)},   {'b', ext(scan::down)},
    {'c', ext(scan::right)}, {'d', ext(scan::left)}, {'M', ordinary('\r')},
    {'j', ordinary('*')},    {'k', ordinary('+')},   {'l', ordinary(',')},
    {'m', ordinary('-')},    {'n', ordinary('.')},   {'o', ordinary('/')},
    {'p', ordinary('0')},    {'q', ordinary('1')},   {'r', ordinary('2')},
    {'s', ordinary('3')},    {'t', ordinary('4')},   {'u', ordinary('5')},
    {'v', ordinary('6')},    {'w', ordinary('7')},   {'x', ordinary('8')},
    {'y', ordinary('9')},    {'X', ordinary('=')},
};

// The Linux console's F1-F5: Esc [ [ A to Esc [ [ E.
constexpr FinalKey linuxFunctionKeys[] = {
    {'A', ext(scan::f1)}, {'B', ext(scan::f2)}, {'C', ext(scan::f3)},
    {'D', ext(scan::f4)}, {'E', ext(scan::f5)},
};

// CSI n ~ (and rxvt's n ^, n $, n @ with modifiers): the VT220 editing and
// function keys, as xterm, tmux, screen, the Linux console and rxvt number them.
struct NumberKey {
  int number;
  int scanCode;
};
constexpr NumberKey csiNumbers[] = {
    {1, scan::home},     {2, scan::insert}, {3, scan::del},  {4, scan::end},  {5, scan::pageUp},
    {6, scan::pageDown}, {7, scan::home},   {8, scan::end},  {11, scan::f1},  {12, scan::f2},
    {13, scan::f3},      {14, scan::f4},    {15, scan::f5},  {17, scan::f6},  {18, scan::f7},
    {19, scan::f8},      {20, scan::f9},    {21, scan::f10}, {23, scan::f11}, {24, scan::f12},
};

template <std::size_t n>
std::optional<SequenceKey> byFinal(const FinalKey (&table)[n], char final) {
  for (const FinalKey& entry : table)
    if (entry.final == final) return entry.key;
  return std::nullopt;
}

// The parameters before the final byte: the first number, or 1 when there
// is none ("[A" and "[1;5A" both mean the plain key).
std::optional<int> firstParameter(std::string_view parameters) {
  if (parameters.empty()) return 1;
  int value = 0;
  const char* end = parameters.data() + parameters.size();
  auto [next, error] = std::from_chars(parameters.data(), end, value);
  if (error != std::errc{}) return std::nullopt;
  if (next != end && *next != ';') return std::nullopt;
  return value;
}

std::optional<SequenceKey> csiKey(std::string_view body) {
  if (body.size() == 2 && body[0] == '[') return byFinal(linuxFunctionKeys, body[1]);
  const char final = body.back();
  const std::optional<int> number = firstParameter(body.substr(0, body.size() - 1));
  if (!number) return std::nullopt;
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    for (const NumberKey& entry : csiNumbers)
      if (entry.number == *number) return ext(entry.scanCode);
    return std::nullopt;
  }
  if (*number != 1) return std::nullopt;
  return byFinal(csiLetters, final);
}

// SS3 may carry a modifier digit before its final byte ("O5P" for Ctrl-F1).
std::optional<SequenceKey> ss3Key(std::string_view body) {
  while (body.size() > 1 && body.front() >= '0' && body.front() <= '9') body.remove_prefix(1);
  if (body.size() != 1) return std::nullopt;
  return byFinal(ss3Letters, body.front());
}

}  // namespace

std::optional<SequenceKey> sequenceKey(std::string_view body) {
  if (body.size() < 2) return std::nullopt;
  if (body[0] == '[') return csiKey(body.substr(1));
  if (body[0] == 'O') return ss3Key(body.substr(1));
  return std::nullopt;
}

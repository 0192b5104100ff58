// The parameter language of terminfo capabilities (terminfo(5)): a stack
// machine of numbers with printf-like output, conditionals and variables.
// A description may come from any file, so every step is bounded: the stack
// has a floor and a ceiling, the output and the printed widths a limit, and
// a number that would overflow wraps.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "console/terminal/model/terminfo.h"

namespace {

using Number = std::int64_t;

// Far beyond any capability's needs.
constexpr std::size_t deepestStack = 64, longestOutput = 4096;
constexpr int widestField = 256;

Number wrap(std::uint64_t value) { return static_cast<Number>(value); }

class Filling {
 public:
  Filling(std::string_view capability, long first, long second)
      : text_(capability), parameters_{first, second} {}

  // Empty where the capability takes a string parameter.
  std::string run();

 private:
  void push(Number value) {
    if (depth_ < deepestStack) stack_[depth_++] = value;
  }
  Number pop() { return depth_ > 0 ? stack_[--depth_] : 0; }
  char next() { return at_ < text_.size() ? text_[at_++] : '\0'; }
  bool step();
  void variable(char kind);
  void literalNumber();
  bool printedNumber();
  bool print(char conversion, std::string_view flags, int width, int precision);
  void binary(char op);
  void skipBranch(bool toElse);

  std::string_view text_;
  std::size_t at_ = 0;
  Number parameters_[9] = {};
  Number stack_[deepestStack] = {};
  std::size_t depth_ = 0;
  Number dynamic_[26] = {}, fixed_[26] = {};
  std::string out_;
};

// The text up to the conditional's next %e (when `toElse`) or its %;, at
// its own depth, is passed over.
void Filling::skipBranch(bool toElse) {
  int depth = 0;
  while (at_ < text_.size()) {
    if (next() != '%') continue;
    const char kind = next();
    if (kind == '?') {
      ++depth;
    } else if (kind == ';') {
      if (depth-- == 0) return;
    } else if (kind == 'e' && depth == 0 && toElse) {
      return;
    }
  }
}

void Filling::binary(char op) {
  const Number right = pop(), left = pop();
  const auto l = static_cast<std::uint64_t>(left), r = static_cast<std::uint64_t>(right);
  const bool divides = right != 0 && !(right == -1 && left == INT64_MIN);
  switch (op) {
    case '+': return push(wrap(l + r));
    case '-': return push(wrap(l - r));
    case '*': return push(wrap(l * r));
    case '/': return push(divides ? left / right : 0);
    case 'm': return push(divides ? left % right : 0);
    case '&': return push(left & right);
    case '|': return push(left | right);
    case '^': return push(left ^ right);
    case '=': return push(left == right);
    case '<': return push(left < right);
    case '>': return push(left > right);
    case 'A': return push(left != 0 && right != 0);
    case 'O': return push(left != 0 || right != 0);
  }
}

bool Filling::print(char conversion, std::string_view flags, int width, int precision) {
  if (conversion == 's') return false;
  // Appended piece by piece: GCC 12 takes a literal plus a temporary for
  // an overlapping copy (-Wrestrict) in optimised builds.
  std::string format = "%";
  format += flags;
  if (width >= 0) format += std::to_string(width);
  if (precision >= 0) {
    format += '.';
    format += std::to_string(precision);
  }
  format += "ll";
  format += conversion;
  char printed[2 * widestField + 32];
  std::snprintf(printed, sizeof printed, format.c_str(), static_cast<long long>(pop()));
  out_ += printed;
  return true;
}

// %P and %g: a variable set from the stack or pushed onto it; a-z are the
// dynamic ones, A-Z the static ones (static for this filling in alone).
void Filling::variable(char kind) {
  const char name = next();
  Number* variable = name >= 'a' && name <= 'z'   ? &dynamic_[name - 'a']
                     : name >= 'A' && name <= 'Z' ? &fixed_[name - 'A']
                                                  : nullptr;
  if (variable == nullptr) return;
  if (kind == 'P')
    *variable = pop();
  else
    push(*variable);
}

// %{digits}, the %{ taken.
void Filling::literalNumber() {
  Number value = 0;
  while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
    value = wrap(static_cast<std::uint64_t>(value) * 10 +
                 static_cast<std::uint64_t>(text_[at_++] - '0'));
  next();  // the closing brace
  push(value);
}

// One % sequence, the % taken; false where it needs a string.
bool Filling::step() {
  if (at_ >= text_.size()) return true;
  const char kind = next();
  if (std::string_view("+-*/m&|^=<>AO").find(kind) != std::string_view::npos) {
    binary(kind);
    return true;
  }
  switch (kind) {
    case '%': out_ += '%'; return true;
    // The terminal takes no NUL: a character 0 goes out as 0x80, as the
    // terminfo library sends it.
    case 'c': {
      const auto ch = static_cast<char>(pop());
      out_ += ch != '\0' ? ch : '\x80';
      return true;
    }
    case 'p': {
      const char which = next();
      push(which >= '1' && which <= '9' ? parameters_[which - '1'] : 0);
      return true;
    }
    case 'P':
    case 'g': variable(kind); return true;
    case '\'':
      push(static_cast<unsigned char>(next()));
      next();
      return true;
    case '{': literalNumber(); return true;
    case 'l': return false;
    case 'i':
      parameters_[0] = wrap(static_cast<std::uint64_t>(parameters_[0]) + 1);
      parameters_[1] = wrap(static_cast<std::uint64_t>(parameters_[1]) + 1);
      return true;
    case '!': push(pop() == 0); return true;
    case '~': push(~pop()); return true;
    case '?':
    case ';': return true;
    case 't':
      if (pop() == 0) skipBranch(true);
      return true;
    case 'e': skipBranch(false); return true;
    default: break;
  }
  --at_;
  return printedNumber();
}

// %[[:]flags][width[.precision]]conversion, the % taken.
bool Filling::printedNumber() {
  if (at_ < text_.size() && text_[at_] == ':') ++at_;
  const std::size_t flagsStart = at_;
  while (at_ < text_.size() && std::string_view("-+# ").find(text_[at_]) != std::string_view::npos)
    ++at_;
  const std::string_view flags = text_.substr(flagsStart, at_ - flagsStart);
  const auto field = [&] {
    int value = -1;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
      value = std::min((value < 0 ? 0 : value) * 10 + (text_[at_++] - '0'), widestField);
    return value;
  };
  const int width = field();
  const int precision =
      at_ < text_.size() && text_[at_] == '.' ? (++at_, std::max(field(), 0)) : -1;
  const char conversion = next();
  if (std::string_view("doxXs").find(conversion) == std::string_view::npos || conversion == '\0')
    return true;
  return print(conversion, flags, width, precision);
}

std::string Filling::run() {
  while (at_ < text_.size() && out_.size() < longestOutput) {
    const char ch = next();
    if (ch != '%') {
      out_ += ch;
    } else if (!step()) {
      return "";
    }
  }
  return out_.substr(0, longestOutput);
}

}  // namespace

std::string withParameters(const std::string& capability, long first, long second) {
  return Filling(capability, first, second).run();
}

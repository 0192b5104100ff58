// Strings that carry their colours: "|NN" switches the foreground of the
// characters after it, and takes no room on the screen.
#include <cstdlib>
#include <cstring>

#include "textwin/textwin.h"

namespace {

constexpr char codeMark = '|';
constexpr int codeLength = 3;  // the bar and two bytes

// The two bytes after the bar, read as a number the way text becomes an
// integer everywhere: leading blanks, a sign, digits; no digits give 0.
std::int16_t codeNumber(const char* digits) {
  const char number[] = {digits[0], digits[1], '\0'};
  return static_cast<std::int16_t>(std::strtol(number, nullptr, 10));
}

// 16 stands for black with the blink bit, which has no number of its own
// below 16.
std::int16_t codeColour(std::int16_t number) { return number == 16 ? 128 : number; }

// The column that centres the string on its visible characters; every bar
// counts as a code of three bytes.
std::int16_t centredColumn(const TextWindow* w, const char* s) {
  const int length = static_cast<int>(std::strlen(s));
  int bars = 0;
  for (const char* c = s; *c != '\0'; ++c) bars += *c == codeMark;
  const int visible = length - codeLength * bars;
  return static_cast<std::int16_t>((w->width - visible) / 2 + 1);
}

}  // namespace

void writeColourCoded(TextWindow* w, const char* s, std::int16_t col, std::int16_t row) {
  if (col == 0) col = centredColumn(w, s);
  std::int16_t colour = windowFg(w);
  while (*s != '\0') {
    if (*s == codeMark) {
      // A string cut off inside a code ends there; nothing past its end is read.
      if (s[1] == '\0' || s[2] == '\0') return;
      colour = codeColour(codeNumber(s + 1));
      s += codeLength;
    } else {
      putCharColoured(w, static_cast<unsigned char>(*s), col, row, colour, w->bg);
      ++col;
      ++s;
    }
  }
}

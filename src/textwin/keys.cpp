// Key sets and the filtered key reader.
#include <cstring>

#include "textwin/textwin.h"

const char fieldCharKeys[] = "\r\b\x1b ..~";
const char fieldExitKeys[] = ";..@HIPQ";
const char fieldEditKeys[] = "GKMOS";
const char fieldEndKeys[] = "\r\x1b";

namespace {

constexpr char rangeDot = '.';
constexpr int extendedBase = 100;  // an extended key's code is 100 + its scan code

// Bytes compare as signed: the code page 437 characters from 128 up lie
// below every bound of an ASCII range.
int signedByte(char byte) { return static_cast<signed char>(byte); }

std::uint8_t upperCased(std::uint8_t byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<std::uint8_t>(byte - 32) : byte;
}

}  // namespace

// Two dots are a range only with a byte before them and one after them; a
// pattern that begins with dots, or ends in one or two, holds the dot itself.
std::int16_t keySetMatch(std::uint8_t c, KeySet set) {
  const int n = static_cast<int>(std::strlen(set));
  const int value = static_cast<signed char>(c);
  for (int i = 0; i < n;) {
    if (set[i] == rangeDot && i > 0 && i < n - 2 && set[i + 1] == rangeDot) {
      if (signedByte(set[i - 1]) < value && value < signedByte(set[i + 2]))
        return static_cast<std::int16_t>(i + 1);
      i += 2;  // the upper bound is examined next like any other byte
    } else {
      if (static_cast<std::uint8_t>(set[i]) == c) return static_cast<std::int16_t>(i + 1);
      ++i;
    }
  }
  return 0;
}

// An ordinary key is matched only against the ordinary set and an extended
// key only against the extended one; the keys neither admits are dropped
// without a sound.
KeyCode readFilteredKey(KeySet ordinary, KeySet extended, bool upperCase) {
  for (;;) {
    auto byte = static_cast<std::uint8_t>(consoleReadKey());
    if (byte != 0) {
      if (upperCase) byte = upperCased(byte);
      if (keySetMatch(byte, ordinary) != 0) return byte;
    } else {
      const auto scan = static_cast<std::uint8_t>(consoleReadKey());
      if (keySetMatch(scan, extended) != 0) return static_cast<KeyCode>(extendedBase + scan);
    }
  }
}

bool hasNonPrintable(const char* text) {
  for (; *text != '\0'; ++text)
    if (signedByte(*text) < ' ' || signedByte(*text) > '~') return true;
  return false;
}

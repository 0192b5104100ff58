#include "console/whole_number.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Every double below 2^53 in size that is whole is an integer exactly, so
// its digits are those of its 64-bit integer value.
constexpr double exactWholeLimit = 9007199254740992.0;

// Three digits (up to 999) are already more than the console writes in one
// go, and keep the width far from overflowing.
constexpr int mostWidthDigits = 3;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int wholeNumberWidth(const char* format) {
  if (*format++ != '%') return -1;
  // A leading 0 is the flag for padding with zeros, not a width.
  if (*format == '0') return -1;
  int width = 0, digits = 0;
  for (; isDigit(*format); ++format) {
    if (++digits > mostWidthDigits) return -1;
    width = width * 10 + (*format - '0');
  }
  return format[0] == '.' && format[1] == '0' && format[2] == 'f' && format[3] == '\0' ? width : -1;
}

bool formatWholeNumber(double value, int width, char* out, std::size_t size) {
  if (!(std::fabs(value) < exactWholeLimit)) return false;  // NaN fails too
  const double whole = std::nearbyint(value);
  char reversed[24];
  int count = 0;
  for (auto magnitude = static_cast<std::uint64_t>(std::fabs(whole)); count == 0 || magnitude != 0;
       magnitude /= 10)
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
  if (std::signbit(whole)) reversed[count++] = '-';
  const int length = std::max(count, width);
  if (static_cast<std::size_t>(length) >= size) return false;
  char* next = std::fill_n(out, length - count, ' ');
  while (count > 0) *next++ = reversed[--count];
  *next = '\0';
  return true;
}

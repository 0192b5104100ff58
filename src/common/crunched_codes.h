// The code of a crunched screen, which the picture tool writes and the run
// decodes onto the screen (through decodeCrunched below): a full-screen
// picture in a compact run-length form. Every byte from `firstCharacter` up
// is one character in the pen's attribute; the bytes beneath it are codes:
//
//   0x00-0x0F        the foreground
//   0x10-0x17        the background 0 to 7 (the blink bit is left alone)
//   newLine          the next screen row, below the previous line start
//   blankRun n       n + 1 blanks
//   charRun n c      n + 1 cells of character c
//   blinkToggle      turns the blink bit over
//   0x1C-0x1F        nothing
#pragma once

#include <cstdint>

#include "common/text_screen.h"

namespace crunched {

constexpr std::uint8_t lastForeground = 0x0F;
constexpr std::uint8_t firstBackground = 0x10;
constexpr std::uint8_t lastBackground = 0x17;
constexpr std::uint8_t newLine = 0x18;
constexpr std::uint8_t blankRun = 0x19;
constexpr std::uint8_t charRun = 0x1A;
constexpr std::uint8_t blinkToggle = 0x1B;
constexpr std::uint8_t firstCharacter = 0x20;
// A run's count byte n stands for n + 1 cells.
constexpr int longestRun = 256;

}  // namespace crunched

// Decodes `count` bytes of `data`, the pen starting at cell `destination`
// in attribute 0, and hands each cell the data writes, in order, to
// `put(cell, ch, attr)`, whatever its place: the caller keeps to its
// screen. A run code whose operands lie beyond the count ends the decoding.
template <class Put>
void decodeCrunched(const std::uint8_t* data, int destination, std::uint16_t count, Put put) {
  int position = destination, lineStart = destination;
  TextAttr attr = 0;
  auto write = [&](std::uint8_t ch, int cells) {
    for (int i = 0; i < cells; ++i, ++position) put(position, ch, attr);
  };
  const std::uint8_t* const end = data + count;
  while (data < end) {
    const std::uint8_t b = *data++;
    if (b >= crunched::firstCharacter) {
      write(b, 1);
    } else if (b <= crunched::lastForeground) {
      attr = static_cast<TextAttr>((attr & 0xF0) | b);
    } else if (b <= crunched::lastBackground) {
      attr = static_cast<TextAttr>((attr & 0x8F) | (b - crunched::firstBackground) << 4);
    } else if (b == crunched::newLine) {
      lineStart += screenColumns;
      position = lineStart;
    } else if (b == crunched::blankRun) {
      if (end - data < 1) return;  // a run whose length lies beyond the data
      write(' ', *data++ + 1);
    } else if (b == crunched::charRun) {
      if (end - data < 2) return;
      const int cells = *data++ + 1;
      write(*data++, cells);
    } else if (b == crunched::blinkToggle) {
      attr ^= 0x80;
    }
    // 0x1C to 0x1F take their byte and do nothing.
  }
}

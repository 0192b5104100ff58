// The code of a crunched screen, which the picture tool writes and the run
// decodes onto the screen: a full-screen picture in a compact run-length
// form. Every byte from `firstCharacter` up is one character in the pen's
// attribute; the bytes beneath it are codes:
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

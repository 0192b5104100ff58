// Code page 437: the glyph the PC text screen shows for each of the 256
// character bytes, as Unicode, taken from the glyph table.
//
// Byte 0x00 shows as a blank and is given U+0020; the reverse map therefore
// takes U+0020 to 0x20 alone, and U+00A0, the other blank, to 0xFF.
#pragma once

#include <array>
#include <cstdint>

#include "common/cp437_glyphs.h"

inline constexpr std::array<char32_t, 256> cp437ToUnicode = [] {
  std::array<char32_t, 256> glyphs{};
  for (int byte = 0; byte < 256; ++byte) glyphs[byte] = cp437Glyphs[byte].unicode;
  return glyphs;
}();

// The byte whose glyph is `c`, or -1 when code page 437 has none.
constexpr int unicodeToCp437(char32_t c) {
  for (int byte = 1; byte < 256; ++byte)
    if (cp437ToUnicode[byte] == c) return byte;
  return -1;
}

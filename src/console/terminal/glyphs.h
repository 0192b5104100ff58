// What each code page 437 byte looks like on the terminal. In a UTF-8 locale
// every byte is its Unicode glyph; in any other locale a glyph the locale
// cannot write becomes the terminal's line-drawing character where there is
// one, and an ASCII look-alike otherwise, so the screen stays readable.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

struct Glyph {
  wchar_t ch;
  bool lineDrawing;  // `ch` is a letter of the terminal's line-drawing set
};

using GlyphTable = std::array<Glyph, 256>;

// The byte shown as Unicode: 0x00 and 0xFF blank like a space, never a
// control character.
char32_t cp437Glyph(std::uint8_t byte);

// `writable` says whether the locale can write a character as one cell.
GlyphTable unicodeGlyphs();
GlyphTable narrowGlyphs(const std::function<bool(char32_t)>& writable);

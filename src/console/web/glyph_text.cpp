/*
 * Converts code page 437 bytes to glyphs in UTF-8.
 */
#include "console/web/glyph_text.h"

#include "common/cp437_glyphs.h"
#include "common/utf8.h"

void appendGlyph(std::string& text, std::uint8_t byte) { appendUtf8(text, cp437Glyph(byte)); }

std::string glyphText() {
  std::string text;
  // The counter is an int, as a std::uint8_t would never reach 256.
  for (int byte = 0; byte < 256; ++byte) appendGlyph(text, static_cast<std::uint8_t>(byte));
  return text;
}

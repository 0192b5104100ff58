/*
 * Builds the table from screen bytes to glyphs, either straight Unicode or fitted to what the
 * locale can write, and tells from the locale settings whether UTF-8 is in use.
 */
#include "console/terminal/glyphs.h"

#include <cctype>

#include "console/cp437_glyphs.h"

GlyphTable unicodeGlyphs() {
  GlyphTable table;
  for (int byte = 0; byte < 256; ++byte)
    table[byte] = {cp437Glyph(static_cast<std::uint8_t>(byte))};
  return table;
}

GlyphTable narrowGlyphs(const std::function<bool(char32_t)>& writable) {
  GlyphTable table;
  for (int value = 0; value < 256; ++value) {
    const Cp437Glyph& row = cp437Glyphs[value];
    const char32_t glyph = cp437Glyph(static_cast<std::uint8_t>(value));
    // Characters below 0x7F are taken without asking `writable`; line drawing is preferred to a
    // look-alike.
    if (glyph < 0x7F || writable(glyph))
      table[value] = {glyph};
    else if (row.lineDrawing != 0)
      table[value] = {static_cast<char32_t>(row.lineDrawing), true, row.lookalike};
    else
      table[value] = {static_cast<char32_t>(row.lookalike)};
  }
  return table;
}

bool localeNamesUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
  for (const char* setting : {lcAll, lcCtype, lang}) {
    // The first setting that is not empty decides alone: LC_ALL "C" gives false even when LANG is
    // "en_US.UTF-8", which by itself becomes "en_us.utf8" and matches.
    if (setting == nullptr || *setting == '\0') continue;
    // The codeset is named UTF-8 or utf8, in any case.
    std::string name;
    for (const char* at = setting; *at != '\0'; ++at)
      if (*at != '-') name += static_cast<char>(std::tolower(static_cast<unsigned char>(*at)));
    return name.find("utf8") != std::string::npos;
  }
  return false;
}

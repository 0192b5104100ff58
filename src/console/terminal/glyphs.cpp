#include "console/terminal/glyphs.h"

#include <cctype>

#include "console/cp437_glyphs.h"

char32_t cp437Glyph(std::uint8_t byte) {
  if (byte == 0x00 || byte == 0xFF) return U' ';
  return cp437Glyphs[byte].unicode;
}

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
    if (setting == nullptr || *setting == '\0') continue;
    // The codeset is named UTF-8 or utf8, in any case.
    std::string name;
    for (const char* at = setting; *at != '\0'; ++at)
      if (*at != '-') name += static_cast<char>(std::tolower(static_cast<unsigned char>(*at)));
    return name.find("utf8") != std::string::npos;
  }
  return false;
}

std::size_t utf8Size(char32_t ch) { return ch < 0x80 ? 1 : ch < 0x800 ? 2 : 3; }

// Every glyph lies in the Basic Multilingual Plane: three bytes at most.
void appendUtf8(std::string& text, char32_t ch) {
  char bytes[3];
  const std::size_t size = utf8Size(ch);
  if (size == 1) {
    bytes[0] = static_cast<char>(ch);
  } else if (size == 2) {
    bytes[0] = static_cast<char>(0xC0 | ch >> 6);
    bytes[1] = static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    bytes[0] = static_cast<char>(0xE0 | ch >> 12);
    bytes[1] = static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    bytes[2] = static_cast<char>(0x80 | (ch & 0x3F));
  }
  text.append(bytes, size);
}

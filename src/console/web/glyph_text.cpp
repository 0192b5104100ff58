#include "console/web/glyph_text.h"

#include "console/cp437.h"

char32_t pageGlyph(std::uint8_t byte) {
  if (byte == 0x00 || byte == 0xFF) return U' ';
  return cp437ToUnicode[byte];
}

// Every glyph lies in the Basic Multilingual Plane: three bytes at most.
void appendGlyph(std::string& text, std::uint8_t byte) {
  const char32_t ch = pageGlyph(byte);
  if (ch < 0x80) {
    text += static_cast<char>(ch);
  } else if (ch < 0x800) {
    text += static_cast<char>(0xC0 | ch >> 6);
    text += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | ch >> 12);
    text += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string glyphText() {
  std::string text;
  for (int byte = 0; byte < 256; ++byte) appendGlyph(text, static_cast<std::uint8_t>(byte));
  return text;
}

#include "console/terminal/glyphs.h"

#include <cctype>
#include <optional>
#include <string_view>

#include "console/cp437.h"

namespace {

// The line-drawing letters (the VT100 alternate character set that terminfo
// names acsc) nearest to the code page 437 characters that have one.
struct LineDrawing {
  std::uint8_t byte;
  char letter;
};
constexpr LineDrawing lineDrawings[] = {
    // Single and double box lines: corners, tees and crossings by their arms.
    {0xB3, 'x'}, {0xBA, 'x'}, {0xC4, 'q'}, {0xCD, 'q'},
    {0xDA, 'l'}, {0xD5, 'l'}, {0xD6, 'l'}, {0xC9, 'l'},
    {0xBF, 'k'}, {0xB8, 'k'}, {0xB7, 'k'}, {0xBB, 'k'},
    {0xC0, 'm'}, {0xD4, 'm'}, {0xD3, 'm'}, {0xC8, 'm'},
    {0xD9, 'j'}, {0xBE, 'j'}, {0xBD, 'j'}, {0xBC, 'j'},
    {0xC3, 't'}, {0xC6, 't'}, {0xC7, 't'}, {0xCC, 't'},
    {0xB4, 'u'}, {0xB5, 'u'}, {0xB6, 'u'}, {0xB9, 'u'},
    {0xC2, 'w'}, {0xD1, 'w'}, {0xD2, 'w'}, {0xCB, 'w'},
    {0xC1, 'v'}, {0xCF, 'v'}, {0xD0, 'v'}, {0xCA, 'v'},
    {0xC5, 'n'}, {0xD8, 'n'}, {0xD7, 'n'}, {0xCE, 'n'},
    // Shades and blocks.
    {0xB0, 'h'}, {0xB1, 'a'}, {0xB2, 'a'}, {0xDB, '0'},
    {0xDC, '0'}, {0xDD, '0'}, {0xDE, '0'}, {0xDF, '0'}, {0xFE, '0'},
    // Symbols and arrows.
    {0x04, '`'}, {0x07, '~'}, {0xF9, '~'}, {0xFA, '~'}, {0xF8, 'f'}, {0xF1, 'g'},
    {0xF3, 'y'}, {0xF2, 'z'}, {0xE3, '{'}, {0x9C, '}'}, {0x1B, ','}, {0x11, ','},
    {0x1A, '+'}, {0x10, '+'}, {0x18, '-'}, {0x1E, '-'}, {0x19, '.'}, {0x1F, '.'},
};

// ASCII look-alikes of the characters outside ASCII, sixteen to a line.
constexpr std::string_view lowLookalikes = " ooVDCS*oOo/+dd*><|!PS_|^v><L-^v";
constexpr std::string_view highLookalikes =
    "CueaaaaceeeiiiAA"  // 0x80
    "EaAooouuyOUcLYPf"  // 0x90
    "aiounNao?--24!<>"  // 0xA0
    ".:#|++++++|+++++"  // 0xB0
    "++++-++++++++=++"  // 0xC0
    "+++++++++++#####"  // 0xD0
    "aBGpSsmtFTOd8fen"  // 0xE0
    "=+><()/~o..Vn2# "; // 0xF0
static_assert(lowLookalikes.size() == 32 && highLookalikes.size() == 128);

char asciiLookalike(std::uint8_t byte) {
  if (byte < 0x20) return lowLookalikes[byte];
  if (byte == 0x7F) return '^';
  if (byte >= 0x80) return highLookalikes[byte - 0x80];
  return static_cast<char>(byte);
}

std::optional<char> lineDrawingLetter(std::uint8_t byte) {
  for (const LineDrawing& entry : lineDrawings)
    if (entry.byte == byte) return entry.letter;
  return std::nullopt;
}

}  // namespace

char32_t cp437Glyph(std::uint8_t byte) {
  if (byte == 0x00 || byte == 0xFF) return U' ';
  return static_cast<char32_t>(cp437ToUnicode[byte]);
}

GlyphTable unicodeGlyphs() {
  GlyphTable table;
  for (int byte = 0; byte < 256; ++byte)
    table[byte] = {static_cast<char32_t>(cp437Glyph(static_cast<std::uint8_t>(byte))), false};
  return table;
}

GlyphTable narrowGlyphs(const std::function<bool(char32_t)>& writable) {
  GlyphTable table;
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<std::uint8_t>(value);
    const char32_t glyph = cp437Glyph(byte);
    if (glyph < 0x7F || writable(glyph))
      table[value] = {static_cast<char32_t>(glyph), false};
    else if (const std::optional<char> letter = lineDrawingLetter(byte))
      table[value] = {static_cast<char32_t>(*letter), true};
    else
      table[value] = {static_cast<char32_t>(asciiLookalike(byte)), false};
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

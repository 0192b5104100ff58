#include "console/terminal/model/glyphs.h"

#include <cctype>
#include <string_view>

#include "common/cp437_glyphs.h"

namespace {

// The VT100's line-drawing letters and the glyphs they draw. A code page
// glyph whose letter only looks like it (a double line, a heavier shade)
// is not drawn through the set where UTF-8 can write the glyph itself.
struct LetterGlyph {
  char letter;
  char32_t glyph;
};
constexpr LetterGlyph vt100LineDrawing[] = {
    {'`', U'\u25C6'}, {'a', U'\u2592'}, {'f', U'\u00B0'}, {'g', U'\u00B1'}, {'j', U'\u2518'},
    {'k', U'\u2510'}, {'l', U'\u250C'}, {'m', U'\u2514'}, {'n', U'\u253C'}, {'q', U'\u2500'},
    {'t', U'\u251C'}, {'u', U'\u2524'}, {'v', U'\u2534'}, {'w', U'\u252C'}, {'x', U'\u2502'},
    {'y', U'\u2264'}, {'z', U'\u2265'}, {'{', U'\u03C0'}, {'|', U'\u2260'}, {'}', U'\u00A3'},
    {'~', U'\u00B7'},
};

char exactLetter(const Cp437Glyph& row) {
  for (const auto& [letter, glyph] : vt100LineDrawing)
    if (letter == row.lineDrawing && glyph == row.unicode) return letter;
  return 0;
}

}  // namespace

GlyphTable unicodeGlyphs(bool lineDrawing) {
  GlyphTable table;
  for (int byte = 0; byte < 256; ++byte) {
    table[byte] = {cp437Glyph(static_cast<std::uint8_t>(byte))};
    if (lineDrawing) table[byte].letter = exactLetter(cp437Glyphs[byte]);
  }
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

bool lineDrawingRefused(const char* noUtf8LineDrawing) {
  return noUtf8LineDrawing != nullptr && *noUtf8LineDrawing != '\0' &&
         std::string_view(noUtf8LineDrawing) != "0";
}

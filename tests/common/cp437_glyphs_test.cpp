// The glyph table: each byte's two stand-ins, the line-drawing letter and
// the ASCII look-alike, show the same kind of thing as its glyph.
#include "common/cp437_glyphs.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// What each letter of the line-drawing set draws, as the ASCII a glyph drawn
// by it may fall back to.
std::string_view looksOfLetter(char letter) {
  switch (letter) {
    case 'l':
    case 'k':
    case 'm':
    case 'j':
    case 't':
    case 'u':
    case 'v':
    case 'w':
    case 'n': return "+";  // corners, tees and the crossing
    case 'q': return "-=";
    case 'x': return "|";
    case 'h':
    case 'a': return ":%#";  // shades
    case '0': return "#";    // the solid block
    case '-': return "^";
    case '.': return "v";
    case ',': return "<";
    case '+': return ">";
    case '`': return "*";   // diamond
    case '~': return "*.";  // bullet
    case 'f': return "o";   // degree
    case 'g': return "+";   // plus-minus
    case 'y': return "<";
    case 'z': return ">";
    case '{': return "p";  // pi
    case '}': return "L";  // pound
    default: return "";
  }
}

// The stand-ins a glyph of a kind must have; nothing where any will do.
struct Kind {
  std::string_view letters, looks;
};
Kind kindOf(char32_t glyph) {
  switch (glyph) {
    case U'─':
    case U'═': return {"q", "-="};
    case U'│':
    case U'║': return {"x", "|"};
    case U'░':
    case U'▒':
    case U'▓': return {"ha", ":%#"};
    case U'↑':
    case U'▲': return {"-", "^"};
    case U'↓':
    case U'▼': return {".", "v"};
    case U'←':
    case U'◄': return {",", "<"};
    case U'→':
    case U'►': return {"+", ">"};
    case U'■': return {"0", "#"};
    default: break;
  }
  if (glyph >= U'\u2500' && glyph <= U'\u257F') return {"lkmjtuvwn", "+"};
  if (glyph >= U'\u2580' && glyph <= U'\u259F') return {"0", "#"};
  return {};
}

TEST(Cp437Glyphs, BothStandInsOfEveryGlyphAgreeWithIt) {
  for (int byte = 0; byte < 256; ++byte) {
    const Cp437Glyph& row = cp437Glyphs[byte];
    SCOPED_TRACE(testing::Message() << std::hex << byte << " U+" << static_cast<int>(row.unicode));
    EXPECT_TRUE(row.lookalike >= 0x20 && row.lookalike < 0x7F);
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(row.unicode, static_cast<char32_t>(byte));
      EXPECT_EQ(row.lookalike, byte);
      EXPECT_EQ(row.lineDrawing, 0);
      continue;
    }
    if (row.lineDrawing != 0) {
      EXPECT_NE(looksOfLetter(row.lineDrawing).find(row.lookalike), std::string_view::npos)
          << "letter " << row.lineDrawing << " look-alike " << row.lookalike;
    }
    const Kind kind = kindOf(row.unicode);
    if (!kind.letters.empty()) {
      EXPECT_NE(row.lineDrawing, 0);
      EXPECT_NE(kind.letters.find(row.lineDrawing), std::string_view::npos) << row.lineDrawing;
      EXPECT_NE(kind.looks.find(row.lookalike), std::string_view::npos) << row.lookalike;
    }
  }
}

TEST(Cp437Glyphs, TheGlyphsOfTheScreensStandInAsExpected) {
  const struct {
    int byte;
    char32_t unicode;
    char lineDrawing, lookalike;
  } cases[] = {
      {0x18, U'↑', '-', '^'},    {0x19, U'↓', '.', 'v'}, {0xDB, U'█', '0', '#'},
      {0xB0, U'░', 'h', ':'},    {0xB1, U'▒', 'a', '%'}, {0xB2, U'▓', 'a', '#'},
      {0xC4, U'─', 'q', '-'},    {0xB3, U'│', 'x', '|'}, {0xC5, U'┼', 'n', '+'},
      {0xCD, U'═', 'q', '='},    {0x82, U'é', 0, 'e'},   {0x00, U' ', 0, ' '},
      {0xFF, U'\u00A0', 0, ' '},
  };
  for (const auto& [byte, unicode, lineDrawing, lookalike] : cases) {
    SCOPED_TRACE(byte);
    EXPECT_EQ(cp437Glyphs[byte].unicode, unicode);
    EXPECT_EQ(cp437Glyphs[byte].lineDrawing, lineDrawing);
    EXPECT_EQ(cp437Glyphs[byte].lookalike, lookalike);
  }
}

}  // namespace

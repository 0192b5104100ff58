#include <gtest/gtest.h>

#include <set>

#include "common/cp437.h"
#include "common/cp437_glyphs.h"
#include "console/terminal/model/frame_writer.h"
#include "console/terminal/model/glyphs.h"
#include "console/terminal/model/pc_colours.h"
#include "console/terminal/model/screen_flush.h"

namespace {

TEST(Glyphs, UnicodeTableShowsEveryByteAndNoControlCharacter) {
  const GlyphTable table = unicodeGlyphs(true);
  EXPECT_EQ(table[0x00].ch, L' ');
  EXPECT_EQ(table[0xFF].ch, L' ');
  EXPECT_EQ(table[0x1B].ch, L'←');
  EXPECT_EQ(table[0xC9].ch, L'╔');
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    EXPECT_GE(table[byte].ch, 0x20);
    EXPECT_NE(table[byte].ch, 0x7F);
    EXPECT_FALSE(table[byte].lineDrawing);
  }
}

// In UTF-8 a glyph carries a line-drawing letter only where the letter
// draws that very glyph: a double line or a darker shade keeps its own.
TEST(Glyphs, UnicodeTableGivesTheLetterOnlyOfTheSameGlyph) {
  const GlyphTable letters = unicodeGlyphs(true), none = unicodeGlyphs(false);
  const struct {
    int byte;
    char letter;
  } cases[] = {{0xC4, 'q'}, {0xB3, 'x'}, {0xDA, 'l'}, {0xD9, 'j'}, {0xC5, 'n'},
               {0xB1, 'a'}, {0xF8, 'f'}, {0xF1, 'g'}, {0xFA, '~'}, {0xE3, '{'},
               {0xCD, 0},   {0xBA, 0},   {0xC9, 0},   {0xB0, 0},   {0xB2, 0},
               {0xDB, 0},   {0x04, 0},   {0xF9, 0},   {'q', 0}};
  for (const auto& [byte, letter] : cases) EXPECT_EQ(letters[byte].letter, letter) << byte;
  for (const Glyph& glyph : none) EXPECT_EQ(glyph.letter, 0);
}

// U8 in a description, or the user's NCURSES_NO_UTF8_ACS, says the set is
// not drawn while the terminal takes UTF-8.
TEST(Glyphs, LineDrawingInUtf8WhereTheDescriptionAllowsIt) {
  for (const auto& [type, allowed] : {std::pair{"xterm-256color", true},
                                      {"alacritty", true},
                                      {"screen.xterm-256color", true},
                                      {"linux", false},
                                      {"screen-256color", false},
                                      {"tmux-256color", false},
                                      {"putty-256color", false}})
    EXPECT_EQ(terminalCaps(*builtInTerminfo(type)).lineDrawingInUtf8, allowed) << type;
  for (const auto& [setting, refused] : {std::pair<const char*, bool>{nullptr, false},
                                         {"", false},
                                         {"0", false},
                                         {"1", true},
                                         {"yes", true}})
    EXPECT_EQ(lineDrawingRefused(setting), refused) << (setting ? setting : "unset");
}

// A hand-back leaves the terminal out of its line-drawing set, also where
// the description's reset does not end it.
TEST(Glyphs, HandBackEndsTheLineDrawingSet) {
  for (const auto& [type, bytes] : {std::pair{"xterm-256color", "\x1b(B\x1b[m"},
                                    {"vt100", "\x1b[m\x0f"},
                                    {"st-256color", "\x1b[0m\x1b(B"},
                                    {"xterm-mono", "\x1b[m\x0f"}})
    EXPECT_EQ(plainBytes(terminalCaps(*builtInTerminfo(type))), bytes) << type;
}

// Without the locale's help: line drawing where the terminal has it, ASCII
// look-alikes otherwise, and never a byte beyond ASCII.
TEST(Glyphs, NarrowTableStaysReadable) {
  const GlyphTable table = narrowGlyphs([](char32_t) { return false; });
  const struct {
    int byte;
    wchar_t ch;
    bool lineDrawing;
  } cases[] = {{'A', L'A', false},  {0xC4, L'q', true},  {0xCD, L'q', true},  {0xB3, L'x', true},
               {0xC9, L'l', true},  {0xBC, L'j', true},  {0xC5, L'n', true},  {0xB1, L'a', true},
               {0xDB, L'0', true},  {0x82, L'e', false}, {0x9A, L'U', false}, {0x00, L' ', false},
               {0xFF, L' ', false}, {0x7F, L'^', false}, {0x01, L'o', false}};
  for (const auto& [byte, ch, lineDrawing] : cases) {
    SCOPED_TRACE(byte);
    EXPECT_EQ(table[byte].ch, ch);
    EXPECT_EQ(table[byte].lineDrawing, lineDrawing);
  }
  for (const Glyph& glyph : table) EXPECT_TRUE(glyph.ch >= 0x20 && glyph.ch < 0x7F);
}

// On a terminal whose line-drawing set lacks a letter, or that has none, a
// glyph drawn by it shows as its own look-alike, the one the glyph table
// gives it.
TEST(Glyphs, WithoutTheLineDrawingLetterEachGlyphShowsItsLookalike) {
  const GlyphTable table = narrowGlyphs([](char32_t) { return false; });
  TerminalCaps caps = terminalCaps(*builtInTerminfo("xterm-256color"));
  caps.lineDrawingPairs.clear();
  FrameWriter writer(caps);
  writer.resize(80, 25);
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    writer.moveTo(byte % 64, byte / 64);
    writer.take();
    writer.glyph(table[byte]);
    const std::string bytes = writer.take();
    ASSERT_FALSE(bytes.empty());
    const char expected =
        byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : cp437Glyphs[byte].lookalike;
    EXPECT_EQ(bytes.back(), expected);
  }
}

TEST(Glyphs, NarrowTableUsesWhatTheLocaleCanWrite) {
  const GlyphTable latin = narrowGlyphs([](char32_t glyph) { return glyph < 0x100; });
  EXPECT_EQ(latin[0x82].ch, L'é');
  EXPECT_EQ(latin[0xC4].ch, L'q');
}

TEST(PcColours, TerminalNumbersAndDepth) {
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(terminalColour(pc), expected[pc]) << pc;
  EXPECT_EQ(colourDepthOf(256, 65536), ColourDepth::sixteen);
  EXPECT_EQ(colourDepthOf(16, 256), ColourDepth::sixteen);
  EXPECT_EQ(colourDepthOf(8, 64), ColourDepth::eight);
  EXPECT_EQ(colourDepthOf(16, 64), ColourDepth::eight);
  EXPECT_EQ(colourDepthOf(0, 0), ColourDepth::none);
}

// Every attribute has a pair of its own colours, none of them pair 0 (the
// terminal's default colours, which are not the PC's black).
TEST(PcColours, PairsCoverEveryAttribute) {
  for (ColourDepth depth : {ColourDepth::sixteen, ColourDepth::eight}) {
    std::set<int> defined;
    for (const ColourPair& pair : colourPairs(depth)) defined.insert(pair.pair);
    for (int attr = 0; attr < 256; ++attr) {
      const CellLook look = cellLook(static_cast<std::uint8_t>(attr), depth);
      EXPECT_TRUE(defined.count(look.pair)) << attr;
      const ColourPair colours = pairColours(look.pair, depth);
      EXPECT_EQ(colours.background, terminalColour((attr >> 4) & 7)) << attr;
      EXPECT_EQ(look.blink, (attr & 0x80) != 0) << attr;
    }
  }
  EXPECT_EQ(pairColours(cellLook(0x1E, ColourDepth::sixteen).pair, ColourDepth::sixteen).foreground,
            11);
  EXPECT_TRUE(cellLook(0x1E, ColourDepth::eight).bold);
  EXPECT_FALSE(cellLook(0x1E, ColourDepth::sixteen).bold);
}

// A direct-colour terminal takes red, green and blue for colour numbers,
// where a palette index would be a shade of black.
TEST(PcColours, DirectColourTerminalGetsThePcsOwnColours) {
  EXPECT_EQ(colourDepthOf(0x1000000, 0x10000), ColourDepth::direct);
  const struct {
    int attr, foreground, background;
  } cases[] = {{0x1E, 0xFFFF55, 0x0000AA}, {0x07, 0xAAAAAA, 0x000000}, {0x4F, 0xFFFFFF, 0xAA0000},
               {0x70, 0x000000, 0xAAAAAA}, {0x68, 0x555555, 0xAA5500}, {0xB9, 0x5555FF, 0x00AAAA}};
  for (const auto& [attr, foreground, background] : cases) {
    SCOPED_TRACE(attr);
    const CellLook look = cellLook(static_cast<std::uint8_t>(attr), ColourDepth::direct);
    EXPECT_FALSE(look.bold);
    const ColourPair colours = pairColours(look.pair, ColourDepth::direct);
    EXPECT_EQ(colours.foreground, foreground);
    EXPECT_EQ(colours.background, background);
  }
  std::set<int> defined;
  for (const ColourPair& pair : colourPairs(ColourDepth::direct)) defined.insert(pair.pair);
  for (int attr = 0; attr < 256; ++attr) {
    const int pair = cellLook(static_cast<std::uint8_t>(attr), ColourDepth::direct).pair;
    EXPECT_TRUE(pair != 0 && defined.count(pair)) << attr;
  }
}

// Light backgrounds, and bars in a colour other than the screen's own: the
// start screen's selected row (0x1F on black) and the viewer's text (0x1E on
// blue) differ.
TEST(PcColours, WithoutColourLightBackgroundsAndBarsAreReversed) {
  const struct {
    int attr, ground;
    bool bold, reverse, hidden;
  } cases[] = {
      {0x07, 0, false, false, false}, {0x70, 0, false, true, false}, {0x1E, 1, true, false, false},
      {0x1F, 0, true, true, false},   {0x0C, 0, true, false, false}, {0x4F, 1, true, true, false},
      {0x0F, 1, true, false, false},  {0x30, 0, false, true, false}, {0x11, 1, false, false, true}};
  for (const auto& [attr, ground, bold, reverse, hidden] : cases) {
    SCOPED_TRACE(attr);
    const CellLook look = cellLook(static_cast<std::uint8_t>(attr), ColourDepth::none, ground);
    EXPECT_EQ(look.pair, 0);
    EXPECT_EQ(look.bold, bold);
    EXPECT_EQ(look.reverse, reverse);
    EXPECT_EQ(look.hideText, hidden);
  }
}

TEST(ScreenFlush, WholeRowMovesBecomeScrolls) {
  const struct {
    MovedRect move;
    bool scrolls;
    ScreenScroll scroll;
  } cases[] = {
      {{1, 5, 80, 25, 1, 4}, true, {4, 25, 1}},   // the viewer's line down
      {{1, 4, 80, 24, 1, 5}, true, {4, 25, -1}},  // and up
      {{1, 10, 80, 20, 1, 7}, true, {7, 20, 3}},
      {{2, 5, 80, 25, 2, 4}, false, {}},  // not the whole width
      {{1, 5, 79, 25, 1, 4}, false, {}},
      {{1, 5, 80, 25, 1, 5}, false, {}},  // no move
      {{1, 5, 80, 6, 1, 10}, false, {}},  // moved past itself
  };
  for (const auto& [move, scrolls, scroll] : cases) {
    SCOPED_TRACE(testing::Message() << move.top << "-" << move.bottom << " to " << move.destTop);
    const std::optional<ScreenScroll> found = scrollFor(move);
    ASSERT_EQ(found.has_value(), scrolls);
    if (!scrolls) continue;
    EXPECT_EQ(found->first, scroll.first);
    EXPECT_EQ(found->last, scroll.last);
    EXPECT_EQ(found->lines, scroll.lines);
  }
}

}  // namespace

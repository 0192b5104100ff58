// The page's glyphs, the text it prints, and the cells it touches.
#include <gtest/gtest.h>

#include <string>

#include "console/web/glyph_text.h"
#include "console/web/print_text.h"
#include "console/web/shown_cells.h"

namespace {

TEST(GlyphText, EveryByteHasOneCharacterAndTheBlanksShowAsSpaces) {
  const std::string text = glyphText();
  std::size_t characters = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx, so the mask leaves 0x80 and they add nothing:
  // the three bytes of U+263A count as one character.
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  EXPECT_EQ(characters, 256u);
  EXPECT_EQ(pageGlyph(0x00), U' ');
  EXPECT_EQ(pageGlyph(0xFF), U' ');
  EXPECT_EQ(pageGlyph('A'), U'A');
  EXPECT_EQ(pageGlyph(0x01), U'\u263A');
  EXPECT_EQ(pageGlyph(0xC9), U'\u2554');
  EXPECT_EQ(pageGlyph(0xDB), U'\u2588');
  EXPECT_TRUE(text.starts_with(" \u263A\u263B"));
  EXPECT_TRUE(text.ends_with("\u25A0 "));
}

TEST(PrintText, TheBytesPrintingSendsAsLinesAndSheets) {
  // Carriage returns vanish while line feeds and form feeds stay; the other bytes come out as
  // their glyphs in UTF-8, even the control byte 0x01.
  const std::pair<std::string, std::string> cases[] = {
      {"\rone\n\rtwo\n\r\f", "one\ntwo\n\f"},
      {"\r\n\r\n\r\f", "\n\n\f"},
      {std::string("\r\xC9\xCD\xBB\n\r\f"), "\u2554\u2550\u2557\n\f"},
      {std::string("\x01\x7F", 2), "\u263A\u2302"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(printText(bytes), text);
}

TEST(ShownCells, TheFirstShowingTouchesEveryCellThenOnlyTheChangedOnes) {
  VideoCells cells;
  ShownCells shown;
  // Each call also remembers the cells it was given, so asking again with the same cells yields
  // nothing.
  EXPECT_EQ(shown.changesFrom(cells).size(), static_cast<std::size_t>(visibleCells));
  EXPECT_TRUE(shown.changesFrom(cells).empty());

  cells.put(81, 'x', 0x1E);
  // The last cell on the screen: 80 * 25 = 2000 cells, counted from 0.
  cells.put(1999, 'y', 0x07);
  cells.put(2100, 'z', 0x07);  // beyond the screen: never shown
  EXPECT_EQ(shown.changesFrom(cells),
            (std::vector<std::uint32_t>{cellChange(81, 'x', 0x1E), cellChange(1999, 'y', 0x07)}));
  // Written again as it was: a write, but no cell changed.
  cells.put(81, 'x', 0x1E);
  EXPECT_TRUE(shown.changesFrom(cells).empty());
  // A new attribute alone is a change, and its entry still carries the character.
  cells.setAttr(81, 0x9E);
  EXPECT_EQ(shown.changesFrom(cells), (std::vector<std::uint32_t>{cellChange(81, 'x', 0x9E)}));
}

}  // namespace

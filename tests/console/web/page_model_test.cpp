// The page's glyphs, the text it prints, and the cells it touches.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/cp437_glyphs.h"
#include "console/web/glyph_text.h"
#include "console/web/print_text.h"
#include "console/web/shown_cells.h"

namespace {

TEST(GlyphText, EveryByteHasOneCharacterAndTheBlanksShowAsSpaces) {
  const std::string text = glyphText();
  std::size_t characters = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts each character once,
  // however many bytes it takes.
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  EXPECT_EQ(characters, 256u);
  EXPECT_EQ(cp437Glyph(0x00), U' ');
  EXPECT_EQ(cp437Glyph(0xFF), U' ');
  EXPECT_EQ(cp437Glyph('A'), U'A');
  EXPECT_EQ(cp437Glyph(0x01), U'\u263A');
  EXPECT_EQ(cp437Glyph(0xC9), U'\u2554');
  EXPECT_EQ(cp437Glyph(0xDB), U'\u2588');
  EXPECT_TRUE(text.starts_with(" \u263A\u263B"));
  EXPECT_TRUE(text.ends_with("\u25A0 "));
}

TEST(PrintText, TheBytesPrintingSendsAsLinesAndSheets) {
  // The carriage return leaves no trace, the line feed ends a line and the form feed stays as the
  // end of a sheet. Bytes such as 0x01 and 0x7F come out as their pictures.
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
  // Asking for the changes also records them as shown, which is why the second call on the same
  // cells finds none.
  EXPECT_EQ(shown.changesFrom(cells).size(), static_cast<std::size_t>(visibleCells));
  EXPECT_TRUE(shown.changesFrom(cells).empty());

  cells.put(81, 'x', 0x1E);
  cells.put(1999, 'y', 0x07);
  cells.put(2100, 'z', 0x07);  // beyond the screen: never shown
  EXPECT_EQ(shown.changesFrom(cells),
            (std::vector<std::uint32_t>{cellChange(81, 'x', 0x1E), cellChange(1999, 'y', 0x07)}));
  // Written again as it was: a write, but no cell changed.
  cells.put(81, 'x', 0x1E);
  EXPECT_TRUE(shown.changesFrom(cells).empty());
  // The attribute alone makes a change: the character stays x while 0x1E becomes 0x9E.
  cells.setAttr(81, 0x9E);
  EXPECT_EQ(shown.changesFrom(cells), (std::vector<std::uint32_t>{cellChange(81, 'x', 0x9E)}));
}

}  // namespace

namespace {

// An empty vector stands for a move that gives no order; a real order has an entry for each screen
// row, so the two cannot be confused.
std::vector<int> orderOf(const MovedRect& move) {
  const std::optional<RowOrder> order = rowOrderOf(move);
  return order ? std::vector<int>(order->begin(), order->end()) : std::vector<int>{};
}

std::vector<int> rowsFrom(std::initializer_list<int> head, int from) {
  std::vector<int> rows(head);
  for (int row = from; static_cast<int>(rows.size()) < screenRows; ++row) rows.push_back(row);
  return rows;
}

TEST(RowOrder, WholeRowsMovedTakeTheirElementsAlongAndTheRowsLandedOnTakeThePlacesLeft) {
  // The viewer's line down and line up: rows 5..25 up to 4, rows 4..24 down to 5.
  std::vector<int> down{0, 1, 2};
  // The index is the new place and the value the old row, both from 0, while the rectangle counts
  // from 1. Rows 4 to 24 take places 3 to 23, and old row 3, which was landed on, takes the free
  // place 24.
  for (int row = 4; row < 25; ++row) down.push_back(row);
  down.push_back(3);
  EXPECT_EQ(orderOf({1, 5, 80, 25, 1, 4}), down);
  std::vector<int> up{0, 1, 2, 24};
  for (int row = 3; row < 24; ++row) up.push_back(row);
  EXPECT_EQ(orderOf({1, 4, 80, 24, 1, 5}), up);
  // Three rows moved far down: the three landed on go to the three left.
  EXPECT_EQ(orderOf({1, 1, 80, 3, 1, 11}),
            rowsFrom({10, 11, 12, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2}, 13));
  // No order comes from a rectangle that misses the first or last column, nor from one that lands
  // where it already is.
  for (const MovedRect& none : {MovedRect{2, 5, 80, 25, 2, 4}, MovedRect{1, 5, 79, 25, 1, 4},
                                MovedRect{1, 5, 80, 25, 1, 5}})
    EXPECT_TRUE(orderOf(none).empty());
}

TEST(ShownCells, RowsMovedOnThePageAreNotTouchedAgain) {
  VideoCells cells;
  for (int row = 0; row < screenRows; ++row)
    for (int column = 0; column < screenColumns; ++column)
      cells.put(row * screenColumns + column, static_cast<std::uint8_t>('A' + row), 0x1E);
  ShownCells shown;
  shown.changesFrom(cells);
  // The line step as the console makes it: rows 5..25 up one, a new row 25.
  const MovedRect move{1, 5, 80, 25, 1, 4};
  // A cell is two bytes, and 21 rows move from row 4 to row 3 counted from 0. Source and target
  // overlap, so memcpy would not do.
  std::memmove(&cells.bytes[2 * 3 * screenColumns], &cells.bytes[2 * 4 * screenColumns],
               2 * 21 * screenColumns);
  for (int column = 0; column < screenColumns; ++column)
    cells.put(24 * screenColumns + column, 'z', 0x1E);
  // This must come before the changes are asked for. Without it, the 21 moved rows would differ
  // from what was shown too, making 22 rows or 1760 cells instead of the 80 of the new bottom row.
  shown.rowsMoved(*rowOrderOf(move));
  const std::vector<std::uint32_t>& changes = shown.changesFrom(cells);
  ASSERT_EQ(changes.size(), static_cast<std::size_t>(screenColumns));
  EXPECT_EQ(changes.front(), cellChange(24 * screenColumns, 'z', 0x1E));
}

}  // namespace

// Cells as the Windows console takes them, and the last screen as the runs
// written onto the user's own buffer.
#include "console/windows/cell_record.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ConsoleCellRecord, GlyphInUtf16AndAttributeWithASteadyBlink) {
  EXPECT_EQ(cellRecord('A', 0x1E).ch, u'A');
  EXPECT_EQ(cellRecord('A', 0x1E).attributes, 0x1E);
  EXPECT_EQ(cellRecord(0xDB, 0x07).ch, u'█');
  EXPECT_EQ(cellRecord(0x01, 0x07).ch, u'☺');
  EXPECT_EQ(cellRecord(0x00, 0x07).ch, u' ');
  // Bit 7 would make the console's background bright: the cell blinks on
  // the PC over its dark background, and shows steady on it here.
  EXPECT_EQ(cellRecord('*', 0x9C).attributes, 0x1C);
  EXPECT_EQ(cellRecord('*', 0xFF).attributes, 0x7F);
}

TEST(ConsoleFinalRows, RowsDownToTheLastShownWithoutTrailingBlanks) {
  VideoCells cells;
  const std::string thanks = "Thanks";
  for (std::size_t i = 0; i < thanks.size(); ++i)
    cells.put(static_cast<int>(i), static_cast<std::uint8_t>(thanks[i]), i < 3 ? 0x0E : 0x0C);
  cells.put(2 * screenColumns + 4, 0xC9, 0x8F);  // row 3: a blinking corner after blanks
  cells.put(2 * screenColumns + 5, ' ', 0x07);
  cells.put(4 * screenColumns + 79, 0xFF, 0x07);  // row 5: only the other blank
  const std::vector<TextRow> rows = finalRows(cells);
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(rows[0].size(), 2u);
  EXPECT_EQ(rows[0][0].attributes, 0x0E);
  EXPECT_EQ(rows[0][0].text, u"Tha");
  EXPECT_EQ(rows[0][1].attributes, 0x0C);
  EXPECT_EQ(rows[0][1].text, u"nks");
  EXPECT_TRUE(rows[1].empty());
  ASSERT_EQ(rows[2].size(), 2u);
  EXPECT_EQ(rows[2][0].text, u"    ");
  EXPECT_EQ(rows[2][1].attributes, 0x0F);
  EXPECT_EQ(rows[2][1].text, u"╔");
  EXPECT_TRUE(finalRows(VideoCells{}).empty());
}

TEST(ConsoleFinalRows, ABlankOnAColouredBackgroundIsShown) {
  VideoCells cells;
  cells.put(10, ' ', 0x40);
  const std::vector<TextRow> rows = finalRows(cells);
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0].size(), 2u);
  EXPECT_EQ(rows[0][1].attributes, 0x40);
  EXPECT_EQ(rows[0][1].text, u" ");
}

}  // namespace

// The shadow of what the terminal shows, as rows move on the terminal: a row
// keeps what it showed only where the terminal moved it there.
#include "console/terminal/model/screen_shadow.h"

#include <gtest/gtest.h>

namespace {

// Every cell of row `row` holds the letter for `mark`.
void fillRow(VideoCells& cells, int row, char mark) {
  for (int column = 0; column < screenColumns; ++column)
    cells.put(row * screenColumns + column, static_cast<std::uint8_t>(mark), 0x1E);
}

ScreenShadow shadowOf(const VideoCells& cells) {
  ScreenShadow shadow;
  for (int cell = 0; cell < visibleCells; ++cell)
    shadow.record(cell, cells.charAt(cell), cells.attrAt(cell));
  for (int row = 0; row < screenRows; ++row) shadow.rowDone(row);
  return shadow;
}

TEST(ScreenShadow, MovedRowsKeepTheirCellsAndRowsBroughtInAreUnknown) {
  VideoCells before;
  for (int row = 0; row < screenRows; ++row) fillRow(before, row, static_cast<char>('A' + row));
  const struct {
    int lines;
    bool moved;
    const char* rows3to8;  // what rows 3-8 show afterwards; '?' unknown
  } cases[] = {
      {2, true, "FGHI??"},   // the text goes up by two
      {-2, true, "??DEFG"},  // down by two
      {6, true, "??????"},   // by the whole block
      {1, false, "??????"},  // the terminal could not
  };
  for (const auto& [lines, moved, rows] : cases) {
    SCOPED_TRACE(testing::Message() << lines << (moved ? " moved" : " not moved"));
    ScreenShadow shadow = shadowOf(before);
    shadow.moveRows(3, 6, lines, moved);
    for (int at = 0; at < 6; ++at) {
      const int row = 3 + at;
      EXPECT_EQ(shadow.rowKnown(row), rows[at] != '?') << "row " << row;
      VideoCells expected = before;
      fillRow(expected, row, rows[at]);
      if (rows[at] != '?') {
        EXPECT_TRUE(shadow.rowShows(expected, row)) << "row " << row;
      }
    }
    EXPECT_TRUE(shadow.rowShows(before, 2));
    EXPECT_TRUE(shadow.rowShows(before, 9));
  }
}

}  // namespace

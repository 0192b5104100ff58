// Which part of the 80x25 screen a window of each size shows.
#include "console/screen_view.h"

#include <gtest/gtest.h>

namespace {

// Spare room is halved and rounded down: 120x40 leaves 40 columns and 15 rows, so left is 20 and
// top is 7. With 24 rows one row must go, the bottom one if blank, else the top one.
TEST(ScreenView, PartShownForEachWindowSize) {
  VideoCells bottomBlank;
  VideoCells bottomUsed;
  // The last cell of the bottom row; the coloured blank below sits in its first, so both ends
  // count.
  bottomUsed.put(visibleCells - 1, 'x', 0x07);
  VideoCells bottomColoured;
  bottomColoured.put(visibleCells - 80, ' ', 0x10);
  struct Case {
    const char* what;
    // Refers to the buffers above, which must outlive the table.
    const VideoCells& cells;
    int columns, rows;
    ScreenView view;
  };
  const Case cases[] = {
      {"exactly 80x25", bottomBlank, 80, 25, {true, 1, 25, 0, 0}},
      {"larger: centred", bottomBlank, 120, 40, {true, 1, 25, 20, 7}},
      {"odd margins round down", bottomBlank, 81, 26, {true, 1, 25, 0, 0}},
      {"24 rows, bottom row blank: rows 1-24", bottomBlank, 80, 24, {true, 1, 24, 0, 0}},
      {"24 rows, bottom row used: rows 2-25", bottomUsed, 80, 24, {true, 2, 24, 0, 0}},
      {"a blank on blue counts as used", bottomColoured, 100, 24, {true, 2, 24, 10, 0}},
      {"too narrow", bottomBlank, 79, 25, {false, 1, 0, 0, 0}},
      {"too low", bottomBlank, 80, 23, {false, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const ScreenView view = screenView(c.cells, c.columns, c.rows);
    EXPECT_EQ(view.fits, c.view.fits) << c.what;
    // Where nothing fits, the table's other numbers are not compared.
    if (!view.fits) continue;
    EXPECT_EQ(view.firstRow, c.view.firstRow) << c.what;
    EXPECT_EQ(view.rows, c.view.rows) << c.what;
    EXPECT_EQ(view.left, c.view.left) << c.what;
    EXPECT_EQ(view.top, c.view.top) << c.what;
  }
}

// The least height named is 24, not 25, as one row can be left out.
TEST(ScreenView, NoticeNamesBothSizes) {
  EXPECT_EQ(tooSmallNotice("terminal", 72, 20),
            "Please make the terminal at least 80x24 (it is 72x20)");
  EXPECT_EQ(tooSmallNotice("console window", 72, 20),
            "Please make the console window at least 80x24 (it is 72x20)");
}

TEST(ScreenView, LastShownColumn) {
  VideoCells cells;
  EXPECT_EQ(lastShownColumn(cells, 0), -1);
  cells.put(5, 0xFF, 0x8F);  // the other blank, blinking white on black
  EXPECT_EQ(lastShownColumn(cells, 0), -1);
  cells.put(7, 'x', 0x07);
  cells.put(9, 0x00, 0x70);  // a blank on grey
  EXPECT_EQ(lastShownColumn(cells, 0), 9);
  // Rows count from 0 here, while firstRow counts from 1.
  EXPECT_EQ(lastShownColumn(cells, 1), -1);
}

}  // namespace

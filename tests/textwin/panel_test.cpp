/*
 * These tests check how framed panels are drawn, how the cells beneath them are saved and how
 * closing puts them back. Opening with saving takes a numbered slot, which the window record
 * remembers and closing frees; opening without saving takes none. Most tests paint a pattern, copy
 * the whole video buffer, open and close panels and compare. The slots are shared by all panels,
 * so the tests also cover reuse, records that name a slot they do not own, and running out of
 * slots or memory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/scripted_kit.h"
#include "textwin/heap.h"
#include "textwin/textwin.h"

namespace {

using Cells = std::vector<std::uint8_t>;

// Copies characters and attributes alike, two bytes per cell, over the whole buffer.
Cells screenCells() { return Cells(std::begin(videoCells.bytes), std::end(videoCells.bytes)); }

// Every cell different from its neighbours, so that a cell put back in the
// wrong place or not at all shows.
void paintScreen() {
  // The character pattern repeats after 90 cells and a row has 80, so cells above one another
  // differ too.
  for (int cell = 0; cell < bufferCells; ++cell)
    videoCells.put(cell, static_cast<std::uint8_t>('!' + cell % 90),
                   static_cast<TextAttr>(cell * 7 % 256));
}

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freshKit(device);
    paintScreen();
  }

  // The interior starts one column right of x and one row below y, so right is x + width + 1 and
  // bottom is y + height + 1.
  TextWindow panel(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
                   std::int16_t fg = 0, std::int16_t bg = 7) {
    TextWindow w;
    createWindow(&w, x, y, width, height, fg, bg, 0, 0);
    return w;
  }

  ScriptedConsole device;
};

TEST_F(PanelTest, DrawsTheFrameAndLeavesTheBorderColumns) {
  TextWindow dialog = panel(0, 10, 40, 5);  // centred: x 20, right 61, bottom 16
  const Cells before = screenCells();
  openPanel(&dialog, 1);
  for (int column = 21; column <= 60; ++column) {
    EXPECT_EQ(charAt(column, 10), 223) << column;
    EXPECT_EQ(attrAt(column, 10), 0x7F) << column;
    EXPECT_EQ(charAt(column, 16), 220) << column;
    EXPECT_EQ(attrAt(column, 16), 0x78) << column;
    for (int row = 11; row <= 15; ++row) {
      EXPECT_EQ(charAt(column, row), ' ');
      EXPECT_EQ(attrAt(column, row), 0x70);
    }
  }
  // The outermost columns belong to the rectangle that is saved but are not drawn, so the old
  // cells still show there.
  for (int row = 10; row <= 16; ++row)
    for (int column : {20, 61}) {
      const int cell = (row - 1) * 80 + column - 1;
      EXPECT_EQ(charAt(column, row), before[2 * cell]) << column << "," << row;
      EXPECT_EQ(attrAt(column, row), before[2 * cell + 1]) << column << "," << row;
    }
  // Slot numbers count from 1 and 0 means none, so slot 1 is saveSlots[0].
  EXPECT_EQ(dialog.slot, 1);
  EXPECT_EQ(saveSlots[0].inUse, 1);
}

TEST_F(PanelTest, StatusBarDrawnWithoutSavingTakesNoSlot) {
  TextWindow status = panel(0, 1, 80, 1);
  openPanel(&status, 0);
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(charAt(column, 1), 223);
    EXPECT_EQ(attrAt(column, 1), 0x7F);
    EXPECT_EQ(charAt(column, 2), ' ');
    EXPECT_EQ(attrAt(column, 2), 0x70);
    EXPECT_EQ(charAt(column, 3), 220);
    EXPECT_EQ(attrAt(column, 3), 0x78);
  }
  EXPECT_EQ(status.slot, 0);
  for (const SaveSlot& slot : saveSlots) EXPECT_EQ(slot.inUse, 0);
}

// A panel one column wider than the screen runs each of its rows into the
// first cell of the next, so the cells where two parts of the frame meet
// show which was written last: the whole top edge, then the bottom edge,
// then the interior.
TEST_F(PanelTest, EdgesAndInteriorAreWrittenInTheirOrder) {
  // With x 0 and width 81 the top edge on row 5 ends at column 81, which is row 6, column 1. At
  // height 0 row 6 is the bottom edge, which overwrites that cell; at height 1 it is the interior,
  // whose own overrun then lands on the bottom edge at row 7, column 1.
  struct Case {
    const char* what;
    std::int16_t height;
    int column, row;
    std::uint8_t ch;
    TextAttr attr;
  } cases[] = {
      {"top edge run into the bottom edge", 0, 1, 6, 220, 0x78},
      {"top edge run into the interior", 1, 1, 6, ' ', 0x70},
      {"interior run into the bottom edge", 1, 1, 7, ' ', 0x70},
      {"bottom edge run past its row", 1, 1, 8, 220, 0x78},
  };
  for (const Case& c : cases) {
    paintScreen();
    TextWindow wide = panel(0, 5, 81, c.height);
    // The cells named in the cases are only right for a panel that starts at x 0.
    ASSERT_EQ(wide.x, 0);
    openPanel(&wide, 0);
    EXPECT_EQ(charAt(c.column, c.row), c.ch) << c.what;
    EXPECT_EQ(attrAt(c.column, c.row), c.attr) << c.what;
  }
}

// Whatever lands on a panel's rectangle while it is open, its border cells
// included, is gone when it closes.
TEST_F(PanelTest, ClosingPutsBackTheWholeRectangle) {
  struct Case {
    const char* what;
    std::int16_t x, y, width, height;
  } cases[] = {
      {"dialog", 0, 10, 40, 5},
      {"full width, borders in the rows above and below", 0, 5, 80, 3},
      {"one row at the top", 3, 0, 10, 1},
      {"reaching below the page", 0, 20, 80, 6},
  };
  for (const Case& c : cases) {
    paintScreen();
    const Cells before = screenCells();
    TextWindow w = panel(c.x, c.y, c.width, c.height, 14, 1);
    openPanel(&w, 1);
    writeText(&w, "inside", 1, 1);
    // Opening leaves the border columns undrawn, so without these marks a close that forgot them
    // would go unnoticed.
    for (std::int16_t row = w.y; row <= w.bottom; ++row)
      for (std::int16_t column : {w.x, w.right}) videoCells.put(cellIndex(column, row), '#', 0x4F);
    closePanel(&w);
    EXPECT_EQ(screenCells(), before) << c.what;
    EXPECT_EQ(w.slot, 0) << c.what;
    EXPECT_EQ(saveSlots[0].inUse, 0) << c.what;
    EXPECT_EQ(saveSlots[0].buffer, nullptr) << c.what;
  }
}

TEST_F(PanelTest, NestedPanelsCloseInReverseOrder) {
  const Cells original = screenCells();
  TextWindow outer = panel(10, 5, 40, 10);
  openPanel(&outer, 1);
  writeText(&outer, "outer", 1, 1);
  const Cells withOuter = screenCells();
  // The inner panel overlaps the outer one, so its saved cells include part of the outer panel.
  // That is why it has to close first: closed last, it would put that part back on the screen.
  TextWindow inner = panel(30, 8, 40, 3, 15, 4);
  openPanel(&inner, 1);
  EXPECT_EQ(inner.slot, 2);
  writeText(&inner, "inner", 1, 1);
  closePanel(&inner);
  EXPECT_EQ(screenCells(), withOuter);
  closePanel(&outer);
  EXPECT_EQ(screenCells(), original);
}

TEST_F(PanelTest, TakesTheLowestFreeSlot) {
  // The panels stand four rows apart and take three rows each, so closing one out of order cannot
  // disturb the others.
  TextWindow w[4] = {panel(1, 1, 5, 1), panel(1, 5, 5, 1), panel(1, 9, 5, 1), panel(1, 13, 5, 1)};
  openPanel(&w[0], 1);
  openPanel(&w[1], 1);
  EXPECT_EQ(w[0].slot, 1);
  EXPECT_EQ(w[1].slot, 2);
  closePanel(&w[0]);
  openPanel(&w[2], 1);
  openPanel(&w[3], 1);
  // Closing the first panel freed slot 1 while slot 2 stayed held, so the next two panels get 1
  // and 3.
  EXPECT_EQ(w[2].slot, 1);
  EXPECT_EQ(w[3].slot, 3);
}

// Neither a panel opened without saving nor one closed already has cells to
// put back, even when its old slot now belongs to another panel.
TEST_F(PanelTest, ClosingAPanelWithoutASlotWritesNothing) {
  TextWindow unsaved = panel(5, 5, 20, 2);
  openPanel(&unsaved, 0);
  TextWindow first = panel(5, 5, 20, 2);
  openPanel(&first, 1);
  closePanel(&first);
  TextWindow second = panel(40, 12, 30, 4);
  openPanel(&second, 1);
  // The test depends on this reuse: the closed first panel once held the very slot that the second
  // one holds now.
  ASSERT_EQ(second.slot, 1);
  writeText(&second, "second", 1, 1);
  const Cells before = screenCells();
  closePanel(&unsaved);
  closePanel(&first);
  EXPECT_EQ(screenCells(), before);
  EXPECT_EQ(saveSlots[0].inUse, 1);
  restoreBackground(&first, 1);  // not its slot: nothing to put back either
  EXPECT_EQ(screenCells(), before);
}

// A record that names a slot another panel holds, made so or copied from
// that panel, holds nothing: closing it writes nothing and frees nothing,
// and opening it takes a slot of its own.
TEST_F(PanelTest, ARecordNamingAnotherPanelsSlotHoldsNothing) {
  struct Case {
    const char* what;
    // Each maker returns a record with the holder's slot number in it, although only the holder
    // opened a panel.
    TextWindow (*make)(const TextWindow& holder);
  } cases[] = {
      {"created with the held slot",
       [](const TextWindow& holder) {
         TextWindow w;
         createWindow(&w, 0, 5, 60, 15, 15, 4, 0, holder.slot);
         return w;
       }},
      {"copied from the holder", [](const TextWindow& holder) { return holder; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    paintScreen();
    const Cells original = screenCells();
    TextWindow holder = panel(10, 10, 8, 1);
    openPanel(&holder, 1);
    writeText(&holder, "holder", 1, 1);
    TextWindow other = c.make(holder);
    ASSERT_EQ(other.slot, 1);
    const Cells withHolder = screenCells();

    closePanel(&other);
    EXPECT_EQ(screenCells(), withHolder);
    EXPECT_EQ(saveSlots[0].inUse, 1);
    restoreBackground(&other, 1);
    EXPECT_EQ(screenCells(), withHolder);

    // Slot 1 is still the holder's, so a real opening has to move this record to slot 2.
    openPanel(&other, 1);
    EXPECT_EQ(other.slot, 2);
    closePanel(&other);
    EXPECT_EQ(screenCells(), withHolder);
    closePanel(&holder);
    EXPECT_EQ(screenCells(), original);
    EXPECT_EQ(saveSlots[0].inUse, 0);
  }
}

TEST_F(PanelTest, ReopeningAPanelKeepsTheCellsOfItsFirstOpening) {
  const Cells original = screenCells();
  TextWindow w = panel(0, 10, 40, 5);
  openPanel(&w, 1);
  writeText(&w, "first", 1, 1);
  // Saving again here would store the panel's own picture as the background, and closing would
  // then leave the panel on the screen.
  openPanel(&w, 1);
  EXPECT_EQ(w.slot, 1);
  EXPECT_EQ(saveSlots[1].inUse, 0);
  EXPECT_EQ(rowText(11, 21, 25), "     ") << "drawn again";
  closePanel(&w);
  EXPECT_EQ(screenCells(), original);
}

void expectFatalEnd(ScriptedConsole& device, int status, const char* message) {
  EXPECT_EQ(status, 255);
  EXPECT_EQ(device.output, message);
  EXPECT_EQ(consoleState().cursorShape, cursorNormal);
  for (int cell = 0; cell < visibleCells; ++cell) {
    // An assertion stops at the first wrong cell instead of reporting every one of them.
    ASSERT_EQ(videoCells.charAt(cell), ' ') << cell;
    ASSERT_EQ(videoCells.attrAt(cell), consoleState().attr) << cell;
  }
}

TEST_F(PanelTest, SeventhSavingPanelEndsTheProgram) {
  TextWindow w[7];
  // The panels start at rows 1, 4, 7 and so on, which puts the seventh at row 19, with its top
  // edge starting in column 3.
  for (int i = 0; i < 7; ++i) w[i] = panel(2, static_cast<std::int16_t>(1 + 3 * i), 10, 1);
  const int status = runScripted(device, [&] {
    // The hidden cursor and the painted screen give the fatal end something to undo; otherwise its
    // checks could pass without any cleanup.
    consoleCursorShape(cursorHidden);
    paintScreen();
    for (int i = 0; i < 6; ++i) openPanel(&w[i], 1);
    openPanel(&w[6], 0);
    EXPECT_EQ(charAt(3, 19), 223) << "a panel without saving still opens";
    openPanel(&w[6], 1);
  });
  expectFatalEnd(device, status, "ERROR: Unknown error!");
}

TEST_F(PanelTest, NoMemoryForTheBackgroundEndsTheProgram) {
  TextWindow w = panel(0, 10, 40, 5);
  const int status = runScripted(device, [&] {
    consoleCursorShape(cursorHidden);
    paintScreen();
    // Armed just before opening, so that the allocation that fails is the one for the saved
    // background.
    failNextAllocation();
    openPanel(&w, 1);
  });
  expectFatalEnd(device, status, "ERROR: Not enuff memory!");
}

}  // namespace

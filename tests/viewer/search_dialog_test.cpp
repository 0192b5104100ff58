#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/document.h"
#include "viewer/search.h"
#include "viewer_fixture.h"

namespace {

using SearchDialog = ViewerTest;

constexpr TextAttr dialogAttr = 0x70;  // black on light grey
constexpr TextAttr chosenAttr = 0x1E;  // yellow on blue

// Where the console cursor stands tells which of the two the dialog waits in.
bool inField(const KeySight& sight) {
  return sight.console.cursorColumn == 25 && sight.console.cursorRow == 12;
}
bool atQuestion(const KeySight& sight) {
  return sight.console.cursorColumn == 43 && sight.console.cursorRow == 15;
}

void expectChoice(const KeySight& sight, bool matchCase) {
  EXPECT_EQ(sight.text(15, 36, 42), matchCase ? "YES  no" : "yes  NO");
  for (int column = 36; column <= 38; ++column)
    EXPECT_EQ(sight.attr(column, 15), matchCase ? chosenAttr : dialogAttr) << column;
  for (int column = 41; column <= 42; ++column)
    EXPECT_EQ(sight.attr(column, 15), matchCase ? dialogAttr : chosenAttr) << column;
}

TEST_F(SearchDialog, Layout) {
  useDocument(numberedLines(30));
  const std::size_t field = device.type(kF1) + 2;
  device.type(kEsc);
  view();
  const KeySight& dialog = device.reads[field];

  for (int column = 21; column <= 60; ++column) {
    EXPECT_EQ(dialog.text(10, column, column), "\xDF") << column;
    EXPECT_EQ(dialog.attr(column, 10), 0x7F) << column;
    EXPECT_EQ(dialog.text(16, column, column), "\xDC") << column;
    EXPECT_EQ(dialog.attr(column, 16), 0x78) << column;
  }
  EXPECT_EQ(dialog.text(11, 21, 60), "    Enter text string to search for:    ");
  EXPECT_EQ(dialog.text(12, 21, 60), "    " + std::string(32, '\xB0') + "    ");
  EXPECT_EQ(dialog.text(13, 21, 60), std::string(40, ' '));
  EXPECT_EQ(dialog.text(14, 21, 60), "         Case-sensitive search?         ");
  EXPECT_EQ(dialog.text(15, 21, 60), std::string(15, ' ') + "yes  NO" + std::string(18, ' '));
  for (int row = 11; row <= 15; ++row)
    for (int column = 21; column <= 60; ++column) {
      const bool field = row == 12 && column >= 25 && column <= 56;
      const bool chosen = row == 15 && column >= 41 && column <= 42;
      EXPECT_EQ(dialog.attr(column, row), field || chosen ? chosenAttr : dialogAttr)
          << column << "," << row;
    }
  EXPECT_TRUE(inField(dialog));
  EXPECT_EQ(dialog.console.cursorShape, cursorNormal);

  // Esc in the field: no search, the viewer as it was, every slot free again.
  EXPECT_EQ(topLine, 0);
  expectPage(0);
  EXPECT_EQ(rowText(2, 1, 10), " Quit ESC\xB3");
  for (const SaveSlot& slot : saveSlots) EXPECT_EQ(slot.inUse, 0);
  EXPECT_EQ(consoleState().cursorShape, cursorHidden);
}

// Every byte but Enter flips the choice: an arrow is two bytes and flips it
// twice, a letter once.
TEST_F(SearchDialog, QuestionFlipsOnEveryByte) {
  useDocument(numberedLines(30));
  const std::size_t question = device.type(kF1 + "x" + kEnter) + 4;
  device.type(kRight + "n" + kEnter);
  view();
  const auto& reads = device.reads;
  ASSERT_TRUE(atQuestion(reads[question]));
  EXPECT_EQ(reads[question].console.cursorShape, cursorNormal);
  expectChoice(reads[question], false);
  expectChoice(reads[question + 1], true);   // after the arrow's 0
  expectChoice(reads[question + 2], false);  // after its scan code
  expectChoice(reads[question + 3], true);   // after the letter
  EXPECT_EQ(caseSensitive, 1);
  EXPECT_STREQ(searchPattern, "x");  // as typed: case counts
  EXPECT_EQ(consoleState().cursorShape, cursorHidden);
}

// Esc at the question flips the choice and goes back to the field without
// showing the flip; the next visit to the question shows it.
TEST_F(SearchDialog, EscAtTheQuestionReturnsToTheFieldFlipped) {
  useDocument(numberedLines(30));
  const std::size_t question = device.type(kF1 + "abc" + kEnter) + 6;
  const std::size_t field = device.type(kEsc) + 1;
  const std::size_t again = device.type(kEnter) + 1;
  device.type(kEnter);  // at the question: search case-sensitively for "abc"
  view();
  ASSERT_TRUE(atQuestion(device.reads[question]));
  ASSERT_TRUE(inField(device.reads[field]));
  expectChoice(device.reads[field], false);
  ASSERT_TRUE(atQuestion(device.reads[again]));
  expectChoice(device.reads[again], true);
  EXPECT_EQ(caseSensitive, 1);
  EXPECT_STREQ(searchPattern, "abc");
}

// A text of blanks or none goes back to the field, without a sound.
TEST_F(SearchDialog, BlankTextRefused) {
  for (const char* text : {"", "   "}) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    startFresh();
    useDocument(numberedLines(30));
    // The read after F1, the text and Enter.
    const std::size_t next = device.type(kF1 + text + kEnter) + 2 + std::strlen(text) + 1;
    device.type(kEsc);
    view();
    ASSERT_GT(device.reads.size(), next);
    EXPECT_TRUE(inField(device.reads[next]));
    EXPECT_EQ(device.bells, 0);
    EXPECT_STREQ(searchPattern, "");
    EXPECT_EQ(device.boxes.size(), 0u);
  }
}

// The next dialog offers the last text and the last choice.
TEST_F(SearchDialog, NextDialogStartsFromTheLastOne) {
  useDocument(numberedLines(30));
  device.type(kF1 + "zebra" + kEnter + "y" + kEnter);  // case-sensitive, no hit
  const std::size_t second = device.type(kF1) + 2;
  device.type(kEsc);
  view();
  const KeySight& dialog = device.reads[second];
  ASSERT_TRUE(inField(dialog));
  EXPECT_EQ(dialog.text(12, 25, 56), "zebra" + std::string(27, '\xB0'));
  expectChoice(dialog, true);
  EXPECT_STREQ(searchInput, "zebra");
}

}  // namespace

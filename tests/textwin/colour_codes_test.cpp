#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/scripted_kit.h"
#include "textwin/textwin.h"

namespace {

class ColourCodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freshKit(device);
    createWindow(&status, 0, 1, 80, 1, 0, 7, 0, 0);  // black on light grey, screen row 2
  }
  ScriptedConsole device;
  TextWindow status;
};

TEST_F(ColourCodeTest, StatusLineColours) {
  writeColourCoded(&status, "|00Quit |04ESC|00 to leave", 1, 1);
  EXPECT_EQ(rowText(2, 1, 17), "Quit ESC to leave");
  EXPECT_EQ(attrAt(1, 2), 0x70);
  EXPECT_EQ(attrAt(5, 2), 0x70);
  EXPECT_EQ(charAt(6, 2), 'E');
  EXPECT_EQ(attrAt(6, 2), 0x74);
  EXPECT_EQ(attrAt(8, 2), 0x74);
  EXPECT_EQ(attrAt(9, 2), 0x70) << "black again after the last code";
  EXPECT_EQ(attrAt(18, 2), startAttr) << "the codes take no room";
}

TEST_F(ColourCodeTest, CodesReadAsNumbers) {
  struct Case {
    const char* text;
    TextAttr attr;
  } cases[] = {
      {"X", 0x70},                     // no code: the window's foreground
      {"|14X", 0x7E}, {"|16X", 0xF0},  // 16 is black with the blink bit
      {"|15X", 0x7F}, {"| 4X", 0x74},  // leading blank
      {"|+4X", 0x74}, {"|4aX", 0x74},  // digits end at the first non-digit
      {"|abX", 0x70}, {"|-1X", 0xFF},  // letters give 0; -1 sets every bit
      {"|17X", 0x71}, {"|04|12X", 0x7C},
  };
  for (const Case& c : cases) {
    writeColourCoded(&status, c.text, 1, 1);
    EXPECT_EQ(charAt(1, 2), 'X') << c.text;
    EXPECT_EQ(attrAt(1, 2), c.attr) << c.text;
  }
}

TEST_F(ColourCodeTest, BackgroundIsAlwaysTheWindows) {
  TextWindow blue;
  createWindow(&blue, 0, 10, 20, 1, 14, 1, 0, 0);
  writeColourCoded(&blue, "a|12b|16c", 1, 1);
  EXPECT_EQ(attrAt(blue.x + 1, 11), 0x1E);
  EXPECT_EQ(attrAt(blue.x + 2, 11), 0x1C);
  EXPECT_EQ(attrAt(blue.x + 3, 11), 0x90);
}

TEST_F(ColourCodeTest, WithoutCodesWritesAsTheColouredWrite) {
  writeColourCoded(&status, "plain text", 7, 1);
  const std::string text = rowText(2);
  std::vector<TextAttr> attrs;
  for (int column = 1; column <= 80; ++column) attrs.push_back(attrAt(column, 2));
  freshKit(device);
  writeTextColoured(&status, "plain text", 7, 1, windowFg(&status), windowBg(&status));
  EXPECT_EQ(rowText(2), text);
  for (int column = 1; column <= 80; ++column) EXPECT_EQ(attrAt(column, 2), attrs[column - 1]);
}

// Column 0 centres on the visible characters; the codes are not counted.
TEST_F(ColourCodeTest, CentresOnTheVisibleLength) {
  writeColourCoded(&status, "|00abc|04defghi|00jkl|14mnopqr", 0, 1);
  EXPECT_EQ(rowText(2, 31, 50), " abcdefghijklmnopqr ");

  TextWindow narrow;  // interior columns 21 to 30; column 0 is screen column 20
  createWindow(&narrow, 20, 10, 10, 1, 0, 7, 0, 0);
  struct Case {
    const char* text;
    int firstColumn;
  } cases[] = {
      {"|04abcdefgh", 22},      // 8 visible in 10: column 2
      {"abcdefghijk", 21},      // one more than the width: column 1
      {"|04abcdefghijkl", 20},  // two more: column 0
      {"abcdefghijklm", 20},    // three more: column 0
  };
  for (const Case& c : cases) {
    for (int column = 15; column <= 40; ++column) videoCells.put(cellIndex(column, 11), '.', 0);
    writeColourCoded(&narrow, c.text, 0, 1);
    EXPECT_EQ(charAt(c.firstColumn, 11), 'a') << c.text;
    EXPECT_EQ(charAt(c.firstColumn - 1, 11), '.') << c.text;
  }
}

// The strings sit in buffers of exactly their length, so that a read past
// the terminator is caught.
TEST_F(ColourCodeTest, StringEndingInsideACodeStopsThere) {
  for (const char* text : {"ab|", "ab|1", "ab|12"}) {
    freshKit(device);
    std::vector<char> exact(text, text + std::strlen(text) + 1);
    writeColourCoded(&status, exact.data(), 1, 1);
    EXPECT_EQ(rowText(2, 1, 3), "ab ") << text;
    EXPECT_EQ(attrAt(3, 2), startAttr) << text;
  }
}

}  // namespace

#include "shell/program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/crunched_screen.h"
#include "shell/shell_support.h"
#include "support/scripted_run.h"

namespace {

// The program as main runs it.
void wholeProgram() {
  runProgram();
  exitProgram(0);
}

struct Farewell {
  int fromColumn, toColumn;
  TextAttr attr;
};
const Farewell thankYou[] = {{1, 20, 0x0E},  {21, 21, 0x0C}, {22, 22, 0x0F},
                             {23, 23, 0x09}, {24, 24, 0x07}, {25, 34, 0x0B}};

// Row 1 the thank-you line in its six colours, the rest of the screen blank
// light grey on black, the cursor shown at 1,1.
void expectFarewellScreen() {
  EXPECT_EQ(rowText(1, 1, 34), "Thanks for choosing KOV/Velocitra!");
  for (const Farewell& part : thankYou)
    for (int column = part.fromColumn; column <= part.toColumn; ++column)
      EXPECT_EQ(attrAt(column, 1), part.attr) << "column " << column;
  for (int column = 35; column <= screenColumns; ++column) {
    EXPECT_EQ(charAt(column, 1), ' ');
    EXPECT_EQ(attrAt(column, 1), 0x07) << "column " << column;
  }
  for (int row = 2; row <= screenRows; ++row)
    for (int column = 1; column <= screenColumns; ++column) {
      ASSERT_EQ(charAt(column, row), ' ') << column << "," << row;
      ASSERT_EQ(attrAt(column, row), 0x07) << column << "," << row;
    }
  EXPECT_EQ(consoleState().cursorShape, cursorNormal);
  EXPECT_EQ(consoleState().cursorColumn, 1);
  EXPECT_EQ(consoleState().cursorRow, 1);
}

void expectScreen(const VideoCells& shown, const VideoCells& expected) {
  for (int cell = 0; cell < visibleCells; ++cell) {
    ASSERT_EQ(shown.charAt(cell), expected.charAt(cell)) << "cell " << cell;
    ASSERT_EQ(shown.attrAt(cell), expected.attrAt(cell)) << "cell " << cell;
  }
}

struct RunCase {
  const char* name;
  bool mouse;
  bool exports;
};

std::ostream& operator<<(std::ostream& out, const RunCase& c) { return out << c.name; }

// The program's end gives its heap windows back; here the test is the end.
class ProgramRun : public testing::Test {
 protected:
  void TearDown() override { releaseRunWindows(); }
};

class WholeRun : public ProgramRun, public testing::WithParamInterface<RunCase> {};

TEST_P(WholeRun, EndsWithTheClosingPictureAndTheThankYouLine) {
  const RunCase& c = GetParam();
  ShellScratch directory;
  KeyWatchConsole device;
  freshProgram(device);
  useDocument(numberedLines(40));
  device.setMouseAvailable(c.mouse);
  if (c.exports) device.extendedKey(80);
  device.keys("\r");
  device.keys("\x1b");  // leaves the viewer, or ends the export's wait
  device.keys("q");     // ends the closing picture

  ASSERT_EQ(runScripted(device, wholeProgram), 0);
  EXPECT_TRUE(device.scriptDone());
  expectFarewellScreen();
  EXPECT_EQ(std::filesystem::exists("ASCII.DOX"), c.exports);

  // The closing picture on a light grey on black screen, the cursor hidden.
  expectScreen(device.atKey.back(), pictureOn(0x07, closingScreen()));
  EXPECT_EQ(device.stateAtKey.back().cursorShape, cursorHidden);
  // The chooser, with the bar on the viewer, at the first key.
  VideoCells chooser = pictureOn(0x07, chooserScreen());
  for (int column = 28; column <= 49; ++column) chooser.setAttr(cellOf(column, 18), 0x1F);
  expectScreen(device.atKey.front(), chooser);
  EXPECT_EQ(device.stateAtKey.front().cursorShape, cursorHidden);

  if (c.mouse) {
    ASSERT_FALSE(device.sensitivities.empty());
    EXPECT_EQ(device.sensitivities.back(), std::make_pair(50, 50));
    EXPECT_EQ(device.sensitivities.size(), c.exports ? 1u : 2u);  // the viewer set its own first
  } else {
    // Only the test for a driver; no driver service at all.
    EXPECT_TRUE(device.sensitivities.empty());
    EXPECT_EQ(device.mouseResets, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Choices, WholeRun,
                         testing::Values(RunCase{"viewer_without_mouse", false, false},
                                         RunCase{"viewer_with_mouse", true, false},
                                         RunCase{"export_without_mouse", false, true},
                                         RunCase{"export_with_mouse", true, true}),
                         [](const testing::TestParamInfo<RunCase>& info) {
                           return std::string(info.param.name);
                         });

// A key typed ahead ends the closing picture at once: the export's wait
// takes the first byte of an extended key, the closing picture the second.
TEST_F(ProgramRun, KeyTypedAheadEndsTheClosingPicture) {
  ShellScratch directory;
  ScriptedConsole device;
  freshProgram(device);
  useDocument(numberedLines(3));
  device.extendedKey(80);
  device.keys("\r");
  device.extendedKey(59);
  ASSERT_EQ(runScripted(device, wholeProgram), 0);
  EXPECT_TRUE(device.scriptDone());
  expectFarewellScreen();
}

// The export's failure skips the closing picture, the thank-you line and
// the mouse reset.
TEST_F(ProgramRun, FailedExportEndsAtOnce) {
  ShellScratch directory;
  std::filesystem::create_directory("ASCII.DOX");
  ScriptedConsole device;
  freshProgram(device);
  useDocument(numberedLines(3));
  device.setMouseAvailable(true);
  device.extendedKey(80);
  device.keys("\r");
  ASSERT_EQ(runScripted(device, wholeProgram), 255);
  EXPECT_TRUE(device.scriptDone());
  EXPECT_EQ(device.output, "ERROR: Cannot create ASCII.DOX: Is a directory");
  EXPECT_EQ(rowText(1), std::string(80, ' '));
  EXPECT_EQ(consoleState().cursorShape, cursorNormal);
  EXPECT_TRUE(device.sensitivities.empty());
}

// Without memory for the run's two windows there is nothing to show the
// document in: the program ends as on any other lack of memory.
TEST_F(ProgramRun, NoMemoryForTheWindowsEndsAtOnce) {
  ScriptedConsole device;
  freshProgram(device);
  failNextAllocation();
  ASSERT_EQ(runScripted(device, wholeProgram), 255);
  EXPECT_EQ(device.output, "ERROR: Not enuff memory!");
  EXPECT_EQ(consoleState().cursorShape, cursorNormal);
  EXPECT_EQ(rowText(1), std::string(80, ' '));
}

}  // namespace

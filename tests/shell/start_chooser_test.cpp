/*
 * Plays scripted keys into the start chooser and checks what the screen showed as each key was
 * read and which branch, viewer or export, ran at the end. The fixture sets up a fresh program, a
 * short document and the decoded picture; run() then queues the keys and plays the script through,
 * and the checks read the snapshots the console kept. The last test calls the attribute painter
 * directly, without the fixture.
 */
#include "shell/start_chooser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/crunched_screen.h"
#include "shell/shell_support.h"
#include "support/scripted_run.h"
#include "textwin/textwin.h"

namespace {

constexpr TextAttr selected = 0x1F;    // white on blue
constexpr TextAttr unselected = 0x0C;  // light red on black

// A key as the script sends it: an ordinary byte or a scan code.
struct Key {
  int code;
  // Read as a zero byte and then the code; without it, 72 is the letter H.
  bool extended;
};
constexpr Key enter{13, false}, up{72, true}, down{80, true};

struct ChooserCase {
  const char* name;
  std::vector<Key> keys;  // up to and with the Enter that chooses
  bool exports;           // the export ran, not the viewer
};

// Lets GoogleTest print a failing case by its name rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const ChooserCase& c) { return out << c.name; }

class ChooserTest : public testing::TestWithParam<ChooserCase> {
 protected:
  void SetUp() override {
    // The reset clears the document, so it has to come before one is read in.
    freshProgram(device);
    useDocument(numberedLines(30));
    picture = pictureOn(startAttr, chooserScreen());
    makeRunWindows();  // the viewer's, as the entry function makes them
  }
  void TearDown() override { releaseRunWindows(); }

  void run(const std::vector<Key>& keys, TextAttr consoleAttr = startAttr) {
    for (const Key& key : keys) key.extended ? device.extendedKey(key.code) : device.key(key.code);
    device.keys("\x1b");  // leaves the viewer, or ends the export's wait
    ASSERT_EQ(runScripted(device,
                          [&] {
                            consoleSetAttr(consoleAttr);
                            runStartChooser();
                          }),
              -1);
    // Keys left over would mean the run ended before reading them all.
    ASSERT_TRUE(device.scriptDone());
  }

  // Rows 18 and 19 as the chooser should show them with the bar on `bar`:
  // the picture's characters, the bar's colours over columns 28 to 49 of
  // both rows once the bar has moved, the picture's colours elsewhere.
  void expectBar(const VideoCells& screen, int bar, bool moved, const std::string& when) {
    for (int row = 18; row <= 19; ++row) {
      for (int column = 1; column <= screenColumns; ++column) {
        const int cell = cellOf(column, row);
        ASSERT_EQ(screen.charAt(cell), picture.charAt(cell))
            << when << " at " << column << "," << row;
        // With the bar moved down once, row 19 wants 0x1F and row 18 wants 0x0C; before any move,
        // row 19 still has the picture's colours.
        TextAttr wanted = picture.attrAt(cell);
        if (column >= 28 && column <= 49) {
          if (row == 18 + bar)
            wanted = selected;
          else if (moved)
            wanted = unselected;
        }
        ASSERT_EQ(screen.attrAt(cell), wanted) << when << " at " << column << "," << row;
      }
    }
  }

  KeyWatchConsole device;
  VideoCells picture;
};

TEST_P(ChooserTest, BarFollowsTheKeysAndEnterRunsTheChoice) {
  const ChooserCase& c = GetParam();
  // Entered before the run, so an ASCII.DOX found afterwards comes from this run.
  ShellScratch directory;
  run(c.keys);

  // One snapshot per key read, the extra one for the Esc that run() adds: down and Enter give
  // three.
  ASSERT_EQ(device.atKey.size(), c.keys.size() + 1);
  int bar = 0;
  bool moved = false;
  for (std::size_t i = 0; i < c.keys.size(); ++i) {
    // Snapshot i is taken before key i is read, so it shows the effect of the keys up to i - 1.
    expectBar(device.atKey[i], bar, moved, "before key " + std::to_string(i));
    const Key& key = c.keys[i];
    if (key.extended && (key.code == up.code || key.code == down.code)) {
      // With two rows, up and down both flip the bar: up, up gives 1, then 0.
      bar = 1 - bar;
      moved = true;
    }
  }
  EXPECT_EQ(std::filesystem::exists("ASCII.DOX"), c.exports);
  if (c.exports)
    EXPECT_EQ(rowText(1, 1, 31), "Creating ASCII DoX... All Done!");
  else
    EXPECT_EQ(rowText(4, 1, 6), "line 0");
}

// Keys the chooser does not take: nothing happens at all.
const std::vector<Key> ignoredKeys = {
    {27, false}, {'a', false}, {'Z', false},  {'5', false}, {' ', false}, {'\t', false},
    {8, false},  {10, false},  {0xE0, false}, {59, true},   {60, true},   {68, true},
    {73, true},  {81, true},   {71, true},    {79, true},   {75, true},   {77, true}};

// {down} and {enter} around the 18 ignored keys make a script of 20.
std::vector<Key> withIgnored(std::vector<Key> before, std::vector<Key> after) {
  before.insert(before.end(), ignoredKeys.begin(), ignoredKeys.end());
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

// The case name becomes part of the test's name, so it must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, ChooserTest,
    testing::Values(ChooserCase{"enter_at_once_runs_the_viewer", {enter}, false},
                    ChooserCase{"down_then_enter_exports", {down, enter}, true},
                    ChooserCase{"up_wraps_to_the_export", {up, enter}, true},
                    ChooserCase{"up_up_comes_back_to_the_viewer", {up, up, enter}, false},
                    ChooserCase{"down_down_down_exports", {down, down, down, enter}, true},
                    ChooserCase{"other_keys_do_nothing", withIgnored({}, {enter}), false},
                    ChooserCase{"other_keys_do_nothing_after_a_move", withIgnored({down}, {enter}),
                                true}),
    [](const testing::TestParamInfo<ChooserCase>& info) { return std::string(info.param.name); });

TEST_F(ChooserTest, IgnoredKeysLeaveTheScreenAsItWas) {
  ShellScratch directory;
  run(withIgnored({}, {enter}));
  // Snapshot i follows ignored key i - 1; the last one is taken as Enter is about to be read.
  for (std::size_t i = 1; i <= ignoredKeys.size(); ++i)
    ASSERT_EQ(0, std::memcmp(device.atKey[i].bytes, device.atKey[0].bytes, visibleCells * 2))
        << "after ignored key " << i - 1;
  EXPECT_EQ(device.bells, 0);
}

TEST_F(ChooserTest, ShowsThePictureOnABlackScreenWithTheBarOnTheViewer) {
  ShellScratch directory;
  run({enter}, 0x5E);  // the chooser keeps the foreground and makes the background black
  // 0x5E with its background digit cleared is 0x0E.
  const VideoCells expected = pictureOn(0x0E, chooserScreen());
  const VideoCells& shown = device.atKey[0];
  for (int cell = 0; cell < visibleCells; ++cell) {
    // Turns the 0-based cell into 1-based places: cell 1387 is row 18, column 28.
    const int row = cell / screenColumns + 1, column = cell % screenColumns + 1;
    const bool onBar = row == 18 && column >= 28 && column <= 49;
    ASSERT_EQ(shown.charAt(cell), expected.charAt(cell)) << "cell " << cell;
    ASSERT_EQ(shown.attrAt(cell), onBar ? selected : expected.attrAt(cell)) << "cell " << cell;
  }
  EXPECT_EQ(device.stateAtKey[0].windowLeft, 1);
  EXPECT_EQ(device.stateAtKey[0].windowBottom, screenRows);
}

TEST(PaintCellAttributes, ChangesOnlyTheAttributes) {
  ScriptedConsole device;
  freshProgram(device);
  for (int column = 1; column <= screenColumns; ++column)
    videoCells.put(cellOf(column, 3), static_cast<std::uint8_t>('A' + column % 26), 0x07);
  // Five cells from column 78 are 78 to 80 of row 3 and 1 to 2 of row 4; 14 on 4 makes 4 * 16 + 14
  // = 0x4E.
  paintCellAttributes(78, 3, 14, 4, 5);  // runs on into the next row
  for (int column = 1; column <= screenColumns; ++column) {
    EXPECT_EQ(charAt(column, 3), 'A' + column % 26);
    EXPECT_EQ(attrAt(column, 3), column >= 78 ? 0x4E : 0x07) << column;
  }
  EXPECT_EQ(attrAt(1, 4), 0x4E);
  EXPECT_EQ(attrAt(2, 4), 0x4E);
  EXPECT_EQ(attrAt(3, 4), 0x07);
  EXPECT_EQ(charAt(1, 4), ' ');
}

}  // namespace

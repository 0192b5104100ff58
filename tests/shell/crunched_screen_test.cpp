/*
 * Checks the decoder that turns a crunched byte stream into characters and attributes in
 * videoCells. Each table case fills the screen and a second set of cells with the same mark,
 * writes the expected spans into the second, decodes into the first and compares the two cell by
 * cell, so stray writes show as well as missing ones. Two separate tests cover what decoding must
 * leave alone: the colours of cells the data skips, and the console's cursor, attribute and
 * window.
 */
#include "shell/crunched_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_run.h"

namespace {

// Cells the data may not touch show this mark, so a case sees every cell
// that changed and every one that did not.
constexpr std::uint8_t markChar = '.';
// Neither this attribute nor the mark's character occurs in the expected spans, so an untouched
// cell cannot pass for a written one.
constexpr TextAttr markAttr = 0x5A;

// A run of equal cells, counted from 0 at 80 to a row, so cell 165 is column 5 of row 2, both from
// 0. Spans are applied in order and a later one may overwrite an earlier: 100 blanks from cell 0,
// then an 'A' at 80.
struct Span {
  int cell;
  int count;
  std::uint8_t ch;
  TextAttr attr;
};

// In the data a run's length byte is one less than the run: 0x19, 99 stands for 100 blanks and
// 0x19, 0xFF for 256. An empty written list means that no cell may change.
struct DecodeCase {
  const char* name;
  std::vector<std::uint8_t> data;
  int count;  // bytes taken; the data lies in a buffer of exactly this size
  int destination;
  std::vector<Span> written;
};

// Lets GoogleTest print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const DecodeCase& c) { return out << c.name; }

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, WritesExactlyTheCellsOfItsCodes) {
  const DecodeCase& c = GetParam();
  ScriptedConsole device;
  freshProgram(device);
  VideoCells expected;
  for (int cell = 0; cell < bufferCells; ++cell) {
    videoCells.put(cell, markChar, markAttr);
    expected.put(cell, markChar, markAttr);
  }
  for (const Span& span : c.written)
    for (int i = 0; i < span.count; ++i) expected.put(span.cell + i, span.ch, span.attr);

  // A copy of just the counted bytes, so reading past the count is caught
  // by the address sanitizer.
  const std::vector<std::uint8_t> counted(c.data.begin(), c.data.begin() + c.count);
  // An empty vector's data() may be null, so a count of zero gets the case's own bytes; if they
  // were decoded all the same, the changed cells would show it.
  decodeCrunchedScreen(c.count ? counted.data() : c.data.data(), c.destination,
                       static_cast<std::uint16_t>(c.count));

  // ASSERT ends the case at the first wrong cell, where EXPECT could report one failure for each
  // cell of the buffer.
  for (int cell = 0; cell < bufferCells; ++cell) {
    ASSERT_EQ(videoCells.charAt(cell), expected.charAt(cell)) << "char of cell " << cell;
    ASSERT_EQ(videoCells.attrAt(cell), expected.attrAt(cell)) << "attribute of cell " << cell;
  }
}

// Puts n new-line codes before the given bytes. With 23 of them output starts at cell 23 * 80 =
// 1840; two runs of 256 blanks then pass the screen's end at 2000, so only 160 are seen. The next
// new line still counts from the line start at 1840, which puts 'B' in cell 1920, over one of
// those blanks.
std::vector<std::uint8_t> newLines(int n, std::vector<std::uint8_t> after) {
  std::vector<std::uint8_t> data(n, 0x18);
  data.insert(data.end(), after.begin(), after.end());
  return data;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Codes, DecodeTest,
    testing::Values(
        DecodeCase{"count_zero_changes_nothing", {'A', 'B'}, 0, 0, {}},
        DecodeCase{"characters_start_in_black_on_black", {'A', 0xDB}, 2, 0,
                   {{0, 1, 'A', 0x00}, {1, 1, 0xDB, 0x00}}},
        DecodeCase{"count_shorter_than_data", {'A', 'B', 'C'}, 2, 0,
                   {{0, 1, 'A', 0}, {1, 1, 'B', 0}}},
        DecodeCase{"destination_is_the_first_cell", {'A', 0x18, 'B'}, 3, 85,
                   {{85, 1, 'A', 0}, {165, 1, 'B', 0}}},
        DecodeCase{"foreground_then_background", {0x0E, 0x14, 'A', 0x09, 'B'}, 5, 0,
                   {{0, 1, 'A', 0x4E}, {1, 1, 'B', 0x49}}},
        DecodeCase{"codes_1c_to_1f_do_nothing", {0x0E, 0x1C, 0x1D, 0x1E, 0x1F, 'A'}, 6, 0,
                   {{0, 1, 'A', 0x0E}}},
        DecodeCase{"blank_run_of_one", {0x19, 0x00, 'A'}, 3, 0,
                   {{0, 1, ' ', 0}, {1, 1, 'A', 0}}},
        DecodeCase{"blank_run_of_256_goes_on_over_rows", {0x19, 0xFF, 'A'}, 3, 0,
                   {{0, 256, ' ', 0}, {256, 1, 'A', 0}}},
        DecodeCase{"char_run_places_control_bytes_as_glyphs", {0x0C, 0x1A, 0x02, 0x18, 'A'}, 5, 0,
                   {{0, 3, 0x18, 0x0C}, {3, 1, 'A', 0x0C}}},
        DecodeCase{"new_line_goes_below_the_line_start", {0x19, 99, 0x18, 'A'}, 4, 0,
                   {{0, 100, ' ', 0}, {80, 1, 'A', 0}}},
        DecodeCase{"new_lines_add_up", {'A', 0x18, 0x18, 'B'}, 4, 0,
                   {{0, 1, 'A', 0}, {160, 1, 'B', 0}}},
        DecodeCase{"attribute_carries_over_new_line", {0x0B, 0x13, 0x1B, 0x18, 'A'}, 5, 0,
                   {{80, 1, 'A', 0xBB}}},
        DecodeCase{"blink_toggles_and_cancels", {0x1B, 'A', 0x1B, 'B'}, 4, 0,
                   {{0, 1, 'A', 0x80}, {1, 1, 'B', 0x00}}},
        DecodeCase{"foreground_and_background_keep_blink", {0x1B, 0x0E, 'A', 0x17, 'B'}, 5, 0,
                   {{0, 1, 'A', 0x8E}, {1, 1, 'B', 0xFE}}},
        DecodeCase{"blank_run_cut_off_by_the_count", {'A', 0x19, 0x05}, 2, 0, {{0, 1, 'A', 0}}},
        DecodeCase{"char_run_without_its_char", {'A', 0x1A, 0x05, 'x'}, 3, 0, {{0, 1, 'A', 0}}},
        DecodeCase{"char_run_without_operands", {'A', 0x1A}, 2, 0, {{0, 1, 'A', 0}}},
        DecodeCase{"run_stops_at_the_last_cell_of_the_screen", {0x19, 0xFF}, 2, 1990,
                   {{1990, 10, ' ', 0}}},
        DecodeCase{"rows_below_the_screen_are_not_written", newLines(25, {'A', 0x1A, 9, '#'}), 28,
                   0, {}},
        DecodeCase{"writing_resumes_after_a_new_line_back_on_screen",
                   newLines(23, {0x19, 0xFF, 0x19, 0xFF, 0x18, 'B'}), 29, 0,
                   {{1840, 160, ' ', 0}, {1920, 1, 'B', 0}}}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });
// clang-format on

// The same data shows differently on screens cleared to different colours:
// the picture writes only the cells it holds.
TEST(DecodeTest, CellsNotInTheDataKeepTheirColours) {
  ScriptedConsole device;
  freshProgram(device);
  // The attribute must be set before the clear, which fills the cells with it.
  consoleSetAttr(0x1E);
  consoleClear();
  // Foreground 0x0F and background 0x10, which is colour 0, give 'A' the attribute 0x0F. The two
  // new lines after it move on without writing, so the second row keeps 0x1E.
  const std::uint8_t data[] = {0x0F, 0x10, 'A', 0x18, 0x18};
  decodeCrunchedScreen(data, 0, sizeof data);
  EXPECT_EQ(charAt(1, 1), 'A');
  EXPECT_EQ(attrAt(1, 1), 0x0F);
  EXPECT_EQ(charAt(2, 1), ' ');
  EXPECT_EQ(attrAt(2, 1), 0x1E);
  EXPECT_EQ(attrAt(1, 2), 0x1E);
}

TEST(DecodeTest, LeavesCursorAttributeAndWindowAlone) {
  ScriptedConsole device;
  freshProgram(device);
  consoleSetWindow(1, 1, 80, 25);
  // A place away from the window's corner, so that a decoder which sent the cursor home would be
  // noticed.
  consoleSetCursor(7, 9);
  consoleSetAttr(0x3C);
  // A copy, so it holds the values from before the decoding whatever happens to the console's
  // state.
  const ConsoleState before = consoleState();
  const CrunchedScreen picture = closingScreen();
  decodeCrunchedScreen(picture.data, 0, picture.length);
  const ConsoleState& after = consoleState();
  EXPECT_EQ(after.cursorColumn, before.cursorColumn);
  EXPECT_EQ(after.cursorRow, before.cursorRow);
  EXPECT_EQ(after.attr, before.attr);
  EXPECT_EQ(after.windowRight, before.windowRight);
  EXPECT_EQ(after.windowBottom, before.windowBottom);
}

}  // namespace

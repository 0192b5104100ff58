/*
 * Checks that ANSI art survives the way from file to screen data and back, and that the command
 * line tool built on the same functions behaves as they do. Art bytes are read into a picture,
 * crunched into codes, and decoded again by the program's own decoder, and the two pictures are
 * then compared cell by cell. The label tests work on the picture between reading and crunching.
 * The tool tests run the real executable in a scratch directory and compare its streams, exit
 * status and output file with what the library functions give. Crunching and decoding must be
 * given the same cleared attribute, since cells the data leaves out keep it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "common/embedded_area.h"
#include "picture/ansi_reader.h"
#include "picture/chooser_labels.h"
#include "picture/crunch.h"
#include "picture/generated_source.h"
#include "support/scratch_directory.h"
#include "toolbox/area_source.h"
#include "tools/picture_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using namespace picture_support;

// --- The built-in pictures ----------------------------------------------------

class BuiltInPicture : public testing::TestWithParam<const char*> {};

TEST_P(BuiltInPicture, DecodesBackToEveryCell) {
  // A refusal is recorded as a failure here, but the picture is still returned, so the checks
  // below run as well.
  const Picture art =
      readOrFail(fileBytes(std::string(DOXVIEW_SOURCE_DIR) + "/data/" + GetParam()));
  const std::vector<std::uint8_t> data = crunchPicture(art, 0x07);
  // The assertions inside this helper end only the helper, so the comparison after it runs even
  // when the form is wrong.
  expectPictureForm(data);
  expectSamePicture(decoded(data, 0x07), art);
}

// The prefix names the suite Data/BuiltInPicture, which keeps these two runs apart from the plain
// tests that also use the name BuiltInPicture.
INSTANTIATE_TEST_SUITE_P(Data, BuiltInPicture, testing::Values("chooser.ans", "closing.ans"));

// The chooser finds its two labels where it paints its bar.
TEST(BuiltInPicture, ChooserHoldsItsTextsWhereTheChooserWantsThem) {
  const Picture art = readOrFail(fileBytes(std::string(DOXVIEW_SOURCE_DIR) + "/data/chooser.ans"));
  expectRun(art, 15, 13, "Do you want to read the documentation with our own viewer,", 0x0F);
  expectRun(art, 16, 13, "or create an ASCII file of the DoX in your current dir?", 0x0F);
  // The 29 blanks fill columns 1 to 29 and are held to the same attribute as the label, whose 18
  // letters then take columns 30 to 47.
  expectRun(art, 18, 1, std::string(29, ' ') + "Use our own viewer", 0x0F);
  expectRun(art, 19, 1, std::string(30, ' '), 0x0F);
  expectRun(art, 19, 31, "Create ASCII DoX", 0x0C);
  // The loop starts just after each label: row 18 ends its text at column 47, and row 19, with 16
  // letters from column 31, at column 46.
  for (const int row : {18, 19})
    for (int column = row == 18 ? 48 : 47; column <= screenColumns; ++column)
      EXPECT_EQ(art.at(row - 1, column - 1), (PictureCell{' ', 0x07})) << row << "," << column;
  // The row index counts from 0, so 12 is screen row 13. The mask drops the blink bit, so the
  // title may blink or not as long as it is light red on black.
  for (int column = 27; column <= 55; ++column)
    EXPECT_EQ(art.at(12, column - 1).attr & 0x7F, 0x0C) << "title column " << column;
  for (const int row : {1, 2, 3, 4, 5, 6, 12, 14, 17, 20, 21, 22, 23, 24, 25})
    EXPECT_TRUE(rowUnwritten(art, row)) << "row " << row;
  for (int row = 7; row <= 11; ++row)
    for (int column = 1; column <= screenColumns; ++column) {
      // Besides blanks, only 0xDB to 0xDF pass, which are the full and half blocks of code page
      // 437.
      const std::uint8_t ch = art.at(row - 1, column - 1).ch;
      EXPECT_TRUE(ch == ' ' || (ch >= 0xDB && ch <= 0xDF)) << row << "," << column;
    }
}

TEST(BuiltInPicture, ClosingKeepsToItsArea) {
  const Picture art = readOrFail(fileBytes(std::string(DOXVIEW_SOURCE_DIR) + "/data/closing.ans"));
  for (int row = 22; row <= 25; ++row) EXPECT_TRUE(rowUnwritten(art, row)) << "row " << row;
  for (int row = 1; row <= 21; ++row)
    for (int column = 73; column <= screenColumns; ++column)
      EXPECT_EQ(art.at(row - 1, column - 1), (PictureCell{' ', 0x07})) << row << "," << column;
  // Each entry row: two tags in brackets, brackets cyan and tags light cyan.
  for (int row = 12; row <= 19; ++row) {
    int tags = 0;
    // Since column counts from 1 and at() from 0, at(row - 1, column) is the cell after the
    // bracket just found. With '[' at index 4 and ']' at index 8, the inner loop checks indexes 5
    // to 7 and leaves column at 8, the index of ']'; the outer loop then goes on from that bracket
    // without counting a tag twice.
    for (int column = 1; column <= screenColumns; ++column) {
      const PictureCell cell = art.at(row - 1, column - 1);
      if (cell.ch == '[') {
        ++tags;
        EXPECT_EQ(cell.attr, 0x03) << row << "," << column;
        while (art.at(row - 1, column).ch != ']') EXPECT_EQ(art.at(row - 1, column++).attr, 0x0B);
        EXPECT_EQ(art.at(row - 1, column).attr, 0x03);
      }
    }
    EXPECT_EQ(tags, 2) << "row " << row;
  }
}

TEST(ChooserLabels, WarnWhereTheBarWouldPaintSomethingElse) {
  Picture builtIn = readOrFail(fileBytes(std::string(DOXVIEW_SOURCE_DIR) + "/data/chooser.ans"));
  const Picture asRead = builtIn;
  // With false the function may write into the picture, so an empty result alone would not show
  // that the art was left as it was; the comparison after it does.
  EXPECT_TRUE(mendChooserLabels(builtIn, false).empty());
  EXPECT_EQ(builtIn, asRead);

  Picture picture = Picture::cleared(0x07);
  // Takes a row and column counted from 1 and changes characters only; the attributes stay as
  // cleared.
  auto write = [&](int row, int column, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
      picture.at(row - 1, column - 1 + static_cast<int>(i)).ch = static_cast<std::uint8_t>(text[i]);
  };
  write(18, 28, "Use our own viewer");  // not centred, but where the bar is
  // The 16 letters from column 34 end at column 49, the last one the bar covers, so this is as far
  // right as the label can stand without a warning.
  write(19, 34, "Create ASCII DoX");
  EXPECT_TRUE(mendChooserLabels(picture, false).empty());

  // This covers columns 27 to 45. The blank at its end wipes out the last letter of the text
  // written from column 28 before, which would otherwise stay behind at column 45.
  write(18, 27, "Use our own viewer ");  // its first letter outside the bar
  // Only columns 31 to 39 are overwritten. From column 40 the earlier text remains, a blank and
  // "ASCII DoX", which is why the warning below reads both pieces together.
  write(19, 31, "Create \xDB\xDB");
  const Picture kept = picture;
  const std::vector<Diagnostic> warnings = mendChooserLabels(picture, true);
  EXPECT_EQ(picture, kept);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].line, 18u);
  // The column reported is the first one of the bar, not the place where the text differs.
  EXPECT_EQ(warnings[0].column, 28u);
  EXPECT_EQ(warnings[0].reason,
            "columns 28 to 49 read \"se our own viewer\", not \"Use our own viewer\": the start "
            "screen's selection bar paints these cells");
  EXPECT_EQ(warnings[1].line, 19u);
  EXPECT_EQ(warnings[1].reason,
            "columns 28 to 49 read \"Create ██ ASCII DoX\", not \"Create ASCII DoX\": the start "
            "screen's selection bar paints these cells");
  // Blanks around the text are left out of the message, so a bar with nothing in it is reported as
  // an empty text.
  Picture cleared = Picture::cleared(0x07);
  EXPECT_EQ(mendChooserLabels(cleared, true)[0].reason.substr(0, 28),
            "columns 28 to 49 read \"\", no");
}

// A start picture without the labels gets them, so that every start screen
// shows its two choices: centred in the bar's columns as the chooser's own
// picture has them, the first as the bar first shows it, the second in the
// colours the chooser leaves it in.
TEST(ChooserLabels, LabelsMissingAreWrittenInTheChoosersColours) {
  Picture picture = Picture::cleared(0x07);
  // Row 18 is filled with art to show that a label is written over it, while row 19 stays blank.
  for (int column = 1; column <= 80; ++column) picture.at(17, column - 1) = {0xB1, 0x4E};
  const std::vector<Diagnostic> warnings = mendChooserLabels(picture, false);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[1].reason,
            "columns 28 to 49 read \"\", not \"Create ASCII DoX\": the label is written in there "
            "for the selection bar (--keep-picture keeps the art as it is)");
  // The bar is 22 columns wide. The 18 letters leave 4 blanks, 2 on each side, and the 16 letters
  // leave 6, 3 on each side, so the labels start at columns 30 and 31 as in chooser.ans.
  EXPECT_EQ(rowText(picture, 18, 28, 49), "  Use our own viewer  ");
  EXPECT_EQ(rowText(picture, 19, 28, 49), "   Create ASCII DoX   ");
  // The blanks beside the labels must be recoloured too, so the attributes are checked over the
  // whole width of the bar.
  for (int column = 28; column <= 49; ++column) {
    EXPECT_EQ(picture.at(17, column - 1).attr, 0x1F) << column;
    EXPECT_EQ(picture.at(18, column - 1).attr, 0x0C) << column;
  }
  // Indexes 26 and 49 are columns 27 and 50, the direct neighbours of the bar.
  EXPECT_EQ(picture.at(17, 26), (PictureCell{0xB1, 0x4E})) << "the art around the bar stays";
  EXPECT_EQ(picture.at(17, 49), (PictureCell{0xB1, 0x4E}));
  EXPECT_TRUE(mendChooserLabels(picture, false).empty()) << "the labels now read right";
}

// Art from Debian packages: the ANSI art examples of an art viewer and the
// theme of a login manager that draws with cursor moves.
struct DebianArt {
  const char* file;
  // Each is written as "line:column reason", in the order the reader reports them; an empty list
  // means that none may appear.
  std::vector<std::string> warnings;
};

// Lets GoogleTest name the parameter by its file when a test is listed or fails, instead of
// dumping its bytes.
std::ostream& operator<<(std::ostream& out, const DebianArt& c) { return out << c.file; }

class RealArt : public testing::TestWithParam<DebianArt> {};

TEST_P(RealArt, IsReadWithItsWarningsAndCrunchesBackToEveryCell) {
  const ArtReading reading = readAnsiArt(fileBytes(fixture(GetParam().file)), 0x07);
  EXPECT_FALSE(reading.diagnostics.refused());
  std::vector<std::string> warnings;
  for (const Diagnostic& warning : reading.diagnostics.warnings)
    warnings.push_back(std::to_string(warning.line) + ":" + std::to_string(warning.column) + " " +
                       warning.reason);
  // The whole lists are compared, so an additional warning fails the test just as a lost one does.
  EXPECT_EQ(warnings, GetParam().warnings);
  const std::vector<std::uint8_t> data = crunchPicture(reading.picture, 0x07);
  expectPictureForm(data);
  expectSamePicture(decoded(data, 0x07), reading.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Debian, RealArt,
    // Cleaner's rows below 25 begin with blanks; Burps asks for iCE
    // colours but has no cell that would blink.
    testing::Values(DebianArt{"cleaner_al02.ans",
                              {"26:3 the art is taller than 25 rows; it is cut after row 25"}},
                    DebianArt{"burps_ansilove.ans", {}}, DebianArt{"francine_swirl.ans", {}}));

// --- The encoder ------------------------------------------------------------------

TEST(Crunch, RandomPicturesDecodeBackToEveryCell) {
  // The seed is fixed and the standard defines this generator's numbers, so a failing round comes
  // back on every run.
  std::mt19937 random(1996);
  // Bytes below 0x20 serve as codes in the data, so glyphs such as 0x18 or 0x1A cannot stand there
  // as themselves and have to go out as the operand of a run.
  const std::uint8_t chars[] = {' ', ' ', 'A', 0xDB, 0xB1, 0x00, 0x03, 0x18, 0x1A, 0x1B, 0xFF};
  const TextAttr attrs[] = {0x07, 0x07, 0x0F, 0x1F, 0x87, 0x8C, 0x70, 0x00, 0xF7};
  for (int round = 0; round < 60; ++round) {
    Picture picture = Picture::cleared(0x07);
    // Stretches of one cell give the runs something to do.
    for (int cell = 0; cell < visibleCells;) {
      // Braced initialisers are evaluated from left to right, so the character is drawn before the
      // attribute whatever the compiler.
      const PictureCell fill{chars[random() % std::size(chars)],
                             attrs[random() % std::size(attrs)]};
      // Every third round has stretches of up to 300 cells. These cross row ends, where a run has
      // to be split, because each row is closed by its own new-line code.
      const int length = 1 + static_cast<int>(random() % (round % 3 == 0 ? 300 : 6));
      for (int i = 0; i < length && cell < visibleCells; ++i) picture.cells[cell++] = fill;
    }
    // Even rounds walk through the attribute list, so blanks in 0x07 often differ from the cleared
    // screen and cannot be left out. Round 4, for example, clears to 0x87.
    const TextAttr cleared = round % 2 ? 0x07 : attrs[round % std::size(attrs)];
    const std::vector<std::uint8_t> data = crunchPicture(picture, cleared);
    expectPictureForm(data);
    expectSamePicture(decoded(data, cleared), picture);
  }
}

// Every cell a glyph below 0x20 (a run of one) and every attribute bit
// changed from the cell before: the costliest picture there is.
TEST(Crunch, NoPictureTakesMoreThanTheLargestScreen) {
  Picture picture;
  // Going between 0xFF and 0x00 takes a foreground, a background and a blink code, and the glyph
  // takes a run of three bytes: code, count and character. That makes six bytes a cell.
  for (int cell = 0; cell < visibleCells; ++cell)
    picture.cells[cell] = cell % 2 ? PictureCell{0x01, 0x00} : PictureCell{0x02, 0xFF};
  const std::vector<std::uint8_t> data = crunchPicture(picture, 0x07);
  expectSamePicture(decoded(data, 0x07), picture);
  EXPECT_LE(data.size(), largestCrunchedScreen);
  // The lower bound shows that the limit is nearly reached, so the constant is not merely
  // generous.
  EXPECT_GE(data.size(), largestCrunchedScreen - 3) << "the first cell's codes are the opening";
}

TEST(Crunch, EmptyPictureIsItsOpeningAndTwentyFiveNewLines) {
  const std::vector<std::uint8_t> data = crunchPicture(Picture::cleared(0x1E), 0x1E);
  // The opening splits 0x1E into foreground code 0x0E and background code 0x10 + 1.
  std::vector<std::uint8_t> wanted{0x0E, 0x11};
  wanted.insert(wanted.end(), 25, 0x18);
  EXPECT_EQ(data, wanted);
}

// The fewest bytes that give the picture, by trying every code at every
// step: the opening codes, then per row any foreground, background, blink,
// no-op, character or run that leaves the cells it writes as they must be,
// and the new-line code once the row is complete.
int shortestBySearch(const Picture& picture, TextAttr cleared) {
  constexpr int attrs = 256;
  // A state is a write position and the current attribute. The additional column stands for a full
  // row whose new line is still due, the additional row for the finished screen.
  const int states = (screenRows + 1) * (screenColumns + 1) * attrs;
  auto id = [](int row, int column, int attr) {
    return (row * (screenColumns + 1) + column) * attrs + attr;
  };
  // For each row, the number of cells that have to be written: up to the last one that differs
  // from the cleared screen, and 0 for an untouched row. Cleared cells before that one count too.
  std::array<int, screenRows> width{};
  for (int row = 0; row < screenRows; ++row)
    for (int column = 0; column < screenColumns; ++column)
      if (!(picture.at(row, column) == PictureCell{' ', cleared})) width[row] = column + 1;

  // Stands for a state not reached yet; it is larger than any real cost, yet adding a few bytes to
  // it cannot overflow an int.
  std::vector<int> cost(states, 1 << 30);
  using Entry = std::pair<int, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  // The two opening bytes can set any foreground and any of eight backgrounds but not blink, so
  // the search starts from attributes 0x00 to 0x7F at a cost of 2.
  for (int attr = 0; attr < 0x80; ++attr) {
    cost[id(0, 0, attr)] = 2;
    queue.push({2, id(0, 0, attr)});
  }
  while (!queue.empty()) {
    const auto [c, state] = queue.top();
    queue.pop();
    // A state is queued again whenever a cheaper way to it is found. The older, dearer entry stays
    // in the queue and is dropped here.
    if (c != cost[state]) continue;
    // Undoes id(): state 42759 gives attribute 7, then 167, which is column 5 and row 2 at 81
    // columns a row.
    const int attr = state % attrs, column = state / attrs % (screenColumns + 1),
              row = state / attrs / (screenColumns + 1);
    // Entries leave the queue cheapest first and every code costs at least one byte, so the first
    // finished screen is the shortest; the attribute it ends with does not matter.
    if (row == screenRows) return c;
    auto reach = [&](int r, int col, int a, int more) {
      if (c + more < cost[id(r, col, a)]) {
        cost[id(r, col, a)] = c + more;
        queue.push({c + more, id(r, col, a)});
      }
    };
    // Past the row's last cell to write, a change of attribute does the same
    // as the one after the new line, so only the new line is tried there.
    if (column == 0 || column < width[row]) {
      // Each code keeps the other parts of the attribute: from 0x87, foreground 0x0F gives 0x8F
      // and background 1 gives 0x97.
      for (int fg = 0; fg < 16; ++fg) reach(row, column, (attr & 0xF0) | fg, 1);
      for (int bg = 0; bg < 8; ++bg) reach(row, column, (attr & 0x8F) | bg << 4, 1);
      reach(row, column, attr ^ 0x80, 1);
      // This leads back to the same state for one byte more, so it is never taken; it stands here
      // to make the set of codes complete.
      reach(row, column, attr, 1);  // 0x1C to 0x1F
    }
    // The attribute carries over to the next row. A full row of 80 cells needs this code as well.
    if (column >= width[row]) reach(row + 1, 0, attr, 1);
    // Cells written must come out as the picture has them, so only the
    // character and attribute of the cell at the write position can go on.
    if (column == screenColumns || picture.at(row, column).attr != attr) continue;
    const PictureCell cell = picture.at(row, column);
    // Becomes the index just past the last equal cell, and stops at the row's end because runs do
    // not cross rows.
    int end = column;
    while (end < screenColumns && picture.at(row, end) == cell) ++end;
    if (cell.ch >= 0x20) reach(row, column + 1, attr, 1);
    // All lengths are tried, not just the longest. A run of blanks takes two bytes and any other
    // run three, so three equal letters cost the same either way and a run pays from the fourth
    // on.
    for (int stop = column + 1; stop <= end; ++stop) {
      if (cell.ch == ' ') reach(row, stop, attr, 2);
      reach(row, stop, attr, 3);
    }
  }
  return -1;
}

TEST(Crunch, NoShorterDataExistsForShortRows) {
  std::mt19937 random(25);
  const std::uint8_t chars[] = {' ', 'A', 0xDB, 0x03};
  const TextAttr attrs[] = {0x07, 0x0F, 0x1F, 0x87, 0x70, 0x8F};
  for (int round = 0; round < 20; ++round) {
    Picture picture = Picture::cleared(0x07);
    // One to three short rows anywhere on the screen.
    for (int rows = 1 + static_cast<int>(random() % 3); rows > 0; --rows) {
      // The same row can be drawn twice; the later cells then replace the earlier ones from column
      // 1.
      const int row = static_cast<int>(random() % screenRows);
      const int length = 1 + static_cast<int>(random() % 6);
      for (int column = 0; column < length; ++column)
        picture.at(row, column) = {chars[random() % std::size(chars)],
                                   attrs[random() % std::size(attrs)]};
    }
    const std::vector<std::uint8_t> data = crunchPicture(picture, 0x07);
    expectSamePicture(decoded(data, 0x07), picture);
    // Both counts include the opening and the 25 new-line codes. The decoding check comes first
    // because a length means nothing for data that gives a different picture.
    ASSERT_EQ(static_cast<int>(data.size()), shortestBySearch(picture, 0x07)) << "round " << round;
  }
}

// --- The tool, as the build runs it -------------------------------------------

class PictureTool : public testing::Test {
 protected:
  // Runs the tool through the shell and returns its exit status. The arguments go in as they
  // stand, so the shell splits them at blanks. Each call replaces printed and errors, so they tell
  // about the latest run only.
  int run(const std::string& arguments) {
    const std::string command = std::string(PICTURE_TOOL) + " " + arguments + " >'" +
                                (directory / "out.txt").string() + "' 2>'" +
                                (directory / "errors.txt").string() + "'";
    const int status = std::system(command.c_str());
    const auto out = fileBytes(directory / "out.txt");
    const auto err = fileBytes(directory / "errors.txt");
    printed.assign(out.begin(), out.end());
    errors.assign(err.begin(), err.end());
    // Both capture files lie in the scratch directory and must go, or the tests that count its
    // entries would count them as the tool's output.
    fs::remove(directory / "out.txt");
    fs::remove(directory / "errors.txt");
    // A tool ended by a signal gives -1, which no exit status can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Must stay above directory, since members are initialised in the order they are declared and
  // the reference is bound from this one.
  ScratchDirectory scratch{"picture"};
  const fs::path& directory = scratch.path();
  std::string printed, errors;
};

TEST_F(PictureTool, WritesTheDataAsCppAndTellsItsSize) {
  const std::string input = fixture("with_sauce.ans");
  const fs::path output = directory / "screen.cpp";
  ASSERT_EQ(run(input + " " + output.string() + " closingScreen"), 0) << errors;
  const std::vector<std::uint8_t> data = crunchPicture(readOrFail(fileBytes(input)), 0x07);
  const auto text = fileBytes(output);
  EXPECT_EQ(std::string(text.begin(), text.end()), generatedSource("closingScreen", input, data));
  EXPECT_EQ(printed,
            "closingScreen: " + std::to_string(data.size()) + " bytes from " + input + "\n");
  // The one entry is screen.cpp, so the tool leaves no other file beside its output.
  EXPECT_EQ(std::distance(fs::directory_iterator(directory), {}), 1);
}

TEST_F(PictureTool, ClearedAttributeIsAnArgument) {
  const std::string input = fixture("with_sauce.ans");
  const fs::path output = directory / "screen.cpp";
  // The attribute has to reach both the reading and the crunching; the expected text below uses
  // 0x1E for both.
  ASSERT_EQ(run(input + " " + output.string() + " closingScreen 0x1E"), 0) << errors;
  const auto text = fileBytes(output);
  EXPECT_EQ(std::string(text.begin(), text.end()),
            generatedSource("closingScreen", input,
                            crunchPicture(readOrFail(fileBytes(input), 0x1E), 0x1E)));
}

TEST_F(PictureTool, ChecksTheLabelsOfTheStartScreenOnly) {
  const std::string input = fixture("with_sauce.ans");
  const fs::path output = directory / "screen.cpp";
  // The symbol name alone switches the label check on: the same art passes silently as
  // closingScreen below. A warning does not change the exit status.
  ASSERT_EQ(run(input + " " + output.string() + " chooserScreen"), 0);
  EXPECT_NE(errors.find(":18:28: warning: columns 28 to 49 read \"\", not \"Use our own "
                        "viewer\": the label is written in there"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find(":19:28: warning: columns 28 to 49 read \"\", not \"Create ASCII DoX\""),
            std::string::npos)
      << errors;
  ASSERT_EQ(run(input + " " + output.string() + " closingScreen"), 0);
  EXPECT_EQ(errors, "");
  ASSERT_EQ(run(std::string(DOXVIEW_SOURCE_DIR) + "/data/chooser.ans " + output.string() +
                " chooserScreen"),
            0);
  EXPECT_EQ(errors, "");
}

TEST_F(PictureTool, CutsArtTallerThanTheScreenWithAWarning) {
  const std::string input = fixture("too_tall.ans");
  const fs::path output = directory / "screen.cpp";
  ASSERT_EQ(run(input + " " + output.string() + " closingScreen"), 0);
  // The position is that of the first row cut off, and the comparison covers the whole error
  // stream, so this is the only message.
  EXPECT_EQ(errors,
            input + ":26:1: warning: the art is taller than 25 rows; it is cut after row 25\n");
  EXPECT_TRUE(fs::exists(output));
}

// Heavy box lines in UTF-8: refused at their places, drawn as light ones
// with --fit, or taken as the code page 437 bytes they are made of.
TEST_F(PictureTool, FitsAndReadsTheEncodingItIsTold) {
  const std::string input = fixture("utf8_heavy_box.ans");
  const fs::path output = directory / "screen.cpp";
  EXPECT_EQ(run(input + " " + output.string() + " closingScreen"), 1);
  // Only the first line is compared, as the other characters are reported after it.
  EXPECT_EQ(errors.substr(0, errors.find('\n')),
            input + ":1:1: U+250F \"┏\" has no code page 437 form");
  // A character that occurs again is reported once, with its other places added to the line.
  EXPECT_NE(errors.find(input + ":2:1: U+2503 \"┃\" has no code page 437 form, also at 2:4\n"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find(": 10 characters have no code page 437 form"), std::string::npos);
  EXPECT_FALSE(fs::exists(output));

  ASSERT_EQ(run("--fit " + input + " " + output.string() + " closingScreen"), 0) << errors;
  EXPECT_TRUE(
      errors.ends_with(": warning: 10 box drawing characters written as the nearest "
                       "lines of code page 437 (┏ as ┌, ━ as ─, ┓ as ┐, ...), on lines 1, 2, "
                       "3\n"))
      << errors;
  // The first option matches --fit and the second --encoding, here left unset as on the command
  // line above.
  const ArtReading fitted = readAnsiArt(fileBytes(input), 0x07, {true, {}});
  EXPECT_EQ(rowText(fitted.picture, 2, 1, 4), "\xB3\x03\x03\xB3");
  const auto fittedSource = fileBytes(output);
  EXPECT_EQ(std::string(fittedSource.begin(), fittedSource.end()),
            generatedSource("closingScreen", input, crunchPicture(fitted.picture, 0x07)));

  // Read this way, the three UTF-8 bytes of the first corner, E2 94 8F, become three cells of
  // their own.
  ASSERT_EQ(run("--encoding=cp437 " + input + " " + output.string() + " closingScreen"), 0);
  EXPECT_EQ(
      rowText(readAnsiArt(fileBytes(input), 0x07, {false, ArtEncoding::cp437}).picture, 1, 1, 3),
      "\xE2\x94\x8F");
  // The value may follow as a separate argument too, and an unknown one is refused by name.
  EXPECT_EQ(run("--encoding latin1 " + input + " " + output.string() + " closingScreen"), 1);
  EXPECT_EQ(errors, "latin1: not an encoding of art (utf-8|cp437)\n");
}

TEST(GeneratedSource, DefinesTheScreenAreaTaggedWithTheSymbol) {
  // Four bytes with a single new-line code are not a full screen; the generator writes out the
  // bytes it is given without requiring a picture's form.
  const std::vector<std::uint8_t> data{0x0F, 0x10, 0x41, 0x18};
  EXPECT_EQ(generatedSource("someScreen", "art.ans", data),
            "// Crunched from art.ans when the reader was built.\n" +
                areaSource({"shell/crunched_screen.h", "ScreenArea", "someScreenArea", "someScreen",
                            screenAreaCapacity},
                           data));
}

struct BadArt {
  const char* file;
  // Line and column in the art, joined by a colon as the message prints them.
  const char* where;
  const char* reason;
  // The second line of the message, which follows the file name without a position.
  const char* hint;
};

std::ostream& operator<<(std::ostream& out, const BadArt& c) { return out << c.file; }

// Adds only the parameter to the fixture. TestWithParam would bring in a second testing::Test base
// beside the one from PictureTool.
class PictureToolRefusal : public PictureTool, public testing::WithParamInterface<BadArt> {};

TEST_P(PictureToolRefusal, StopsWithPositionAndReasonAndWritesNothing) {
  const std::string input = fixture(GetParam().file);
  const fs::path output = directory / "screen.cpp";
  EXPECT_EQ(run(input + " " + output.string() + " chooserScreen"), 1);
  // Although chooserScreen is asked for, no label warning appears: refused art yields these two
  // lines and nothing else.
  EXPECT_EQ(errors, input + ":" + GetParam().where + ": " + GetParam().reason + "\n" + input +
                        ": " + GetParam().hint + "\n");
  EXPECT_EQ(printed, "");
  EXPECT_EQ(std::distance(fs::directory_iterator(directory), {}), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PictureToolRefusal,
    testing::Values(BadArt{"too_wide.ans", "2:2", "the art is 81 columns wide, more than 80",
                           "the screen is 80 columns wide: save the art 80 columns wide, or cut "
                           "it there with --fit"},
                    BadArt{"unknown_escape.ans", "2:3",
                           "escape sequence ESC[4m is not handled (attribute 4)",
                           "1 escape sequence is not handled: save the art with colours and "
                           "cursor moves only"},
                    BadArt{"control_character.ans", "3:4", "a NUL byte cannot be placed",
                           "1 NUL byte cannot be placed: save the art with blanks in their "
                           "place"}));

TEST_F(PictureTool, RefusesBadArguments) {
  const std::string input = fixture("with_sauce.ans");
  const std::string output = (directory / "screen.cpp").string();
  EXPECT_EQ(run(input + " " + output), 1);
  EXPECT_EQ(run(input + " " + output + " 9lives"), 1);
  EXPECT_EQ(errors, "9lives: not a C++ name\n");
  // An attribute is one byte, so 256 is the first value out of range.
  EXPECT_EQ(run(input + " " + output + " someScreen 256"), 1);
  EXPECT_EQ(run(fixture("missing.ans") + " " + output + " someScreen"), 1);
  EXPECT_EQ(errors, fixture("missing.ans") + ": No such file or directory\n");
  // Counts over all four runs above: none of them may leave a file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(directory), {}), 0);
}

}  // namespace

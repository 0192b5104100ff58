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

#include "picture/ansi_reader.h"
#include "picture/chooser_labels.h"
#include "picture/crunch.h"
#include "picture/generated_source.h"
#include "shell/crunched_screen.h"
#include "support/scratch_directory.h"
#include "toolbox/area_source.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string fixture(const std::string& name) {
  return std::string(DOXVIEW_SOURCE_DIR) + "/tests/tools/fixtures/picture/" + name;
}

Picture readOrFail(const std::vector<std::uint8_t>& bytes, TextAttr cleared = 0x07) {
  const ArtReading art = readAnsiArt(bytes, cleared);
  for (const Diagnostic& refusal : art.diagnostics.refusals)
    ADD_FAILURE() << refusal.line << ":" << refusal.column << ": " << refusal.reason;
  return art.picture;
}

// The data decoded onto a screen cleared to `cleared`, as the program
// shows it.
Picture decoded(const std::vector<std::uint8_t>& data, TextAttr cleared) {
  for (int cell = 0; cell < bufferCells; ++cell) videoCells.put(cell, ' ', cleared);
  decodeCrunchedScreen(data.data(), 0, static_cast<std::uint16_t>(data.size()));
  Picture picture;
  for (int cell = 0; cell < visibleCells; ++cell)
    picture.cells[cell] = {videoCells.charAt(cell), videoCells.attrAt(cell)};
  return picture;
}

// The form both pictures share: a foreground and a background code, then
// 25 rows each ended by one new-line code and none given more than 80
// cells, every run's operands inside the data.
void expectPictureForm(const std::vector<std::uint8_t>& data) {
  ASSERT_GE(data.size(), 27u);
  EXPECT_LE(data[0], 0x0F);
  EXPECT_GE(data[1], 0x10);
  EXPECT_LE(data[1], 0x17);
  int newLines = 0, cells = 0;
  for (std::size_t i = 2; i < data.size(); ++i) {
    const std::uint8_t b = data[i];
    if (b == 0x18) {
      ++newLines;
      cells = 0;
      continue;
    }
    if (b == 0x19) {
      cells += data.at(i + 1) + 1;
      i += 1;
    } else if (b == 0x1A) {
      cells += data.at(i + 1) + 1;
      i += 2;
    } else if (b >= 0x20) {
      ++cells;
    }
    ASSERT_LE(cells, screenColumns) << "row " << newLines + 1;
    ASSERT_LT(i, data.size());
  }
  EXPECT_EQ(newLines, screenRows);
  EXPECT_EQ(data.back(), 0x18);
}

void expectSamePicture(const Picture& shown, const Picture& wanted) {
  for (int cell = 0; cell < visibleCells; ++cell) {
    ASSERT_EQ(shown.cells[cell].ch, wanted.cells[cell].ch) << "cell " << cell;
    ASSERT_EQ(shown.cells[cell].attr, wanted.cells[cell].attr) << "cell " << cell;
  }
}

// --- The built-in pictures ----------------------------------------------------

class BuiltInPicture : public testing::TestWithParam<const char*> {};

TEST_P(BuiltInPicture, DecodesBackToEveryCell) {
  const Picture art = readOrFail(fileBytes(std::string(DOXVIEW_SOURCE_DIR) + "/data/" + GetParam()));
  const std::vector<std::uint8_t> data = crunchPicture(art, 0x07);
  expectPictureForm(data);
  expectSamePicture(decoded(data, 0x07), art);
}

INSTANTIATE_TEST_SUITE_P(Data, BuiltInPicture, testing::Values("chooser.ans", "closing.ans"));

std::string rowText(const Picture& picture, int row, int from, int to) {
  std::string text;
  for (int column = from; column <= to; ++column) text += picture.at(row - 1, column - 1).ch;
  return text;
}

void expectRun(const Picture& picture, int row, int from, const std::string& text, TextAttr attr) {
  EXPECT_EQ(rowText(picture, row, from, from + static_cast<int>(text.size()) - 1), text)
      << "row " << row;
  for (int column = from; column < from + static_cast<int>(text.size()); ++column)
    EXPECT_EQ(picture.at(row - 1, column - 1).attr, attr) << "row " << row << " column " << column;
}

bool rowUnwritten(const Picture& picture, int row) {
  for (int column = 0; column < screenColumns; ++column)
    if (!(picture.at(row - 1, column) == PictureCell{' ', 0x07})) return false;
  return true;
}

// The chooser finds its two labels where it paints its bar.
TEST(BuiltInPicture, ChooserHoldsItsTextsWhereTheChooserWantsThem) {
  const Picture art = readOrFail(fileBytes(std::string(DOXVIEW_SOURCE_DIR) + "/data/chooser.ans"));
  expectRun(art, 15, 13, "Do you want to read the documentation with our own viewer,", 0x0F);
  expectRun(art, 16, 13, "or create an ASCII file of the DoX in your current dir?", 0x0F);
  expectRun(art, 18, 1, std::string(29, ' ') + "Use our own viewer", 0x0F);
  expectRun(art, 19, 1, std::string(30, ' '), 0x0F);
  expectRun(art, 19, 31, "Create ASCII DoX", 0x0C);
  for (const int row : {18, 19})
    for (int column = row == 18 ? 48 : 47; column <= screenColumns; ++column)
      EXPECT_EQ(art.at(row - 1, column - 1), (PictureCell{' ', 0x07})) << row << "," << column;
  for (int column = 27; column <= 55; ++column)
    EXPECT_EQ(art.at(12, column - 1).attr & 0x7F, 0x0C) << "title column " << column;
  for (const int row : {1, 2, 3, 4, 5, 6, 12, 14, 17, 20, 21, 22, 23, 24, 25})
    EXPECT_TRUE(rowUnwritten(art, row)) << "row " << row;
  for (int row = 7; row <= 11; ++row)
    for (int column = 1; column <= screenColumns; ++column) {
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
  const Picture builtIn =
      readOrFail(fileBytes(std::string(DOXVIEW_SOURCE_DIR) + "/data/chooser.ans"));
  EXPECT_TRUE(chooserLabelWarnings(builtIn).empty());

  Picture picture = Picture::cleared(0x07);
  auto write = [&](int row, int column, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
      picture.at(row - 1, column - 1 + static_cast<int>(i)).ch = static_cast<std::uint8_t>(text[i]);
  };
  write(18, 28, "Use our own viewer");  // not centred, but where the bar is
  write(19, 34, "Create ASCII DoX");
  EXPECT_TRUE(chooserLabelWarnings(picture).empty());

  write(18, 27, "Use our own viewer ");  // its first letter outside the bar
  write(19, 31, "Create \xDB\xDB");
  const std::vector<Diagnostic> warnings = chooserLabelWarnings(picture);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].line, 18u);
  EXPECT_EQ(warnings[0].column, 28u);
  EXPECT_EQ(warnings[0].reason,
            "columns 28 to 49 read \"se our own viewer\", not \"Use our own viewer\": the start "
            "screen's selection bar paints these cells");
  EXPECT_EQ(warnings[1].line, 19u);
  EXPECT_EQ(warnings[1].reason,
            "columns 28 to 49 read \"Create ██ ASCII DoX\", not \"Create ASCII DoX\": the start "
            "screen's selection bar paints these cells");
  EXPECT_EQ(chooserLabelWarnings(Picture::cleared(0x07))[0].reason.substr(0, 28),
            "columns 28 to 49 read \"\", no");
}

// Art from Debian packages: the ANSI art examples of an art viewer and the
// theme of a login manager that draws with cursor moves.
struct DebianArt {
  const char* file;
  std::vector<std::string> warnings;
};

std::ostream& operator<<(std::ostream& out, const DebianArt& c) { return out << c.file; }

class RealArt : public testing::TestWithParam<DebianArt> {};

TEST_P(RealArt, IsReadWithItsWarningsAndCrunchesBackToEveryCell) {
  const ArtReading reading = readAnsiArt(fileBytes(fixture(GetParam().file)), 0x07);
  EXPECT_FALSE(reading.diagnostics.refused());
  std::vector<std::string> warnings;
  for (const Diagnostic& warning : reading.diagnostics.warnings)
    warnings.push_back(std::to_string(warning.line) + ":" + std::to_string(warning.column) + " " +
                       warning.reason);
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
                    DebianArt{"burps_ansilove.ans", {}},
                    DebianArt{"francine_swirl.ans", {}}));

// --- The encoder ------------------------------------------------------------------

TEST(Crunch, RandomPicturesDecodeBackToEveryCell) {
  std::mt19937 random(1996);
  const std::uint8_t chars[] = {' ', ' ', 'A', 0xDB, 0xB1, 0x00, 0x03, 0x18, 0x1A, 0x1B, 0xFF};
  const TextAttr attrs[] = {0x07, 0x07, 0x0F, 0x1F, 0x87, 0x8C, 0x70, 0x00, 0xF7};
  for (int round = 0; round < 60; ++round) {
    Picture picture = Picture::cleared(0x07);
    // Stretches of one cell give the runs something to do.
    for (int cell = 0; cell < visibleCells;) {
      const PictureCell fill{chars[random() % std::size(chars)], attrs[random() % std::size(attrs)]};
      const int length = 1 + static_cast<int>(random() % (round % 3 == 0 ? 300 : 6));
      for (int i = 0; i < length && cell < visibleCells; ++i) picture.cells[cell++] = fill;
    }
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
  for (int cell = 0; cell < visibleCells; ++cell)
    picture.cells[cell] = cell % 2 ? PictureCell{0x01, 0x00} : PictureCell{0x02, 0xFF};
  const std::vector<std::uint8_t> data = crunchPicture(picture, 0x07);
  expectSamePicture(decoded(data, 0x07), picture);
  EXPECT_LE(data.size(), largestCrunchedScreen);
  EXPECT_GE(data.size(), largestCrunchedScreen - 3) << "the first cell's codes are the opening";
}

TEST(Crunch, EmptyPictureIsItsOpeningAndTwentyFiveNewLines) {
  const std::vector<std::uint8_t> data = crunchPicture(Picture::cleared(0x1E), 0x1E);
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
  const int states = (screenRows + 1) * (screenColumns + 1) * attrs;
  auto id = [](int row, int column, int attr) {
    return (row * (screenColumns + 1) + column) * attrs + attr;
  };
  std::array<int, screenRows> width{};
  for (int row = 0; row < screenRows; ++row)
    for (int column = 0; column < screenColumns; ++column)
      if (!(picture.at(row, column) == PictureCell{' ', cleared})) width[row] = column + 1;

  std::vector<int> cost(states, 1 << 30);
  using Entry = std::pair<int, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  for (int attr = 0; attr < 0x80; ++attr) {
    cost[id(0, 0, attr)] = 2;
    queue.push({2, id(0, 0, attr)});
  }
  while (!queue.empty()) {
    const auto [c, state] = queue.top();
    queue.pop();
    if (c != cost[state]) continue;
    const int attr = state % attrs, column = state / attrs % (screenColumns + 1),
              row = state / attrs / (screenColumns + 1);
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
      for (int fg = 0; fg < 16; ++fg) reach(row, column, (attr & 0xF0) | fg, 1);
      for (int bg = 0; bg < 8; ++bg) reach(row, column, (attr & 0x8F) | bg << 4, 1);
      reach(row, column, attr ^ 0x80, 1);
      reach(row, column, attr, 1);  // 0x1C to 0x1F
    }
    if (column >= width[row]) reach(row + 1, 0, attr, 1);
    // Cells written must come out as the picture has them, so only the
    // character and attribute of the cell at the write position can go on.
    if (column == screenColumns || picture.at(row, column).attr != attr) continue;
    const PictureCell cell = picture.at(row, column);
    int end = column;
    while (end < screenColumns && picture.at(row, end) == cell) ++end;
    if (cell.ch >= 0x20) reach(row, column + 1, attr, 1);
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
      const int row = static_cast<int>(random() % screenRows);
      const int length = 1 + static_cast<int>(random() % 6);
      for (int column = 0; column < length; ++column)
        picture.at(row, column) = {chars[random() % std::size(chars)],
                                   attrs[random() % std::size(attrs)]};
    }
    const std::vector<std::uint8_t> data = crunchPicture(picture, 0x07);
    expectSamePicture(decoded(data, 0x07), picture);
    ASSERT_EQ(static_cast<int>(data.size()), shortestBySearch(picture, 0x07)) << "round " << round;
  }
}

// --- The ANSI reader ----------------------------------------------------------------

struct ColourCase {
  const char* art;
  TextAttr attr;  // of the X
};

std::ostream& operator<<(std::ostream& out, const ColourCase& c) {
  for (const char* at = c.art; *at; ++at) *at == '\x1b' ? out << "ESC" : out << *at;
  return out;
}

class AnsiColour : public testing::TestWithParam<ColourCase> {};

// On a blue screen, where black on black shows too.
TEST_P(AnsiColour, GivesThePcAttribute) {
  const Picture picture = readOrFail(bytesOf(GetParam().art), 0x17);
  const auto x = std::find_if(picture.cells.begin(), picture.cells.end(),
                              [](const PictureCell& cell) { return cell.ch == 'X'; });
  ASSERT_NE(x, picture.cells.end());
  EXPECT_EQ(x->attr, GetParam().attr);
}

INSTANTIATE_TEST_SUITE_P(
    Sgr, AnsiColour,
    testing::Values(
        // ANSI counts red, green, yellow; the PC blue, green, red.
        ColourCase{"\x1b[30mX", 0x00}, ColourCase{"\x1b[31mX", 0x04}, ColourCase{"\x1b[32mX", 0x02},
        ColourCase{"\x1b[33mX", 0x06}, ColourCase{"\x1b[34mX", 0x01}, ColourCase{"\x1b[35mX", 0x05},
        ColourCase{"\x1b[36mX", 0x03}, ColourCase{"\x1b[37mX", 0x07}, ColourCase{"\x1b[41mX", 0x47},
        ColourCase{"\x1b[43mX", 0x67}, ColourCase{"\x1b[44mX", 0x17}, ColourCase{"\x1b[46mX", 0x37},
        ColourCase{"X", 0x07}, ColourCase{"\x1b[mX", 0x07},
        // Bold is the bright half of the foreground, and stays over colour changes.
        ColourCase{"\x1b[1;31mX", 0x0C}, ColourCase{"\x1b[31;1mX", 0x0C},
        ColourCase{"\x1b[1m\x1b[32mX", 0x0A}, ColourCase{"\x1b[1;33m\x1b[22mX", 0x06},
        ColourCase{"\x1b[1;44;33mX", 0x1E}, ColourCase{"\x1b[94mX", 0x09},
        ColourCase{"\x1b[97m\x1b[37mX", 0x07},
        // Blink is the top bit.
        ColourCase{"\x1b[5mX", 0x87}, ColourCase{"\x1b[5;1;41mX", 0xCF},
        ColourCase{"\x1b[5;41m\x1b[25mX", 0x47},
        ColourCase{"\x1b[1;5;31;46m\x1b[0mX", 0x07}, ColourCase{"\x1b[1;36;41m\x1b[39;49mX", 0x0F},
        // Reverse swaps the colours; the brightness stays in front.
        ColourCase{"\x1b[7mX", 0x70}, ColourCase{"\x1b[31;44;7mX", 0x41},
        ColourCase{"\x1b[1;7mX", 0x78}, ColourCase{"\x1b[7;27mX", 0x07},
        ColourCase{"\x1b[5;7;32mX", 0xA0},
        // 21 is bold off, as 22; the bright backgrounds take their normal colour.
        ColourCase{"\x1b[1;21mX", 0x07}, ColourCase{"\x1b[104mX", 0x17},
        ColourCase{"\x1b[1;33;107mX", 0x7E},
        // Empty parameters are 0, and a repeated one does what it does once.
        ColourCase{"\x1b[31m\x1b[;1mX", 0x0F}, ColourCase{"\x1b[1;;31mX", 0x04},
        ColourCase{"\x1b[31;31;1;1mX", 0x0C},
        ColourCase{"\x1b[?7h\x1b[?33h\x1b[32mX", 0x02}));

TEST(AnsiReader, CursorForwardSkipsCellsItLeavesAsCleared) {
  const Picture picture = readOrFail(bytesOf("\x1b[44mA\x1b[3CB\x1b[CC\x1b[0CD"), 0x1E);
  EXPECT_EQ(rowText(picture, 1, 1, 9), "A   B C D");
  EXPECT_EQ(picture.at(0, 1), (PictureCell{' ', 0x1E}));
  EXPECT_EQ(picture.at(0, 4).attr, 0x17);
  EXPECT_EQ(picture.at(1, 0), (PictureCell{' ', 0x1E}));
}

struct PlacementCase {
  std::string art;
  int row, column;  // where the X lands, 1-based
};

std::ostream& operator<<(std::ostream& out, const PlacementCase& c) {
  for (const char ch : c.art) ch == '\x1b' ? out << "ESC" : out << ch;
  return out;
}

class CursorMove : public testing::TestWithParam<PlacementCase> {};

TEST_P(CursorMove, PutsTheNextCharacterThere) {
  const Picture picture = readOrFail(bytesOf(GetParam().art));
  int found = 0;
  for (int cell = 0; cell < visibleCells; ++cell)
    if (picture.cells[cell].ch == 'X') {
      ++found;
      EXPECT_EQ(cell / screenColumns + 1, GetParam().row);
      EXPECT_EQ(cell % screenColumns + 1, GetParam().column);
    }
  EXPECT_EQ(found, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, CursorMove,
    testing::Values(PlacementCase{"\x1b[3;5HX", 3, 5}, PlacementCase{"\x1b[3;5fX", 3, 5},
                    PlacementCase{"ab\x1b[HX", 1, 1}, PlacementCase{"\x1b[;7HX", 1, 7},
                    PlacementCase{"\x1b[4HX", 4, 1}, PlacementCase{"\x1b[0;0HX", 1, 1},
                    PlacementCase{"\x1b[2;200HX", 2, 80},  // held to the last column
                    PlacementCase{"\n\n\nab\x1b[2AX", 2, 3}, PlacementCase{"a\x1b[9AX", 1, 2},
                    PlacementCase{"ab\x1b[BX", 2, 3}, PlacementCase{"ab\x1b[3BX", 4, 3},
                    PlacementCase{"abc\x1b[2DX", 1, 2}, PlacementCase{"abc\x1b[DX", 1, 3},
                    PlacementCase{"a\x1b[9DX", 1, 1}, PlacementCase{"abc\x1b[0DX", 1, 3},
                    PlacementCase{"ab\x1b[s\n\ncd\x1b[uX", 1, 3},
                    PlacementCase{"\x1b[uX", 1, 1},  // nothing saved: the top left
                    // After the 80th column a move starts from that column.
                    PlacementCase{std::string(80, '.') + "\x1b[AX", 1, 80},
                    PlacementCase{std::string(80, '.') + "\x1b[DX", 1, 79},
                    // Below the screen and back up onto it.
                    PlacementCase{std::string(30, '\n') + "\x1b[6AX", 25, 1},
                    PlacementCase{"\x1b[40;1H\x1b[20AX", 20, 1}));

TEST(AnsiReader, EraseDisplayAndLineLeaveBlanksInTheBackground) {
  // On the cleared screen's background the cleared screen's own blank.
  const Picture plain = readOrFail(bytesOf("junk\n\x1b[0;33m\x1b[2JX"), 0x0F);
  EXPECT_EQ(plain.at(0, 0), (PictureCell{'X', 0x06}));
  EXPECT_EQ(plain.at(0, 1), (PictureCell{' ', 0x0F}));
  EXPECT_EQ(plain.at(1, 0), (PictureCell{' ', 0x0F}));

  const Picture blue = readOrFail(bytesOf("\x1b[44m\x1b[2JX\x1b[0m"), 0x07);
  EXPECT_EQ(blue.at(0, 0), (PictureCell{'X', 0x17}));
  for (const int cell : {1, 79, 80, visibleCells - 1})
    EXPECT_EQ(blue.cells[cell], (PictureCell{' ', 0x17})) << cell;

  const Picture line = readOrFail(bytesOf("abcdef\nghij\x1b[A\r\x1b[3C\x1b[41m\x1b[K"), 0x07);
  EXPECT_EQ(rowText(line, 1, 1, 6), "abc   ");
  EXPECT_EQ(line.at(0, 3), (PictureCell{' ', 0x47}));
  EXPECT_EQ(line.at(0, 79), (PictureCell{' ', 0x47}));
  EXPECT_EQ(rowText(line, 2, 1, 5), "ghij ") << "the row below is not touched";
  EXPECT_EQ(readAnsiArt(bytesOf("abc\r\x1b[0K"), 0x07).picture.at(0, 0), (PictureCell{' ', 0x07}));
}

TEST(AnsiReader, GlyphBytesAreDrawnAndCrunchedIntoValidData) {
  std::string art = "\x1b[1;31m";
  for (int b = 0x01; b < 0x20; ++b)
    if (b != '\r' && b != '\n' && b != 0x1A && b != 0x1B) art += static_cast<char>(b);
  art += std::string(12, '\x03') + "\x1b[0m\x18\x19\x19\x1C";
  const Picture picture = readOrFail(bytesOf(art));
  int column = 0;
  for (int b = 0x01; b < 0x20; ++b) {
    if (b == '\r' || b == '\n' || b == 0x1A || b == 0x1B) continue;
    EXPECT_EQ(picture.at(0, column++), (PictureCell{static_cast<std::uint8_t>(b), 0x0C})) << b;
  }
  for (int i = 0; i < 12; ++i) EXPECT_EQ(picture.at(0, column++).ch, 0x03);
  EXPECT_EQ(rowText(picture, 1, column + 1, column + 4), "\x18\x19\x19\x1C");
  const std::vector<std::uint8_t> data = crunchPicture(picture, 0x07);
  expectPictureForm(data);
  expectSamePicture(decoded(data, 0x07), picture);
}

TEST(AnsiReader, ArtBelowRowTwentyFiveIsCutWithOneWarning) {
  std::string art;
  for (int row = 1; row <= 40; ++row) art += "row " + std::to_string(row) + "\r\n";
  const ArtReading reading = readAnsiArt(bytesOf(art), 0x07);
  EXPECT_FALSE(reading.diagnostics.refused());
  ASSERT_EQ(reading.diagnostics.warnings.size(), 1u);
  EXPECT_EQ(reading.diagnostics.warnings[0].line, 26u);
  EXPECT_EQ(reading.diagnostics.warnings[0].column, 1u);
  EXPECT_EQ(reading.diagnostics.warnings[0].reason,
            "the art is taller than 25 rows; it is cut after row 25");
  EXPECT_EQ(rowText(reading.picture, 25, 1, 7), "row 25 ");

  // Only what shows below row 25 is worth the warning: blanks on the
  // cleared screen's background are not, a blank on red is.
  const std::string blanks = "end" + std::string(30, '\n') + "   \x1b[30;40m\xDB \x1b[0m\n\n";
  EXPECT_TRUE(readAnsiArt(bytesOf(blanks), 0x07).diagnostics.warnings.empty());
  const ArtReading red = readAnsiArt(bytesOf(blanks + " \x1b[41m "), 0x07);
  ASSERT_EQ(red.diagnostics.warnings.size(), 1u);
  EXPECT_EQ(red.diagnostics.warnings[0].line, 33u);
  EXPECT_EQ(red.diagnostics.warnings[0].column, 2u);
}

TEST(AnsiReader, EveryRefusalAtOnce) {
  const ArtReading reading =
      readAnsiArt(bytesOf("a\x1b[4mb\r\n\x1b[?25lc\x1b[99C\nd\0\x1bM"s), 0x07);
  std::vector<std::string> found;
  for (const Diagnostic& refusal : reading.diagnostics.refusals)
    found.push_back(std::to_string(refusal.line) + ":" + std::to_string(refusal.column) + " " +
                    refusal.reason);
  EXPECT_EQ(found, (std::vector<std::string>{
                       "1:2 escape sequence ESC[4m is not handled (attribute 4)",
                       "2:1 escape sequence ESC[?25l is not handled",
                       "3:2 a NUL byte cannot be placed", "3:2 escape sequence ESCM is not handled",
                       "2:2 the art is 100 columns wide, more than 80"}));
}

std::vector<std::uint8_t> withSauce(std::string art, std::uint8_t dataType, std::uint8_t flags,
                                    int width = 0, std::string font = "") {
  std::string sauce = "SAUCE00" + std::string(121, ' ');
  sauce[94] = static_cast<char>(dataType);
  sauce[95] = 1;  // ANSI art
  sauce[96] = static_cast<char>(width & 0xFF);
  sauce[97] = static_cast<char>(width >> 8);
  sauce.replace(106, font.size(), font);
  sauce[104] = 0;  // no comments
  sauce[105] = static_cast<char>(flags);
  return bytesOf(art + "\x1a" + sauce);
}

TEST(AnsiReader, SauceIceColoursGetAWarning) {
  const std::string warning =
      "the SAUCE record asks for iCE colours; the reader shows the top bit of a cell's colour "
      "as blink";
  const struct {
    std::uint8_t dataType, flags;
    bool warned;
  } cases[] = {{1, 0x01, true}, {5, 0x01, true}, {1, 0x03, true},
               {1, 0x02, false}, {1, 0x00, false}, {2, 0x01, false}};
  for (const auto& c : cases) {
    const ArtReading reading = readAnsiArt(withSauce("\x1b[5;41mX", c.dataType, c.flags), 0x07);
    ASSERT_EQ(reading.diagnostics.warnings.size(), c.warned ? 1u : 0u) << int(c.dataType);
    if (c.warned) {
      EXPECT_EQ(reading.diagnostics.warnings[0].line, 0u);
      EXPECT_EQ(reading.diagnostics.warnings[0].reason, warning);
    }
    EXPECT_EQ(reading.picture.at(0, 0).attr, 0xC7) << "the art itself is read as ever";
  }
  // Without a cell that would blink, iCE colours make no difference.
  for (const char* art : {"\x1b[41mX", "\x1b[5;41m \x1b[0mX", "\x1b[5;44;34mX\x1b[0mY"})
    EXPECT_TRUE(readAnsiArt(withSauce(art, 1, 0x01), 0x07).diagnostics.warnings.empty()) << art;
}

// Art saved without line ends runs on at the width its SAUCE record gives.
TEST(AnsiReader, LineEndsAndWrapping) {
  const std::vector<std::uint8_t> bytes = fileBytes(fixture("wrapping.ans"));
  const Picture picture =
      readOrFail(withSauce(std::string(bytes.begin(), bytes.end()), 1, 0, 80));
  EXPECT_EQ(rowText(picture, 1, 1, 80), std::string(80, 'A'));
  EXPECT_EQ(rowText(picture, 2, 1, 80), std::string(80, 'B'));
  EXPECT_EQ(rowText(picture, 3, 1, 80), std::string(80, 'C'));
  EXPECT_EQ(rowText(picture, 4, 1, 6), "CCCCC ");
  EXPECT_EQ(rowText(picture, 5, 1, 2), "D ");
  EXPECT_TRUE(rowUnwritten(picture, 6));

  const Picture lf = readOrFail(bytesOf("one\ntwo\r\nthree\rT"));
  EXPECT_EQ(rowText(lf, 1, 1, 4), "one ");
  EXPECT_EQ(rowText(lf, 2, 1, 4), "two ");
  EXPECT_EQ(rowText(lf, 3, 1, 6), "Three ");
}

// Wider than the screen, by its SAUCE record or by its lines: refused with
// the width, or cut at column 80 when fitting.
TEST(AnsiReader, ArtWiderThanTheScreen) {
  const std::vector<std::uint8_t> bytes = fileBytes(fixture("wrapping.ans"));
  const ArtReading lines = readAnsiArt(bytes, 0x07);
  ASSERT_EQ(lines.diagnostics.refusals.size(), 1u);
  EXPECT_EQ(lines.diagnostics.refusals[0].line, 2u);
  EXPECT_EQ(lines.diagnostics.refusals[0].column, 80u);
  EXPECT_EQ(lines.diagnostics.refusals[0].reason, "the art is 165 columns wide, more than 80");

  const ArtReading cut = readAnsiArt(bytes, 0x07, {true, {}});
  EXPECT_FALSE(cut.diagnostics.refused());
  ASSERT_EQ(cut.diagnostics.warnings.size(), 1u);
  EXPECT_EQ(cut.diagnostics.warnings[0].reason, "the art is 165 columns wide; it is cut after column 80");
  EXPECT_EQ(rowText(cut.picture, 2, 1, 80), std::string(80, 'B'));
  EXPECT_EQ(rowText(cut.picture, 3, 1, 2), "D ");

  // A SAUCE width of 160: its rows run on after 160 columns, not 80.
  const std::string wide = std::string(100, 'a') + std::string(60, 'b') + "c";
  const ArtReading sauce = readAnsiArt(withSauce(wide, 1, 0, 160), 0x07);
  ASSERT_EQ(sauce.diagnostics.refusals.size(), 1u);
  EXPECT_EQ(sauce.diagnostics.refusals[0].reason, "the art is 160 columns wide, more than 80");
  const ArtReading sauceCut = readAnsiArt(withSauce(wide, 1, 0, 160), 0x07, {true, {}});
  EXPECT_EQ(rowText(sauceCut.picture, 1, 1, 80), std::string(80, 'a'));
  EXPECT_EQ(rowText(sauceCut.picture, 2, 1, 2), "c ");
  // The width alone, with nothing drawn past column 80, is wide too.
  EXPECT_TRUE(readAnsiArt(withSauce("x", 1, 0, 132), 0x07).diagnostics.refused());
  EXPECT_FALSE(readAnsiArt(withSauce("x", 1, 0, 80), 0x07).diagnostics.refused());
}

// UTF-8 art is found by itself and mapped to code page 437; --encoding
// decides instead, and so does a SAUCE record naming a PC font.
TEST(AnsiReader, ArtInUtf8) {
  const std::string box = "┌──┐ ♥ é\n└──┘";
  const Picture picture = readOrFail(bytesOf(box));
  EXPECT_EQ(rowText(picture, 1, 1, 9), "\xDA\xC4\xC4\xBF \x03 \x82 ");
  EXPECT_EQ(rowText(picture, 2, 1, 5), "\xC0\xC4\xC4\xD9 ");

  const ArtReading asBytes = readAnsiArt(bytesOf(box), 0x07, {false, ArtEncoding::cp437});
  EXPECT_EQ(rowText(asBytes.picture, 1, 1, 3), "\xE2\x94\x8C");
  const ArtReading sauce = readAnsiArt(withSauce(box, 1, 0, 80, "IBM VGA"), 0x07);
  EXPECT_EQ(rowText(sauce.picture, 1, 1, 3), "\xE2\x94\x8C");
  const ArtReading amiga = readAnsiArt(withSauce(box, 1, 0, 80, "Amiga Topaz 1"), 0x07);
  EXPECT_EQ(rowText(amiga.picture, 1, 1, 2), "\xDA\xC4");

  const struct {
    std::string art;
    ArtOptions options;
    std::string found;
  } refusals[] = {
      {"\x1b[31m┏━┓", {}, "1:1 U+250F \"┏\" has no code page 437 form"},
      {"ab\xC3\xA9\xFF", {false, ArtEncoding::utf8}, "1:4 invalid UTF-8 (byte 0xFF)"},
      {"─\tx", {}, "1:2 control character U+0009 (HT) outside an escape sequence"},
      {"─\x07", {}, "1:2 control character U+0007 (BEL) outside an escape sequence"},
  };
  for (const auto& c : refusals) {
    const ArtReading reading = readAnsiArt(bytesOf(c.art), 0x07, c.options);
    ASSERT_FALSE(reading.diagnostics.refusals.empty()) << c.art;
    const Diagnostic& refusal = reading.diagnostics.refusals[0];
    EXPECT_EQ(std::to_string(refusal.line) + ":" + std::to_string(refusal.column) + " " +
                  refusal.reason,
              c.found);
  }
  const ArtReading fitted = readAnsiArt(bytesOf("┏━┓\n┗━┛"), 0x07, {true, {}});
  EXPECT_FALSE(fitted.diagnostics.refused());
  EXPECT_EQ(rowText(fitted.picture, 1, 1, 3), "\xDA\xC4\xBF");
  EXPECT_EQ(rowText(fitted.picture, 2, 1, 3), "\xC0\xC4\xD9");
  ASSERT_EQ(fitted.diagnostics.summaries.size(), 1u);
  EXPECT_EQ(fitted.diagnostics.summaries[0].reason,
            "6 box drawing characters written as the nearest lines of code page 437 (┏ as ┌, "
            "━ as ─, ┓ as ┐, ┗ as └, ┛ as ┘)");
  EXPECT_EQ(fitted.diagnostics.summaries[0].lines, (std::vector<std::size_t>{1, 2}));
}

// What is no picture at all is refused for what it is.
TEST(AnsiReader, WhatIsNoArt) {
  std::string bitmap = "BM" + std::string(24, '\0');
  bitmap[2] = 26;
  const struct {
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"", "not ANSI art: the file is empty"},
      {"\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, "not ANSI art: the file is a PNG image"},
      {"GIF89a\x01\0\x01\0"s, "not ANSI art: the file is a GIF image"},
      {"GIF87a", "not ANSI art: the file is a GIF image"},
      {"\xFF\xD8\xFF\xE0\0\x10JFIF"s, "not ANSI art: the file is a JPEG image"},
      {bitmap, "not ANSI art: the file is a BMP image"},
      {"ok\x1A\x05\0\x07"s, "not ANSI art: a NUL byte at offset 4, after the art"},
      {"\n\n   \r\n", "not ANSI art: it draws nothing on the screen"},
      {"\x1b[30mhidden\x1b[0m", "not ANSI art: it draws nothing on the screen"},
  };
  for (const auto& c : cases) {
    const ArtReading reading = readAnsiArt(bytesOf(c.bytes), 0x07);
    ASSERT_EQ(reading.diagnostics.refusals.size(), 1u) << testing::PrintToString(c.bytes);
    EXPECT_EQ(reading.diagnostics.refusals[0].line, 0u);
    EXPECT_EQ(reading.diagnostics.refusals[0].reason, c.reason);
    EXPECT_EQ(reading.diagnostics.refusals[0].kind, notAnsiArt);
  }
  EXPECT_FALSE(readAnsiArt(bytesOf("BMX rules"), 0x07).diagnostics.refused())
      << "a text may begin with BM";

  // Random bytes are refused, whatever they happen to hold.
  std::mt19937 random(20);
  for (int run = 0; run < 50; ++run) {
    std::vector<std::uint8_t> noise(4096);
    for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(random());
    EXPECT_TRUE(readAnsiArt(noise, 0x07).diagnostics.refused()) << run;
  }
}

TEST(AnsiReader, SauceRecordAndWhatFollowsTheEndOfFileAreNotArt) {
  const Picture picture = readOrFail(fileBytes(fixture("with_sauce.ans")));
  EXPECT_EQ(rowText(picture, 1, 1, 6), "SAUCE ");
  EXPECT_EQ(picture.at(0, 0).attr, 0x1E);
  EXPECT_EQ(rowText(picture, 2, 1, 7), "\xDB\xB1 end ");
  EXPECT_EQ(picture.at(1, 0).attr, 0x07);
  for (int row = 3; row <= screenRows; ++row) EXPECT_TRUE(rowUnwritten(picture, row)) << row;

  const Picture bare = readOrFail(fileBytes(fixture("sauce_without_eof.ans")));
  EXPECT_EQ(rowText(bare, 1, 1, 6), "plain ");
  for (int row = 2; row <= screenRows; ++row) EXPECT_TRUE(rowUnwritten(bare, row)) << row;
}

struct RefusalCase {
  std::string art;
  int row, column;
  const char* reason;
};

std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.reason; }

class AnsiRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(AnsiRefusal, SaysWhereAndWhy) {
  const RefusalCase& c = GetParam();
  const ArtReading art = readAnsiArt(bytesOf(c.art), 0x07);
  ASSERT_EQ(art.diagnostics.refusals.size(), 1u);
  const Diagnostic& refusal = art.diagnostics.refusals[0];
  EXPECT_EQ(refusal.line, static_cast<std::size_t>(c.row));
  EXPECT_EQ(refusal.column, static_cast<std::size_t>(c.column));
  EXPECT_EQ(refusal.reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Art, AnsiRefusal,
    testing::Values(
        RefusalCase{"abc\x1b[78Cx", 1, 4, "the art is 81 columns wide, more than 80"},
        RefusalCase{"\x1b[80C\x1b[Cx", 1, 80, "the art is 81 columns wide, more than 80"},
        RefusalCase{"ab\x1b[4m", 1, 3, "escape sequence ESC[4m is not handled (attribute 4)"},
        RefusalCase{"\x1b[1;38;5;9mx", 1, 1,
                    "escape sequence ESC[1;38;5;9m is not handled (attribute 38)"},
        RefusalCase{"\x1b[1J", 1, 1, "escape sequence ESC[1J is not handled"},
        RefusalCase{"\x1b[2K", 1, 1, "escape sequence ESC[2K is not handled"},
        RefusalCase{"\x1b[?25l", 1, 1, "escape sequence ESC[?25l is not handled"},
        RefusalCase{"\x1b[?7l", 1, 1, "escape sequence ESC[?7l is not handled"},
        RefusalCase{"\x1b[1;2;3H", 1, 1, "escape sequence ESC[1;2;3H is not handled"},
        RefusalCase{"\x1b[3s", 1, 1, "escape sequence ESC[3s is not handled"},
        RefusalCase{"\x1b[=7h", 1, 1, "escape sequence ESC[=7h is not handled"},
        RefusalCase{"\x1b[2;3C", 1, 1, "escape sequence ESC[2;3C is not handled"},
        RefusalCase{"x\x1bM", 1, 2, "escape sequence ESCM is not handled"},
        RefusalCase{"x\x1b", 1, 2, "unfinished escape sequence at the end"},
        RefusalCase{"x\x1b[1;3", 1, 2, "unfinished escape sequence ESC[1;3"},
        RefusalCase{std::string("a\0b", 3), 1, 2, "a NUL byte cannot be placed"}));

// --- The tool, as the build runs it -------------------------------------------

class PictureTool : public testing::Test {
 protected:

  int run(const std::string& arguments) {
    const std::string command = std::string(PICTURE_TOOL) + " " + arguments + " >'" +
                                (directory / "out.txt").string() + "' 2>'" +
                                (directory / "errors.txt").string() + "'";
    const int status = std::system(command.c_str());
    const auto out = fileBytes(directory / "out.txt");
    const auto err = fileBytes(directory / "errors.txt");
    printed.assign(out.begin(), out.end());
    errors.assign(err.begin(), err.end());
    fs::remove(directory / "out.txt");
    fs::remove(directory / "errors.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  ScratchDirectory scratch{"picture"};
  const fs::path& directory = scratch.path();
  std::string printed, errors;
};

TEST_F(PictureTool, WritesTheDataAsCppAndTellsItsSize) {
  const std::string input = fixture("with_sauce.ans");
  const fs::path output = directory / "screen.cpp";
  ASSERT_EQ(run(input + " " + output.string() + " chooserScreen"), 0) << errors;
  const std::vector<std::uint8_t> data = crunchPicture(readOrFail(fileBytes(input)), 0x07);
  const auto text = fileBytes(output);
  EXPECT_EQ(std::string(text.begin(), text.end()), generatedSource("chooserScreen", input, data));
  EXPECT_EQ(printed, "chooserScreen: " + std::to_string(data.size()) + " bytes from " + input + "\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(directory), {}), 1);
}

TEST_F(PictureTool, ClearedAttributeIsAnArgument) {
  const std::string input = fixture("with_sauce.ans");
  const fs::path output = directory / "screen.cpp";
  ASSERT_EQ(run(input + " " + output.string() + " closingScreen 0x1E"), 0) << errors;
  const auto text = fileBytes(output);
  EXPECT_EQ(std::string(text.begin(), text.end()),
            generatedSource("closingScreen", input,
                            crunchPicture(readOrFail(fileBytes(input), 0x1E), 0x1E)));
}

TEST_F(PictureTool, ChecksTheLabelsOfTheStartScreenOnly) {
  const std::string input = fixture("with_sauce.ans");
  const fs::path output = directory / "screen.cpp";
  ASSERT_EQ(run(input + " " + output.string() + " chooserScreen"), 0);
  EXPECT_EQ(errors, input +
                        ":18:28: warning: columns 28 to 49 read \"\", not \"Use our own "
                        "viewer\": the start screen's selection bar paints these cells\n" +
                        input + ":19:28: warning: columns 28 to 49 read \"\", not \"Create ASCII "
                                "DoX\": the start screen's selection bar paints these cells\n");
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
  EXPECT_EQ(errors.substr(0, errors.find('\n')), input + ":1:1: U+250F \"┏\" has no code page 437 form");
  EXPECT_NE(errors.find(input + ":2:4: U+2503 \"┃\" has no code page 437 form\n"), std::string::npos);
  EXPECT_NE(errors.find(input + ": 10 characters have no code page 437 form"), std::string::npos);
  EXPECT_FALSE(fs::exists(output));

  ASSERT_EQ(run("--fit " + input + " " + output.string() + " closingScreen"), 0) << errors;
  EXPECT_EQ(errors, input + ": warning: 10 box drawing characters written as the nearest lines of "
                            "code page 437 (┏ as ┌, ━ as ─, ┓ as ┐, ┃ as │, ┗ as └, ...), first at " +
                        input + ":1, " + input + ":2, " + input + ":3\n");
  const ArtReading fitted = readAnsiArt(fileBytes(input), 0x07, {true, {}});
  EXPECT_EQ(rowText(fitted.picture, 2, 1, 4), "\xB3\x03\x03\xB3");
  const auto fittedSource = fileBytes(output);
  EXPECT_EQ(std::string(fittedSource.begin(), fittedSource.end()),
            generatedSource("closingScreen", input, crunchPicture(fitted.picture, 0x07)));

  ASSERT_EQ(run("--encoding=cp437 " + input + " " + output.string() + " closingScreen"), 0);
  EXPECT_EQ(rowText(readAnsiArt(fileBytes(input), 0x07, {false, ArtEncoding::cp437}).picture, 1, 1,
                    3),
            "\xE2\x94\x8F");
  EXPECT_EQ(run("--encoding latin1 " + input + " " + output.string() + " closingScreen"), 1);
  EXPECT_EQ(errors, "latin1: not an encoding of art (utf-8|cp437)\n");
}

TEST(GeneratedSource, DefinesTheScreenAreaTaggedWithTheSymbol) {
  const std::vector<std::uint8_t> data{0x0F, 0x10, 0x41, 0x18};
  EXPECT_EQ(generatedSource("someScreen", "art.ans", data),
            "// Crunched from art.ans when the reader was built.\n" +
                areaSource({"shell/crunched_screen.h", "ScreenArea", "someScreenArea", "someScreen",
                            screenAreaCapacity},
                           data));
}

struct BadArt {
  const char* file;
  const char* where;
  const char* reason;
  const char* hint;
};

std::ostream& operator<<(std::ostream& out, const BadArt& c) { return out << c.file; }

class PictureToolRefusal : public PictureTool, public testing::WithParamInterface<BadArt> {};

TEST_P(PictureToolRefusal, StopsWithPositionAndReasonAndWritesNothing) {
  const std::string input = fixture(GetParam().file);
  const fs::path output = directory / "screen.cpp";
  EXPECT_EQ(run(input + " " + output.string() + " chooserScreen"), 1);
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
  EXPECT_EQ(run(input + " " + output + " someScreen 256"), 1);
  EXPECT_EQ(run(fixture("missing.ans") + " " + output + " someScreen"), 1);
  EXPECT_EQ(errors, fixture("missing.ans") + ": No such file or directory\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(directory), {}), 0);
}

}  // namespace

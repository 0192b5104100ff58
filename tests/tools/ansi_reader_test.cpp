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
#include "support/scratch_directory.h"
#include "toolbox/area_source.h"
#include "tools/picture_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using namespace picture_support;

// --- The ANSI reader ----------------------------------------------------------------

struct ColourCase {
  // A C string, so a case here cannot hold a NUL byte; the tables that need one use std::string.
  const char* art;
  TextAttr attr;  // of the X
};

// GoogleTest prints a failing case's parameter through this operator. Writing the escape byte as
// ESC keeps a terminal from obeying the sequence instead of showing it.
std::ostream& operator<<(std::ostream& out, const ColourCase& c) {
  for (const char* at = c.art; *at; ++at) *at == '\x1b' ? out << "ESC" : out << *at;
  return out;
}

// Adds nothing to the base class; it only gives the table below a suite name, so that every row
// runs and fails as a test of its own.
class AnsiColour : public testing::TestWithParam<ColourCase> {};

// On a blue screen, where black on black shows too.
TEST_P(AnsiColour, GivesThePcAttribute) {
  // With 0x07 as the cleared screen, the first case, a black X on black, would count as drawing
  // nothing, and the reader refuses such art.
  const Picture picture = readOrFail(bytesOf(GetParam().art), 0x17);
  const auto x = std::find_if(picture.cells.begin(), picture.cells.end(),
                              [](const PictureCell& cell) { return cell.ch == 'X'; });
  // Has to be an ASSERT: without an X the iterator is the end of the cells, and the next line
  // would dereference it.
  ASSERT_NE(x, picture.cells.end());
  EXPECT_EQ(x->attr, GetParam().attr);
}

// An attribute is blink in bit 7, background in bits 4 to 6 and foreground in bits 0 to 3, bold
// being bit 3. So 5;1;41 gives 0x80 + 0x40 + 0x08 + 0x07 = 0xCF, and 31;44;7 turns 0x14 into 0x41.
// With 5;7;32 green goes to the back, 0x20, and blink stays on top, 0xA0. Attributes 39 and 49
// restore the default colours but leave bold alone, hence 0x0F, whereas the brightness that came
// with 97 goes when 37 follows.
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
        ColourCase{"\x1b[5;41m\x1b[25mX", 0x47}, ColourCase{"\x1b[1;5;31;46m\x1b[0mX", 0x07},
        ColourCase{"\x1b[1;36;41m\x1b[39;49mX", 0x0F},
        // Reverse swaps the colours; the brightness stays in front.
        ColourCase{"\x1b[7mX", 0x70}, ColourCase{"\x1b[31;44;7mX", 0x41},
        ColourCase{"\x1b[1;7mX", 0x78}, ColourCase{"\x1b[7;27mX", 0x07},
        ColourCase{"\x1b[5;7;32mX", 0xA0},
        // 21 is bold off, as 22; the bright backgrounds take their normal colour.
        ColourCase{"\x1b[1;21mX", 0x07}, ColourCase{"\x1b[104mX", 0x17},
        ColourCase{"\x1b[1;33;107mX", 0x7E},
        // Empty parameters are 0, and a repeated one does what it does once.
        ColourCase{"\x1b[31m\x1b[;1mX", 0x0F}, ColourCase{"\x1b[1;;31mX", 0x04},
        ColourCase{"\x1b[31;31;1;1mX", 0x0C}, ColourCase{"\x1b[?7h\x1b[?33h\x1b[32mX", 0x02}));

TEST(AnsiReader, CursorForwardSkipsCellsItLeavesAsCleared) {
  // A lands in column 1, the move by 3 puts B in column 5, and the moves without a count and with
  // count 0 each go one column, so C and D land in columns 7 and 9.
  const Picture picture = readOrFail(bytesOf("\x1b[44mA\x1b[3CB\x1b[CC\x1b[0CD"), 0x1E);
  EXPECT_EQ(rowText(picture, 1, 1, 9), "A   B C D");
  // The skipped cell keeps the cleared screen's 0x1E although the art's own colour is 0x17 by
  // then: moving over a cell does not paint it.
  EXPECT_EQ(picture.at(0, 1), (PictureCell{' ', 0x1E}));
  EXPECT_EQ(picture.at(0, 4).attr, 0x17);
  EXPECT_EQ(picture.at(1, 0), (PictureCell{' ', 0x1E}));
}

struct PlacementCase {
  // A std::string and not a C string, as some cases are put together from long runs of dots or
  // line feeds.
  std::string art;
  int row, column;  // where the X lands, 1-based
};

// Same purpose as the printer for colour cases: the escape byte is spelled out. Line feeds in the
// art are printed as they are.
std::ostream& operator<<(std::ostream& out, const PlacementCase& c) {
  for (const char ch : c.art) ch == '\x1b' ? out << "ESC" : out << ch;
  return out;
}

class CursorMove : public testing::TestWithParam<PlacementCase> {};

TEST_P(CursorMove, PutsTheNextCharacterThere) {
  const Picture picture = readOrFail(bytesOf(GetParam().art));
  // Counted because the expectations inside the loop never run when no X is on the screen; the
  // check for exactly one at the end catches that, and a second X too.
  int found = 0;
  for (int cell = 0; cell < visibleCells; ++cell)
    if (picture.cells[cell].ch == 'X') {
      ++found;
      // Cells are numbered along the rows from 0. An X in cell 164 is in row 164 / 80 + 1 = 3 and
      // column 164 % 80 + 1 = 5, which is what ESC[3;5H asks for.
      EXPECT_EQ(cell / screenColumns + 1, GetParam().row);
      EXPECT_EQ(cell % screenColumns + 1, GetParam().column);
    }
  EXPECT_EQ(found, 1);
}

// A missing or zero count or coordinate is taken as 1, and moves stop at the top, left and right
// edges. The bottom is different: rows below 25 are still counted. Thirty line feeds lead to row
// 31 and six up from there to row 25; holding the cursor at row 25 would give row 19 instead. A
// line feed also returns to column 1, so "\n\n\nab" ends in row 4, column 3, and two up puts the X
// in row 2, column 3.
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
  // The line feed had moved the cursor to row 2, so an X in the first cell shows that ESC[2J also
  // sends the cursor to the top left.
  EXPECT_EQ(plain.at(0, 0), (PictureCell{'X', 0x06}));
  EXPECT_EQ(plain.at(0, 1), (PictureCell{' ', 0x0F}));
  EXPECT_EQ(plain.at(1, 0), (PictureCell{' ', 0x0F}));

  // Here the current background, blue, differs from the cleared screen's black, so the erased
  // cells take the current attribute 0x17 in place of 0x07.
  const Picture blue = readOrFail(bytesOf("\x1b[44m\x1b[2JX\x1b[0m"), 0x07);
  EXPECT_EQ(blue.at(0, 0), (PictureCell{'X', 0x17}));
  // Both ends of the first row, the start of the second and the last cell of the screen stand for
  // the whole of it.
  for (const int cell : {1, 79, 80, visibleCells - 1})
    EXPECT_EQ(blue.cells[cell], (PictureCell{' ', 0x17})) << cell;

  // After going up, back to column 1 and three to the right, the cursor is on the d. ESC[K then
  // blanks from there to column 80 in the red background, leaving abc and the row below.
  const Picture line = readOrFail(bytesOf("abcdef\nghij\x1b[A\r\x1b[3C\x1b[41m\x1b[K"), 0x07);
  EXPECT_EQ(rowText(line, 1, 1, 6), "abc   ");
  EXPECT_EQ(line.at(0, 3), (PictureCell{' ', 0x47}));
  EXPECT_EQ(line.at(0, 79), (PictureCell{' ', 0x47}));
  EXPECT_EQ(rowText(line, 2, 1, 5), "ghij ") << "the row below is not touched";
  // The erase empties the only row with text, and art that draws nothing is refused, so the
  // picture is taken straight from readAnsiArt rather than through readOrFail.
  EXPECT_EQ(readAnsiArt(bytesOf("abc\r\x1b[0K"), 0x07).picture.at(0, 0), (PictureCell{' ', 0x07}));
}

TEST(AnsiReader, GlyphBytesAreDrawnAndCrunchedIntoValidData) {
  // Bold red is 0x0C, the attribute expected of each glyph in the first loop of checks.
  std::string art = "\x1b[1;31m";
  for (int b = 0x01; b < 0x20; ++b)
    if (b != '\r' && b != '\n' && b != 0x1A && b != 0x1B) art += static_cast<char>(b);
  // A run of twelve equal glyphs, then a change of colour, then more low bytes: the cruncher gets
  // repetition as well as single control-range characters to encode.
  art += std::string(12, '\x03') + "\x1b[0m\x18\x19\x19\x1C";
  const Picture picture = readOrFail(bytesOf(art));
  // Counts from 0 and goes on through both loops. The bytes left out must be the same four as when
  // the art was built, or every later glyph would be looked for in the wrong column.
  int column = 0;
  for (int b = 0x01; b < 0x20; ++b) {
    if (b == '\r' || b == '\n' || b == 0x1A || b == 0x1B) continue;
    EXPECT_EQ(picture.at(0, column++), (PictureCell{static_cast<std::uint8_t>(b), 0x0C})) << b;
  }
  for (int i = 0; i < 12; ++i) EXPECT_EQ(picture.at(0, column++).ch, 0x03);
  // 31 values less the four left out make 27 glyphs, and the run of twelve brings column to 39, so
  // these four bytes stand in columns 40 to 43 as rowText counts.
  EXPECT_EQ(rowText(picture, 1, column + 1, column + 4), "\x18\x19\x19\x1C");
  // Checked in two ways: the data must have the required form, and decoding it must give the same
  // picture back. The same starting attribute goes to both crunchPicture and decoded.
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
  // The place is where the first character that gets lost stands, not where the art ends.
  EXPECT_EQ(reading.diagnostics.warnings[0].line, 26u);
  EXPECT_EQ(reading.diagnostics.warnings[0].column, 1u);
  EXPECT_EQ(reading.diagnostics.warnings[0].reason,
            "the art is taller than 25 rows; it is cut after row 25");
  EXPECT_EQ(rowText(reading.picture, 25, 1, 7), "row 25 ");

  // Only what shows below row 25 is worth the warning: blanks on the
  // cleared screen's background are not, a blank on red is.
  const std::string blanks = "end" + std::string(30, '\n') + "   \x1b[30;40m\xDB \x1b[0m\n\n";
  // The black full block counts as blank as well: it has a visible shape, but black on black
  // nothing of it shows.
  EXPECT_TRUE(readAnsiArt(bytesOf(blanks), 0x07).diagnostics.warnings.empty());
  const ArtReading red = readAnsiArt(bytesOf(blanks + " \x1b[41m "), 0x07);
  ASSERT_EQ(red.diagnostics.warnings.size(), 1u);
  // The text starts in row 1, thirty line feeds lead to row 31 and two more to row 33. The first
  // blank there is on black and is passed over, so the red one in column 2 is the place reported.
  EXPECT_EQ(red.diagnostics.warnings[0].line, 33u);
  EXPECT_EQ(red.diagnostics.warnings[0].column, 2u);
}

TEST(AnsiReader, EveryRefusalAtOnce) {
  // The s suffix keeps the bytes after the embedded NUL; as a C string the art would end at the d.
  const ArtReading reading =
      readAnsiArt(bytesOf("a\x1b[4mb\r\n\x1b[?25lc\x1b[99C\nd\0\x1bM"s), 0x07);
  std::vector<std::string> found;
  // Joining place and reason into one string lets a single comparison check the number, the order
  // and the text of the refusals.
  for (const Diagnostic& refusal : reading.diagnostics.refusals)
    found.push_back(std::to_string(refusal.line) + ":" + std::to_string(refusal.column) + " " +
                    refusal.reason);
  // The NUL and ESCM share 3:2 because a refused byte does not move the cursor. The width comes
  // last although it belongs to row 2: c and the move by 99 make 100 columns, reported where the
  // move began.
  EXPECT_EQ(found, (std::vector<std::string>{
                       "1:2 escape sequence ESC[4m is not handled (attribute 4)",
                       "2:1 escape sequence ESC[?25l is not handled",
                       "3:2 a NUL byte cannot be placed", "3:2 escape sequence ESCM is not handled",
                       "2:2 the art is 100 columns wide, more than 80"}));
}

// Appends an end-of-file byte and a SAUCE record of 7 + 121 = 128 bytes to the art. Fields not set
// here stay blanks, and width 0 means none is given. The font field begins at offset 106, so a
// name may have at most 22 characters; a longer one would make the record grow past 128 bytes.
std::vector<std::uint8_t> withSauce(std::string art, std::uint8_t dataType, std::uint8_t flags,
                                    int width = 0, std::string font = "") {
  std::string sauce = "SAUCE00" + std::string(121, ' ');
  sauce[94] = static_cast<char>(dataType);
  sauce[95] = 1;  // ANSI art
  // Low byte first: a width of 160 is stored as A0 00.
  sauce[96] = static_cast<char>(width & 0xFF);
  sauce[97] = static_cast<char>(width >> 8);
  sauce.replace(106, font.size(), font);
  sauce[104] = 0;  // no comments
  sauce[105] = static_cast<char>(flags);
  return bytesOf(art + "\x1a" + sauce);
}

// The warning needs bit 0 of the flags, data type 1 or 5, and a cell whose blinking would be seen.
// The last loop takes the third condition away: no blink at all, a blinking blank, and a blinking
// blue X on blue.
TEST(AnsiReader, SauceIceColoursGetAWarning) {
  const std::string warning =
      "the SAUCE record asks for iCE colours; the reader shows the top bit of a cell's colour "
      "as blink";
  const struct {
    std::uint8_t dataType, flags;
    bool warned;
  } cases[] = {{1, 0x01, true},  {5, 0x01, true},  {1, 0x03, true},
               {1, 0x02, false}, {1, 0x00, false}, {2, 0x01, false}};
  for (const auto& c : cases) {
    const ArtReading reading = readAnsiArt(withSauce("\x1b[5;41mX", c.dataType, c.flags), 0x07);
    ASSERT_EQ(reading.diagnostics.warnings.size(), c.warned ? 1u : 0u) << int(c.dataType);
    if (c.warned) {
      EXPECT_EQ(reading.diagnostics.warnings[0].line, 0u);
      EXPECT_EQ(reading.diagnostics.warnings[0].reason, warning);
    }
    // Blink 0x80, red background 0x40 and the default foreground 0x07 make 0xC7, whether or not
    // the record asks for iCE colours.
    EXPECT_EQ(reading.picture.at(0, 0).attr, 0xC7) << "the art itself is read as ever";
  }
  // Without a cell that would blink, iCE colours make no difference.
  for (const char* art : {"\x1b[41mX", "\x1b[5;41m \x1b[0mX", "\x1b[5;44;34mX\x1b[0mY"})
    EXPECT_TRUE(readAnsiArt(withSauce(art, 1, 0x01), 0x07).diagnostics.warnings.empty()) << art;
}

// Art saved without line ends runs on at the width its SAUCE record gives.
TEST(AnsiReader, LineEndsAndWrapping) {
  const std::vector<std::uint8_t> bytes = fileBytes(fixture("wrapping.ans"));
  // The width of 80 is what makes the long line run on. The same bytes read without a record are
  // refused as too wide in the next test.
  const Picture picture = readOrFail(withSauce(std::string(bytes.begin(), bytes.end()), 1, 0, 80));
  EXPECT_EQ(rowText(picture, 1, 1, 80), std::string(80, 'A'));
  EXPECT_EQ(rowText(picture, 2, 1, 80), std::string(80, 'B'));
  EXPECT_EQ(rowText(picture, 3, 1, 80), std::string(80, 'C'));
  // The 85 Cs fill row 3 and leave five for row 4.
  EXPECT_EQ(rowText(picture, 4, 1, 6), "CCCCC ");
  EXPECT_EQ(rowText(picture, 5, 1, 2), "D ");
  EXPECT_TRUE(rowUnwritten(picture, 6));

  // A line feed alone ends a line as CR LF does. A carriage return alone only goes back to column
  // 1, so the T overwrites the t of three.
  const Picture lf = readOrFail(bytesOf("one\ntwo\r\nthree\rT"));
  EXPECT_EQ(rowText(lf, 1, 1, 4), "one ");
  EXPECT_EQ(rowText(lf, 2, 1, 4), "two ");
  EXPECT_EQ(rowText(lf, 3, 1, 6), "Three ");
}

// Wider than the screen, by its SAUCE record or by its lines: refused with
// the width, or cut at column 80 when fitting.
TEST(AnsiReader, ArtWiderThanTheScreen) {
  const std::vector<std::uint8_t> bytes = fileBytes(fixture("wrapping.ans"));
  // Without a record only line ends start a new row, so the second line holds 80 Bs and 85 Cs, 165
  // columns in all.
  const ArtReading lines = readAnsiArt(bytes, 0x07);
  ASSERT_EQ(lines.diagnostics.refusals.size(), 1u);
  EXPECT_EQ(lines.diagnostics.refusals[0].line, 2u);
  EXPECT_EQ(lines.diagnostics.refusals[0].column, 80u);
  EXPECT_EQ(lines.diagnostics.refusals[0].reason, "the art is 165 columns wide, more than 80");

  // The true asks for fitting, which turns the refusal into a warning; the empty second member
  // leaves the encoding to be detected.
  const ArtReading cut = readAnsiArt(bytes, 0x07, {true, {}});
  EXPECT_FALSE(cut.diagnostics.refused());
  ASSERT_EQ(cut.diagnostics.warnings.size(), 1u);
  EXPECT_EQ(cut.diagnostics.warnings[0].reason,
            "the art is 165 columns wide; it is cut after column 80");
  EXPECT_EQ(rowText(cut.picture, 2, 1, 80), std::string(80, 'B'));
  // The Cs past column 80 are dropped and not wrapped, so the D of the next line moves up to row
  // 3, from row 5 when wrapped at 80.
  EXPECT_EQ(rowText(cut.picture, 3, 1, 2), "D ");

  // A SAUCE width of 160: its rows run on after 160 columns, not 80.
  const std::string wide = std::string(100, 'a') + std::string(60, 'b') + "c";
  // The 100 as and 60 bs fill one row of 160, and the c goes to the next. Cut at 80, row 1 keeps
  // only as and the c still starts row 2.
  const ArtReading sauce = readAnsiArt(withSauce(wide, 1, 0, 160), 0x07);
  ASSERT_EQ(sauce.diagnostics.refusals.size(), 1u);
  EXPECT_EQ(sauce.diagnostics.refusals[0].reason, "the art is 160 columns wide, more than 80");
  const ArtReading sauceCut = readAnsiArt(withSauce(wide, 1, 0, 160), 0x07, {true, {}});
  EXPECT_EQ(rowText(sauceCut.picture, 1, 1, 80), std::string(80, 'a'));
  EXPECT_EQ(rowText(sauceCut.picture, 2, 1, 2), "c ");
  // The width alone, with nothing drawn past column 80, is wide too.
  EXPECT_TRUE(readAnsiArt(withSauce("x", 1, 0, 132), 0x07).diagnostics.refused());
  // A width of exactly 80 is the widest that is accepted.
  EXPECT_FALSE(readAnsiArt(withSauce("x", 1, 0, 80), 0x07).diagnostics.refused());
}

// UTF-8 art is found by itself and mapped to code page 437; --encoding
// decides instead, and so does a SAUCE record naming a PC font.
TEST(AnsiReader, ArtInUtf8) {
  const std::string box = "┌──┐ ♥ é\n└──┘";
  const Picture picture = readOrFail(bytesOf(box));
  EXPECT_EQ(rowText(picture, 1, 1, 9), "\xDA\xC4\xC4\xBF \x03 \x82 ");
  EXPECT_EQ(rowText(picture, 2, 1, 5), "\xC0\xC4\xC4\xD9 ");

  // Read as code page 437, the three bytes of the first corner, E2 94 8C, become three cells.
  const ArtReading asBytes = readAnsiArt(bytesOf(box), 0x07, {false, ArtEncoding::cp437});
  EXPECT_EQ(rowText(asBytes.picture, 1, 1, 3), "\xE2\x94\x8C");
  const ArtReading sauce = readAnsiArt(withSauce(box, 1, 0, 80, "IBM VGA"), 0x07);
  EXPECT_EQ(rowText(sauce.picture, 1, 1, 3), "\xE2\x94\x8C");
  // This font is not a PC one, so it does not decide the encoding and the art is still recognised
  // as UTF-8.
  const ArtReading amiga = readAnsiArt(withSauce(box, 1, 0, 80, "Amiga Topaz 1"), 0x07);
  EXPECT_EQ(rowText(amiga.picture, 1, 1, 2), "\xDA\xC4");

  // Columns count characters and not bytes: in the second case é takes two bytes but one column,
  // so the bad byte is at column 4. Tab and BEL are refused in UTF-8 art, though as code page 437
  // bytes they are drawn as glyphs.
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
    // Only the first refusal is compared, since one piece of art may give several.
    const Diagnostic& refusal = reading.diagnostics.refusals[0];
    EXPECT_EQ(
        std::to_string(refusal.line) + ":" + std::to_string(refusal.column) + " " + refusal.reason,
        c.found);
  }
  const ArtReading fitted = readAnsiArt(bytesOf("┏━┓\n┗━┛"), 0x07, {true, {}});
  EXPECT_FALSE(fitted.diagnostics.refused());
  EXPECT_EQ(rowText(fitted.picture, 1, 1, 3), "\xDA\xC4\xBF");
  EXPECT_EQ(rowText(fitted.picture, 2, 1, 3), "\xC0\xC4\xD9");
  // All six replacements share one summary. It names three of the five different characters and
  // ends in dots for the rest, and lists each line once.
  ASSERT_EQ(fitted.diagnostics.summaries.size(), 1u);
  EXPECT_EQ(fitted.diagnostics.summaries[0].reason,
            "6 box drawing characters written as the nearest lines of code page 437 (┏ as ┌, "
            "━ as ─, ┓ as ┐, ...)");
  EXPECT_EQ(fitted.diagnostics.summaries[0].lines, (std::vector<std::size_t>{1, 2}));
}

// What is no picture at all is refused for what it is.
TEST(AnsiReader, WhatIsNoArt) {
  std::string bitmap = "BM" + std::string(24, '\0');
  // Sets the size field of the BMP header to 26, the length of the string itself: 2 letters and 24
  // zero bytes.
  bitmap[2] = 26;
  // The cases with the s suffix hold NUL bytes that a plain literal would end at. In the one with
  // text before 0x1A the NUL is the fifth byte, hence offset 4.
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
    // The kind sets a file that is no art apart from art with faults in it, and exactly one
    // refusal means the reader does not go on to list what it finds in the bytes.
    EXPECT_EQ(reading.diagnostics.refusals[0].kind, notAnsiArt);
  }
  EXPECT_FALSE(readAnsiArt(bytesOf("BMX rules"), 0x07).diagnostics.refused())
      << "a text may begin with BM";

  // Random bytes are refused, whatever they happen to hold.
  std::mt19937 random(20);
  for (int run = 0; run < 50; ++run) {
    std::vector<std::uint8_t> noise(4096);
    // The fixed seed gives the same bytes on every run. A block of 4096 holds about 16 NULs on
    // average, so it is very unlikely to pass as art by chance.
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
  // The remaining rows must be unwritten: a record drawn as text would show up here.
  for (int row = 3; row <= screenRows; ++row) EXPECT_TRUE(rowUnwritten(picture, row)) << row;

  const Picture bare = readOrFail(fileBytes(fixture("sauce_without_eof.ans")));
  EXPECT_EQ(rowText(bare, 1, 1, 6), "plain ");
  for (int row = 2; row <= screenRows; ++row) EXPECT_TRUE(rowUnwritten(bare, row)) << row;
}

// The art is a std::string for the sake of the case with a NUL byte. Row and column count from 1
// and give the place where the refused sequence starts.
struct RefusalCase {
  std::string art;
  int row, column;
  const char* reason;
};

// Prints the reason alone, which tells the cases apart without sending raw escape bytes to the
// terminal.
std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.reason; }

class AnsiRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(AnsiRefusal, SaysWhereAndWhy) {
  const RefusalCase& c = GetParam();
  const ArtReading art = readAnsiArt(bytesOf(c.art), 0x07);
  // Stops the test before refusals[0] is read from an empty list, and also fails when one fault is
  // reported twice.
  ASSERT_EQ(art.diagnostics.refusals.size(), 1u);
  const Diagnostic& refusal = art.diagnostics.refusals[0];
  // The table holds int and the diagnostic std::size_t; the cast keeps the comparison between
  // unsigned values.
  EXPECT_EQ(refusal.line, static_cast<std::size_t>(c.row));
  EXPECT_EQ(refusal.column, static_cast<std::size_t>(c.column));
  EXPECT_EQ(refusal.reason, c.reason);
}

// In the first case abc and a move by 78 make 3 + 78 = 81 columns, reported at column 4, where the
// move began. In the second, moving to exactly 80 is accepted and the next step is refused, at
// column 80. A colour sequence names the attribute that is not handled: in 1;38;5;9 the 1 is fine
// and 38 is named. The NUL case passes its length, 3, because a string made from the literal alone
// would end after the a.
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

}  // namespace

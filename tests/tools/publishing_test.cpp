// What a publisher's real files need of the packer: man pages as man writes
// them, texts of Windows and DOS told apart, pictures that are cut or lack
// their labels, and a look at it all before packing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "docimage/block_elements.h"
#include "docimage/document_text.h"
#include "docimage/terminal_formatting.h"
#include "picture/ansi_reader.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

TEST(TerminalFormatting, OverstrikeFoldsToTheLetterAndStyleEscapesGo) {
  const struct {
    std::string line, text;
    std::size_t overstrikes, escapes;
  } cases[] = {
      {"N\bNA\bAM\bME\bE", "NAME", 4, 0},  // bold
      {"_\bf_\bi_\bl_\be", "file", 4, 0},  // underline
      {"f\b_", "f", 1, 0},                 // underline the other way round
      {"+\bo item", "o item", 1, 0},       // man's bullet
      {"_\bX\bX", "X", 2, 0},              // bold and underlined
      {"\xE2\x80\xA2\b\xE2\x80\xA2 dot", "\xE2\x80\xA2 dot", 1, 0},  // a character of UTF-8
      {"\x1B[1mbold\x1B[0m \x1B[4;31mred\x1B[24m\x1B[m", "bold red", 0, 5},
      {"\x1B[22m", "", 0, 1},
      {"\bx", "\bx", 0, 0},                  // nothing to strike over
      {"x\b", "x\b", 0, 0},                  // nothing to strike with
      {"\x1B[2J\x1B", "\x1B[2J\x1B", 0, 0},  // not a style
      {"plain", "plain", 0, 0},
  };
  for (const auto& c : cases) {
    const FoldedLine folded = foldTerminalFormatting(c.line, TextEncoding::utf8);
    EXPECT_EQ(folded.text, c.text) << testing::PrintToString(c.line);
    EXPECT_EQ(folded.overstrikes, c.overstrikes) << testing::PrintToString(c.line);
    EXPECT_EQ(folded.escapes.size(), c.escapes) << testing::PrintToString(c.line);
  }
  // In code page 437 a backspace byte is the glyph ◘.
  EXPECT_EQ(foldTerminalFormatting("N\bN", TextEncoding::cp437).text, "N\bN");
}

TEST(ManPageText, FittingFoldsAndCountsAndTheLengthIsTheFoldedOne) {
  std::string bold;
  for (int i = 0; i < 70; ++i) bold += std::string("x\bx");  // 210 bytes, 70 letters
  const std::string page = "N\bNA\bAM\bME\bE\n" + bold + "\n\x1B[1mls\x1B[0m\n";
  const DocumentText fitted = readDocumentText(page, true);
  EXPECT_FALSE(fitted.diagnostics.refused());
  EXPECT_EQ(fitted.lines, (std::vector<std::string>{"NAME", std::string(70, 'x'), "ls"}));
  ASSERT_EQ(fitted.diagnostics.summaries.size(), 2u);
  EXPECT_EQ(fitted.diagnostics.summaries[0].reason,
            "74 overstruck characters folded to their letters");
  EXPECT_EQ(fitted.diagnostics.summaries[1].reason,
            "2 colour or style escapes removed (ESC[1m, ESC[0m)");

  // Without --fit: refused once, at the first place, with a hint naming both ways out.
  const DocumentText refused = readDocumentText("plain\n" + page);
  ASSERT_EQ(refused.diagnostics.refusals.size(), 1u);
  EXPECT_EQ(refused.diagnostics.refusals[0].line, 2u);
  EXPECT_EQ(refused.diagnostics.refusals[0].column, 1u);
  const std::string report = diagnosticReport("ls.txt", refused.diagnostics, documentHint);
  EXPECT_NE(report.find("use --fit, or take the formatting out with col -b"), std::string::npos)
      << report;
  const DocumentText colours = readDocumentText("\x1B[1mls\x1B[0m\n");
  ASSERT_EQ(colours.diagnostics.refusals.size(), 1u);
  EXPECT_EQ(colours.diagnostics.refusals[0].reason,
            "escape sequence ESC[1m, as man writes colours and styles");
}

// A DOS text whose box bytes happen to be valid UTF-8 is named first as
// what it likely is; texts of real languages are not.
TEST(Cp437Look, TheFirstLineNamesTheEncodingItLooksLike) {
  const std::string dos = "+\xC4\xBF Menu \xCD\xBB\n|\xC4\xB4 Files\n";  // ─┐ ═╗ ─┤
  const DocumentText document = readDocumentText(dos, true);
  ASSERT_EQ(document.diagnostics.notices.size(), 1u);
  const std::string report = diagnosticReport("menu.txt", document.diagnostics, documentHint);
  EXPECT_TRUE(
      report.starts_with("menu.txt:1: warning: this looks like a code page 437 text: 3 "
                         "characters (Ŀ, ͻ, Ĵ) are its box and block bytes read as "
                         "UTF-8; if so, use --encoding cp437\n"))
      << report;
  for (const std::string text :
       {"Grüße aus Köln, schön\n", "Zażółć gęślą jaźń\n", "Işık ılık\n", "plain\n"})
    EXPECT_TRUE(readDocumentText(text, true).diagnostics.notices.empty()) << text;
  EXPECT_TRUE(readDocumentText(dos, true, TextEncoding::cp437).diagnostics.notices.empty());
}

TEST(BlockElements, QuadrantsSextantsAndEighthsAsTheNearestHalfOrFullBlock) {
  const struct {
    char32_t c;
    std::uint8_t byte;
  } cases[] = {
      {U'\u2598', 0xDF},     {U'\u259D', 0xDF},     {U'\u2596', 0xDC},
      {U'\u2597', 0xDC},  // ▘ ▝ ▖ ▗
      {U'\u259B', 0xDF},     {U'\u259F', 0xDC},     {U'\u2599', 0xDC},
      {U'\u259C', 0xDF},                             // ▛ ▟ ▙ ▜
      {U'\u259E', 0xDF},     {U'\u259A', 0xDF},      // ▞ ▚
      {U'\U0001FB00', 0xDF}, {U'\U0001FB02', 0xDF},  // top left; the top row
      {U'\U0001FB2D', 0xDC},                         // the bottom two rows
      {U'\U0001FB34', 0xDB}, {U'\U0001FB3B', 0xDB},  // all but one part
      {U'\u2582', 0xDC},     {U'\u2586', 0xDC},     {U'\u258E', 0xDD},
      {U'\u258A', 0xDD},     {U'\u2594', 0xDF},     {U'\u2595', 0xDE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nearestBlock(c.c), c.byte) << std::hex << static_cast<unsigned>(c.c);
  for (const char32_t c : {U'\u2580', U'\u2588', U'a', U'\U0001FB3C'})
    EXPECT_FALSE(nearestBlock(c)) << std::hex << static_cast<unsigned>(c);
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(PictureFit, BlocksAndSignsBecomeOneCellEachWhenFitting) {
  const std::string art = "\xE2\x96\x9E\xE2\x96\x96\xC2\xA9\xC2\xAE\xE2\x84\xA2\xF0\x9F\xAC\x82x\n";
  const ArtReading plain = readAnsiArt(bytesOf(art), 0x07);
  EXPECT_EQ(plain.diagnostics.refusals.size(), 6u);
  const ArtReading fitted = readAnsiArt(bytesOf(art), 0x07, {true, {}});
  ASSERT_FALSE(fitted.diagnostics.refused());
  std::string row;
  for (int column = 0; column < 7; ++column)
    row += static_cast<char>(fitted.picture.at(0, column).ch);
  EXPECT_EQ(row,
            "\xDF\xDC"
            "CRT\xDF"
            "x");
  ASSERT_EQ(fitted.diagnostics.summaries.size(), 2u);
  EXPECT_EQ(
      fitted.diagnostics.summaries[0].reason,
      "3 block characters written as the nearest half or full blocks (▞ as ▀, ▖ as ▄, 🬂 "
      "as ▀)");
  EXPECT_EQ(fitted.diagnostics.summaries[1].reason,
            "3 characters written as look-alikes (© as C, ® as R, ™ as T)");
}

// What the packer cuts is never refused for what it holds.
TEST(PictureFit, WhatIsCutIsNeverRefusedForWhatItHolds) {
  std::string tall;
  for (int row = 1; row <= 30; ++row)
    tall += row == 28 ? std::string("\0\0x\x07\xFF", 5) + "\n" : "row\n";
  const ArtReading cp437 = readAnsiArt(bytesOf(tall), 0x07, {false, ArtEncoding::cp437});
  EXPECT_FALSE(cp437.diagnostics.refused()) << cp437.diagnostics.refusals[0].reason;
  const ArtReading utf8 =
      readAnsiArt(bytesOf(tall + "\xE2\x96\x80\n"), 0x07, {false, ArtEncoding::utf8});
  EXPECT_FALSE(utf8.diagnostics.refused()) << utf8.diagnostics.refusals[0].reason;
  const ArtReading onScreen =
      readAnsiArt(bytesOf(std::string("ab\0c\n", 5)), 0x07, {false, ArtEncoding::cp437});
  ASSERT_EQ(onScreen.diagnostics.refusals.size(), 1u);
  EXPECT_EQ(onScreen.diagnostics.refusals[0].kind, nulByte);

  // Past column 80 when fitting: cut, so a NUL or a character without a form there is no fault.
  const std::string wide = std::string(85, 'w') + std::string("\0", 1) + "\xE2\x98\x83\n";
  EXPECT_FALSE(readAnsiArt(bytesOf(wide), 0x07, {true, ArtEncoding::utf8}).diagnostics.refused());
  EXPECT_TRUE(readAnsiArt(bytesOf(wide), 0x07, {false, ArtEncoding::utf8}).diagnostics.refused());
}

}  // namespace

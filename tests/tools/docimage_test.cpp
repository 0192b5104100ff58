/*
 * Tests of the path from a text to the document image a reader carries: decoding bytes into lines
 * of code page 437, refusing or fitting what has no byte there, wrapping long lines, wording the
 * report, laying out the image and writing it as source. Most tests call these steps directly on
 * tables of small cases. The last group runs the built tool through the shell and compares its
 * output file with what the same library calls give in this process. Refusals, warnings, notices
 * and summaries travel beside the lines in one diagnostics object, so a refused text still has
 * lines to look at.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/embedded_area.h"
#include "common/image_builder.h"
#include "docimage/document_limits.h"
#include "docimage/document_text.h"
#include "docimage/image_source.h"
#include "docimage/line_wrap.h"
#include "docimage/look_alikes.h"
#include "toolbox/area_source.h"

namespace {

using Lines = std::vector<std::string>;

// The lines of a text that is expected to have no refusal. Each refusal is recorded as a test
// failure with its place, but the lines are returned all the same, so the caller's own comparison
// still runs and shows what was read.
Lines linesOf(const std::string& text, bool fit = false) {
  const DocumentText document = readDocumentText(text, fit);
  for (const Diagnostic& refusal : document.diagnostics.refusals)
    ADD_FAILURE() << "refused at " << refusal.line << ":" << refusal.column << ": "
                  << refusal.reason;
  return document.lines;
}

// The one refusal of the text.
Diagnostic refusalOf(const std::string& text) {
  const DocumentText document = readDocumentText(text);
  // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
  // returning a Diagnostic cannot do. The test below keeps front() from being called on an empty
  // vector, and the caller then compares against an empty Diagnostic.
  EXPECT_EQ(document.diagnostics.refusals.size(), 1u) << testing::PrintToString(text);
  if (document.diagnostics.refusals.empty()) return {};
  return document.diagnostics.refusals.front();
}

// A line end closes a line and does not open one: "a" and "a\n" both give one line, while "\n"
// alone gives one empty line and "" gives none.
TEST(DocumentTextTest, LineEnds) {
  // A literal is split after a hex escape when the next character is itself a hex digit. Written
  // in one piece, "\xBF" followed by "a" would be read as the single escape \xBFa, which does not
  // fit a char.
  const struct {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},    // no final line end
      {"a\n", {"a"}},  // a final line end adds no line
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb\nc", {"a", "b", "c"}},  // both ends in one file
      {"a\n\n", {"a", ""}},            // an empty last line counts
      {"a\r\n\r\n", {"a", ""}},
      {"\n", {""}},
      {"\n\nb\n", {"", "", "b"}},
      {"\xEF\xBB\xBF"
       "a\n",
       {"a"}},  // a leading byte order mark is skipped
      {"\xEF\xBB\xBF", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(linesOf(c.text), c.lines) << testing::PrintToString(c.text);
}

// A tab is replaced by blanks up to the next multiple of eight and takes at least one. After "abc"
// it adds 5 blanks to reach column 8; after eight characters it adds 8 more to reach 16. With 72
// characters before it, it ends exactly at 80, which is still a full row and not a refusal.
TEST(DocumentTextTest, TabsStopEveryEightColumns) {
  const struct {
    std::string text, line;
  } cases[] = {
      {"\tx", std::string(8, ' ') + "x"},
      {"abc\tx", "abc     x"},
      {"1234567\tx", "1234567 x"},
      {"12345678\tx", "12345678        x"},
      {"a\t\tb", "a" + std::string(15, ' ') + "b"},
      {"\xC3\xA9\tx", "\x82       x"},  // é takes one column, not two bytes
      {std::string(10, '\t'), std::string(80, ' ')},
      {std::string(72, 'x') + "\t", std::string(80, 'x').replace(72, 8, 8, ' ')},
  };
  for (const auto& c : cases) {
    const Lines lines = linesOf(c.text);
    // Fatal, because the next line reads lines[0], which does not exist if the text gave no line.
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(c.text);
    EXPECT_EQ(lines[0], c.line) << testing::PrintToString(c.text);
  }
}

// The code page's glyphs for 0x01 to 0xFF, one row of 32 per line, written
// out here rather than taken from the table under test.
const char* const glyphRows[8] = {
    "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼",   " !\"#$%&'()*+,-./0123456789:;<=>?",
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_", "`abcdefghijklmnopqrstuvwxyz{|}~⌂",
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ",  "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",  "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",
};

// Every printable glyph is its byte; the glyphs code page 437 keeps in its
// control bytes (row 0 and the house at the end of row 3) are refused, as
// ASCII.DOX and the printer would carry them as commands.
TEST(DocumentTextTest, EveryPrintableGlyphBecomesItsByte) {
  std::string text;
  for (int row = 1; row < 8; ++row) text += std::string(glyphRows[row]) + "\n";
  const DocumentText document = readDocumentText(text);
  ASSERT_EQ(document.diagnostics.refusals.size(), 1u);
  EXPECT_EQ(document.diagnostics.refusals[0].reason,
            "U+2302 \"\u2302\" is code page 437's control byte 0x7F (DEL)");
  const Lines& lines = document.lines;
  ASSERT_EQ(lines.size(), 7u);
  for (int byte = 32; byte < 256; ++byte) {
    const std::string& line = lines[byte / 32 - 1];
    ASSERT_LT(byte % 32, static_cast<int>(line.size())) << "byte " << byte;
    if (byte != 0x7F) {
      // Without the cast a plain char may be signed, and bytes from 0x80 up would compare as
      // negative numbers.
      EXPECT_EQ(static_cast<std::uint8_t>(line[byte % 32]), byte) << "byte " << byte;
    }
  }

  // The 31 glyphs of row 0 stand for bytes 0x01 to 0x1F in order, so the glyph at index i is byte
  // i + 1 and also column i + 1. Index 6 is therefore byte 0x07.
  const DocumentText controls = readDocumentText(glyphRows[0]);
  ASSERT_EQ(controls.diagnostics.refusals.size(), 31u);
  for (std::size_t i = 0; i < 31; ++i) {
    EXPECT_EQ(controls.diagnostics.refusals[i].column, i + 1);
    EXPECT_EQ(controls.diagnostics.refusals[i].kind, inControlByte);
  }
  EXPECT_EQ(controls.diagnostics.refusals[6].reason,
            "U+2022 \"\u2022\" is code page 437's control byte 0x07 (BEL)");
}

// A code page 437 text is its bytes, line ends, tabs and a final DOS
// end-of-file byte aside; Latin-1 bytes are their own code points.
TEST(DocumentTextTest, Encodings) {
  // Each case gives the text's bytes, the encoding to read them in, whether to fit, and the
  // expected lines. Without fitting a refused character shows as "?" in the line, so the lines and
  // the refusals can be checked together. In code page 437 the byte 0x1A is dropped only at the
  // very end; inside the text it is read as the arrow glyph.
  const struct {
    std::string text;
    TextEncoding encoding;
    bool fit;
    Lines lines;
    std::string refusal;  // the first one's "column reason", if any
  } cases[] = {
      {"caf\x82\r\n\xDA\xC4\xBF\n", TextEncoding::cp437, false, {"caf\x82", "\xDA\xC4\xBF"}, ""},
      {"a\tb\x1A", TextEncoding::cp437, false, {"a       b"}, ""},
      {"\xEF\xBB\xBF", TextEncoding::cp437, false, {"\xEF\xBB\xBF"}, ""},  // no mark to skip
      {"x\x1Ay\n",
       TextEncoding::cp437,
       false,
       {"x?y"},
       "2 U+2192 \"\u2192\" is code page 437's control byte 0x1A (SUB)"},
      {"x\x1Ay\x07", TextEncoding::cp437, true, {"x->y*"}, ""},
      {std::string("a\0b", 3),
       TextEncoding::cp437,
       false,
       {"a?b"},
       "2 control character U+0000 (NUL)"},
      {"caf\xE9 \xC6\n", TextEncoding::latin1, true, {"caf\x82 \x92"}, ""},
      {"\xA9 2024",
       TextEncoding::latin1,
       false,
       {"? 2024"},
       "1 U+00A9 \"\u00A9\" has no code page 437 form"},
      {"\xA9 2024", TextEncoding::latin1, true, {"(C) 2024"}, ""},
      // Bytes 0x80 to 0x9F: Windows-1252's quotes, dashes and euro;
      // controls in Latin-1 and Latin-9, refused even when fitting.
      {"\x93"
       "config\x94 \x96 5\x80",
       TextEncoding::cp1252,
       false,
       {"?config? ? 5?"},
       "1 U+201C \"\u201C\" has no code page 437 form"},
      {"\x93"
       "config\x94 \x96 5\x80",
       TextEncoding::cp1252,
       true,
       {"\"config\" - 5EUR"},
       ""},
      {"\x8A\x9F\xE9", TextEncoding::cp1252, true, {"SY\x82"}, ""},
      {"x\x81", TextEncoding::cp1252, false, {"x?"}, "2 control character U+0081"},
      {"x\x85", TextEncoding::latin1, false, {"x?"}, "2 byte 0x85, a control character in Latin-1"},
      {"\x93q\x94",
       TextEncoding::latin1,
       true,
       {"?q?"},
       "1 byte 0x93, a control character in Latin-1"},
      {"x\x91", TextEncoding::latin9, true, {"x?"}, "2 byte 0x91, a control character in Latin-9"},
      // Latin-9: the euro and the letters Latin-1 lacks where Latin-1 has ¤ ¦ ¨ ´ ¸ ¼ ½ ¾.
      {"\xA4 \xA6\xA8\xB4\xB8\xBC\xBD\xBE \xE9",
       TextEncoding::latin9,
       true,
       {"EUR SsZzOEoeY \x82"},
       ""},
      {"\xA4 \xBC", TextEncoding::latin1, true, {"? \xAC"}, ""},
      // A stray byte of a UTF-8 text: refused, or read as Windows-1252 when fitting.
      {"caf\xE9", TextEncoding::utf8, false, {"caf?"}, "4 invalid UTF-8 (byte 0xE9)"},
      {"caf\xE9 \x93ok\x94 \xC3\xA9", TextEncoding::utf8, true, {"caf\x82 \"ok\" \x82"}, ""},
  };
  for (const auto& c : cases) {
    const DocumentText document = readDocumentText(c.text, c.fit, c.encoding);
    EXPECT_EQ(document.lines, c.lines) << testing::PrintToString(c.text);
    const std::vector<Diagnostic>& refusals = document.diagnostics.refusals;
    // Only the first refusal is compared, though a text may have more: the Windows-1252 case has
    // four, one for each "?" in its line. An empty expected string still demands that there is
    // none at all.
    EXPECT_EQ(refusals.empty() ? "" : std::to_string(refusals[0].column) + " " + refusals[0].reason,
              c.refusal)
        << testing::PrintToString(c.text);
  }
  // The count passed in decides the number of noun and verb: 2 gives "2 lines are", 1 gives "1
  // line holds".
  EXPECT_EQ(documentHint(invalidUtf8, 2),
            "2 lines are not valid UTF-8: name the text's encoding with --encoding cp1252, "
            "latin1 or cp437, or use --fit to read stray bytes as Windows-1252");
  EXPECT_EQ(documentHint(controlInLatin1, 1),
            "1 line holds bytes from 0x80 to 0x9F, control characters in Latin-1 where a Windows "
            "text keeps its quotes and dashes: name the encoding with --encoding cp1252");
  // Names are matched without regard to case, and several spellings lead to one encoding. A name
  // that is not known, the empty one included, gives no value rather than a default, so the caller
  // can tell a typing error from a choice.
  const std::pair<const char*, std::optional<TextEncoding>> names[] = {
      {"utf-8", TextEncoding::utf8},
      {"UTF8", TextEncoding::utf8},
      {"cp437", TextEncoding::cp437},
      {"Latin1", TextEncoding::latin1},
      {"latin-1", TextEncoding::latin1},
      {"cp1252", TextEncoding::cp1252},
      {"Windows-1252", TextEncoding::cp1252},
      {"latin9", TextEncoding::latin9},
      {"ISO-8859-15", TextEncoding::latin9},
      {"ascii", std::nullopt},
      {"", std::nullopt}};
  for (const auto& [name, encoding] : names) EXPECT_EQ(textEncodingNamed(name), encoding) << name;
}

// Bytes 0x00 and 0x20 both decode to a space, so the table cannot simply be turned round: the way
// back has to pick 0x20, as a 0x00 in a line would look like the end of that line in the image.
// The no-break space has a byte of its own, 0xFF.
TEST(Cp437Test, BlanksAndMissingCharacters) {
  EXPECT_EQ(cp437ToUnicode[0x00], U' ');
  EXPECT_EQ(cp437ToUnicode[0xFF], U'\u00A0');
  EXPECT_EQ(unicodeToCp437(U' '), 0x20) << "the space is 0x20, never 0x00";
  EXPECT_EQ(unicodeToCp437(U'\u00A0'), 0xFF);
  // A result of -1 means no byte. Control characters such as U+000A belong here too: the table
  // holds glyphs for those bytes, not the controls.
  for (const char32_t c : {U'\u0000', U'\u000A', U'\u20AC', U'\u00E3', U'\U0001F600'})
    EXPECT_EQ(unicodeToCp437(c), -1) << static_cast<unsigned>(c);
}

TEST(DocumentTextTest, Refusals) {
  // Line and column count from 1, and the column counts characters of the source text, not bytes
  // and not places on the screen. In "ab\xC3\xA3" the two-byte letter is column 3. After 73
  // characters and a tab, the "x" would stand at screen column 81, but it is the 75th character of
  // its line, so 75 is reported.
  const struct {
    std::string text;
    std::size_t line, column;
    std::string reason;
  } cases[] = {
      {"ok\n\xE2\x82\xAC", 2, 1, "U+20AC \"\xE2\x82\xAC\" has no code page 437 form"},
      {"ab\xC3\xA3", 1, 3, "U+00E3 \"\xC3\xA3\" has no code page 437 form"},
      {"a\xEF\xBB\xBF", 1, 2, "U+FEFF \"\xEF\xBB\xBF\" has no code page 437 form"},
      {"ab\x80", 1, 3, "invalid UTF-8 (byte 0x80)"},            // stray continuation
      {"\xC0\xAF", 1, 1, "invalid UTF-8 (byte 0xC0)"},          // overlong
      {"\xED\xA0\x80", 1, 1, "invalid UTF-8 (byte 0xED)"},      // surrogate
      {"\xF4\x90\x80\x80", 1, 1, "invalid UTF-8 (byte 0xF4)"},  // past U+10FFFF
      {"x\n\xE2\x82", 2, 1, "invalid UTF-8 (byte 0xE2)"},       // cut off at the end
      {"\xE2\x82x", 1, 1, "invalid UTF-8 (byte 0xE2)"},
      {"\xFF", 1, 1, "invalid UTF-8 (byte 0xFF)"},
      {std::string("a\0b", 3), 1, 2, "control character U+0000 (NUL)"},
      {"\n\n\x1B[0m", 3, 1, "escape sequence ESC[0m, as man writes colours and styles"},
      {"\n\x1B[Kx", 2, 1, "control character U+001B (ESC)"},  // no SGR sequence
      {"a\rb", 1, 2, "control character U+000D (CR)"},        // a CR alone
      {"a\r", 1, 2, "control character U+000D (CR)"},
      {"a\r\r\n", 1, 2, "control character U+000D (CR)"},
      {"\x0C", 1, 1, "control character U+000C (FF)"},
      {"\x7F", 1, 1, "control character U+007F (DEL)"},
      {"\xC2\x85", 1, 1, "control character U+0085"},  // C1
      // The glyphs code page 437 keeps in its control bytes.
      {"go \xE2\x86\x92 here", 1, 4,
       "U+2192 \"\xE2\x86\x92\" is code page 437's control byte 0x1A (SUB)"},
      {"\xE2\x86\x90", 1, 1, "U+2190 \"\xE2\x86\x90\" is code page 437's control byte 0x1B (ESC)"},
      // A letter and a mark are composed only when fitting.
      {"e\xCC\x81", 1, 2, "U+0301 \"\xCC\x81\" has no code page 437 form"},
      {std::string(81, 'x'), 1, 81, "the line is 81 characters long, more than 80"},
      {"\n" + std::string(73, 'x') + "\tx", 2, 75, "the line is 81 characters long, more than 80"},
      // A file in another encoding is named once a line, not at every byte.
      {std::string(80, '\xC4') + "\n", 1, 1, "invalid UTF-8 (byte 0xC4)"},
  };
  for (const auto& c : cases) {
    // This also checks that there is exactly one refusal: the 80 stray bytes of the last case must
    // give one for the line, not 80.
    const Diagnostic refusal = refusalOf(c.text);
    EXPECT_EQ(refusal.line, c.line) << testing::PrintToString(c.text);
    EXPECT_EQ(refusal.column, c.column) << testing::PrintToString(c.text);
    EXPECT_EQ(refusal.reason, c.reason) << testing::PrintToString(c.text);
  }
}

// Reading goes on after a refusal, and the refusals come in the order of the text whatever their
// kind, so one run shows all there is to mend.
TEST(DocumentTextTest, EveryRefusalOfTheTextAtOnce) {
  const std::string text = "caf\xC3\xA3 \xE2\x80\x9Cok\xE2\x80\x9D\n" + std::string(90, 'x') +
                           "\nfine\n\x01\xE2\x82\xAC\t\x1B\n";
  const DocumentText document = readDocumentText(text);
  std::vector<std::string> found;
  for (const Diagnostic& refusal : document.diagnostics.refusals)
    found.push_back(std::to_string(refusal.line) + ":" + std::to_string(refusal.column) + " " +
                    std::to_string(refusal.kind));
  // Each entry is "line:column kind", the kind as its number: 1 for a character without a code
  // page 437 form, 2 for a control character, 3 for a line that is too long. Renumbering the kinds
  // changes this expectation.
  EXPECT_EQ(found, (std::vector<std::string>{"1:4 1", "1:6 1", "1:9 1", "2:81 3", "4:1 2", "4:2 1",
                                             "4:4 2"}));
  EXPECT_TRUE(document.diagnostics.warnings.empty());
}

// Each "─" is three bytes in UTF-8, so the 80 of them are 240 bytes but one full row of single
// bytes. Measuring the raw text instead of the decoded line would refuse it.
TEST(DocumentTextTest, MultiByteCharactersCountOnceTowardsTheLength) {
  std::string eighty;
  for (int i = 0; i < 80; ++i) eighty += "─";
  const Lines lines = linesOf(eighty);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], std::string(80, '\xC4'));
  EXPECT_EQ(refusalOf(eighty + "─").reason, "the line is 81 characters long, more than 80");
}

// 13,106 empty lines take 6 + 13,106 x 5 = 65,536 bytes: the largest image
// with 16-bit offsets, built as ever; its size is no refusal of the text.
TEST(DocumentTextTest, LargestNarrowImage) {
  const std::string fullest(13106, '\n');
  const Lines lines = linesOf(fullest);
  ASSERT_EQ(lines.size(), 13106u);
  const std::vector<std::uint8_t> image = buildDocumentImage(lines);
  ASSERT_EQ(image.size(), 65536u);
  // Numbers in the image are little-endian: the line count is the low byte at 4 and the high byte
  // at 5. 13,106 is 0x3332, so both bytes matter.
  EXPECT_EQ(image[4] | image[5] << 8, 13106);
  // The table begins after the header and the 13,106 terminators, at 13,112. Entry 13,105 is four
  // bytes wide and starts at 13,112 + 4 x 13,105 = 65,532, the last four bytes of the image.
  EXPECT_EQ(image[65532] | image[65533] << 8, 6 + 13105) << "the last line's table entry";
  EXPECT_EQ(image[65534] | image[65535], 0);
  // The "x" joins the first line, so the number of lines stays the same while the image would grow
  // to 65,537 bytes. Reading must accept it: the size is judged elsewhere.
  EXPECT_EQ(linesOf("x" + fullest).size(), 13106u);
}

// Each warning as "line: reason", each summary as "reason @ lines".
std::vector<std::string> warningsOf(const DocumentText& document) {
  // Plain warnings come first and summaries after them, whatever their line numbers, so expected
  // lists have to keep that order. The count of further lines a summary may hold is not shown
  // here.
  std::vector<std::string> warnings;
  for (const Diagnostic& warning : document.diagnostics.warnings)
    warnings.push_back(std::to_string(warning.line) + ": " + warning.reason);
  for (const Summary& summary : document.diagnostics.summaries) {
    std::string lines;
    for (const std::size_t line : summary.lines)
      lines += (lines.empty() ? "" : ",") + std::to_string(line);
    warnings.push_back(summary.reason + " @ " + lines);
  }
  return warnings;
}

TEST(FitTest, MakesAnOrdinaryTextFitAndSaysWhatItChanged) {
  // The part up to the last "x" is 79 characters and " three" no longer fits in 80, so the break
  // falls before "three". The second line takes over the two leading blanks of the first.
  const std::string longLine = "  one two " + std::string(69, 'x') + " three four";
  // Letters that code page 437 has, such as the í and ó in the second case, turn into their bytes
  // without a warning; only real changes are counted. A form feed ends the line it follows and
  // leaves an empty line, and a line end right after it adds no second one.
  const struct {
    std::string text;
    Lines lines;
    std::vector<std::string> warnings;
  } cases[] = {
      {"plain\n", {"plain"}, {}},
      {"“Quoted” — it’s…",
       {"\"Quoted\" -- it's..."},
       {"5 characters written as look-alikes (“ as \", ” as \", — as --, ...) @ 1"}},
      {"x\nSão Luís Łódź",
       {"x",
        "Sao Lu\xA1s L\xA2"
        "dz"},
       {"3 letters written as their base letters (ã as a, Ł as L, ź as z) @ 2"}},
      {"☃!", {"?!"}, {"1 character without a look-alike written as ? (☃ as ?) @ 1"}},
      {"a\u200Bb", {"ab"}, {"1 character written as a look-alike (\u200B as nothing) @ 1"}},
      {"\x0C", {""}, {"1 form feed written as an empty line @ 1"}},
      {"a\n\x0C\nb", {"a", "", "b"}, {"1 form feed written as an empty line @ 2"}},
      {"end\x0C"
       "start",
       {"end", "", "start"},
       {"1 form feed written as an empty line @ 1"}},
      {"\x0C\x0C", {"", ""}, {"2 form feeds written as empty lines @ 1"}},
      {"a\x1B[1mb\x07\r",
       {"ab"},
       {"1 colour or style escape removed (ESC[1m) @ 1",
        "2 control characters dropped (U+0007 (BEL), U+000D (CR)) @ 1"}},
      {longLine,
       {"  one two " + std::string(69, 'x'), "  three four"},
       {"1 line longer than 80 characters wrapped @ 1"}},
      // A letter and its mark as the letter of code page 437 they make; a
      // mark that makes none is dropped.
      {"e\u0301t\u00E9\nx\u0323y",
       {"\x82t\x82", "xy"},
       {"1 decomposed letter composed (e + U+0301 as é) @ 1",
        "1 combining mark dropped, its letter kept (U+0323) @ 2"}},
      {"• é →",
       {"* \x82 ->"},
       {"2 symbols that code page 437 keeps in control bytes written as look-alikes "
        "(• as *, → as ->) @ 1"}},
      // Heavy, rounded and dashed lines; only the first three changes are shown.
      {"┏━┓╭─╮┄",
       {"\xDA\xC4\xBF\xDA\xC4\xBF\xC4"},
       {"6 box drawing characters written as the nearest lines of code page 437 "
        "(┏ as ┌, ━ as ─, ┓ as ┐, ...) @ 1"}},
      {"Ｆｕｌｌ",
       {"Full"},
       {"4 fullwidth or halfwidth forms written as their plain characters "
        "(Ｆ as F, ｕ as u, ｌ as l) @ 1"}},
  };
  for (const auto& c : cases) {
    const DocumentText document = readDocumentText(c.text, true);
    // Fitting must leave nothing refused in these cases, so what was changed can be learnt only
    // from the warnings.
    EXPECT_FALSE(document.diagnostics.refused()) << testing::PrintToString(c.text);
    EXPECT_EQ(document.lines, c.lines) << testing::PrintToString(c.text);
    EXPECT_EQ(warningsOf(document), c.warnings) << testing::PrintToString(c.text);
  }
}

// The report names the first three lines of a kind of change and counts the rest.
TEST(FitTest, TellsEachKindOfChangeOnceWithItsFirstLines) {
  std::string text;
  for (int line = 1; line <= 13; ++line) text += line == 5 ? "plain\n" : "it’s ’\n";
  const DocumentText document = readDocumentText(text, true);
  // One summary is all that is printed: neither the single changes nor a hint may follow, as hints
  // belong to refusals.
  EXPECT_EQ(diagnosticReport("t.txt", document.diagnostics, documentHint),
            "t.txt: warning: 24 characters written as look-alikes (’ as '), on lines 1, 2, 3 "
            "and 9 more\n");
}

// The ASCII look-alike of every glyph code page 437 keeps in a control byte.
TEST(FitTest, GlyphsOfTheControlBytesBecomeAsciiLookAlikes) {
  const struct {
    const char* glyph;
    std::string text;
  } cases[] = {
      {"☺", ":)"},  {"☻", ":)"}, {"♥", "<3"}, {"♦", "<>"},  {"♣", "*"},   {"♠", "*"},  {"•", "*"},
      {"◘", "o"},   {"○", "o"},  {"◙", "o"},  {"♂", "(m)"}, {"♀", "(f)"}, {"♪", "#"},  {"♫", "#"},
      {"☼", "*"},   {"►", ">"},  {"◄", "<"},  {"↕", "|"},   {"‼", "!!"},  {"¶", "P"},  {"§", "S"},
      {"▬", "="},   {"↨", "|"},  {"↑", "^"},  {"↓", "v"},   {"→", "->"},  {"←", "<-"}, {"∟", "L"},
      {"↔", "<->"}, {"▲", "^"},  {"▼", "v"},  {"⌂", "^"},
  };
  // The glyphs are tried one by one and then joined into one text. The joined look-alikes come to
  // 45 characters, below the width of a row, so a single line is expected; further glyphs could
  // push it past 80 and make it wrap.
  std::string all;
  for (const auto& c : cases) {
    EXPECT_EQ(linesOf(c.glyph, true), Lines{c.text}) << c.glyph;
    all += c.glyph;
  }
  const Lines lines = linesOf(all, true);
  ASSERT_EQ(lines.size(), 1u);
  for (const unsigned char byte : lines[0])
    EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << "byte " << int(byte);
}

TEST(FitTest, WrapsAtBlanksAndSplitsOnlyRunsLongerThanARow) {
  const std::string word80(80, 'w'), run100(100, 'u');
  // splitRuns lists, in full, the runs without a blank that had to be cut, so that the caller can
  // warn about them. Continuation lines repeat the indentation of the first: with two blanks kept,
  // 78 characters of the run of 100 fit in the first piece and 22 are left. With four blanks a run
  // of 78 would need 82 columns, so the blanks are dropped and the run stays whole.
  const struct {
    std::string line;
    Lines lines;
    Lines splitRuns;
  } cases[] = {
      {std::string(80, 'a'), {std::string(80, 'a')}, {}},
      {std::string(79, 'a') + " b", {std::string(79, 'a'), "b"}, {}},
      {word80 + " b", {word80, "b"}, {}},             // the blank just past the width
      {word80 + "w", {word80, "w"}, {word80 + "w"}},  // a run longer than a row is split
      // A run that fits a row is never split: its indentation goes instead.
      {"    " + word80, {word80}, {}},
      {"    see " + std::string(78, 'v'), {"    see", std::string(78, 'v')}, {}},
      {"  see " + run100,
       {"  see", "  " + run100.substr(0, 78), "  " + run100.substr(78)},
       {run100}},
      {"a" + std::string(100, ' ') + "b", {"a", "b"}, {}},  // blanks at a break go
      {std::string(40, 'x') + " " + std::string(39, 'y') + " " + std::string(40, 'z'),
       {std::string(40, 'x') + " " + std::string(39, 'y'), std::string(40, 'z')},
       {}},
      {std::string(40, 'x') + " " + std::string(40, 'y') + " z",
       {std::string(40, 'x'), std::string(40, 'y') + " z"},
       {}},
      {"  " + std::string(50, 'a') + " " + std::string(50, 'b'),
       {"  " + std::string(50, 'a'), "  " + std::string(50, 'b')},
       {}},
      {"a  b" + std::string(78, ' '), {"a  b"}, {}},  // blanks within a row stay, at its end go
      {std::string(100, ' '), {""}, {}},
  };
  for (const auto& c : cases) {
    const WrappedLine wrapped = wrapLine(c.line, 80);
    EXPECT_EQ(wrapped.lines, c.lines) << c.line;
    EXPECT_EQ(wrapped.splitRuns, c.splitRuns) << c.line;
  }
  // Repeating 90 blanks as indentation would leave no room for text in any row, and the wrapping
  // could make no progress. Only the width is checked here, not where the breaks fall.
  for (const std::string& line : wrapLine(std::string(90, ' ') + std::string(500, 'x'), 80).lines)
    EXPECT_LE(line.size(), 80u) << "leading blanks that fill the row are not kept";

  // The warning carries the line number of the source text, 2, because of the empty line before
  // it. Of the 85 characters it quotes the first 40. The split run gets a warning of its own, in
  // addition to the summary that counts the wrapped line.
  const DocumentText split = readDocumentText("\n" + std::string(85, 'h'), true);
  EXPECT_EQ(warningsOf(split),
            (std::vector<std::string>{"2: \"" + std::string(40, 'h') +
                                          "...\", 85 characters without a blank, is split at "
                                          "column 80",
                                      "1 line longer than 80 characters wrapped @ 2"}));
}

// What fitting writes for a character without a printable form, by kind;
// the folds come from Unicode's data, the rest from the look-alikes.
TEST(FitTest, StandIns) {
  // The kind matters as much as the text, since it decides under which sentence the change is
  // summed up. A fold stops at the first letter that has a byte: U+01D6 becomes 0x81, the ü that
  // code page 437 has, and does not go on to a plain u. Unknown characters become "?", never an
  // empty text; the soft hyphen U+00AD is the one here that vanishes.
  const struct {
    char32_t c;
    std::string text;
    FitChange kind;
  } cases[] = {
      {U'\u2018', "'", FitChange::lookAlike},     {U'\u201E', "\"", FitChange::lookAlike},
      {U'\u2013', "-", FitChange::lookAlike},     {U'\u2014', "--", FitChange::lookAlike},
      {U'\u2026', "...", FitChange::lookAlike},   {U'\u202F', " ", FitChange::lookAlike},
      {U'\u2003', " ", FitChange::lookAlike},     {U'\u2023', "*", FitChange::lookAlike},
      {U'\u25E6', "*", FitChange::lookAlike},     {U'\u0153', "oe", FitChange::lookAlike},
      {U'\u20AC', "EUR", FitChange::lookAlike},   {U'\u00AD', "", FitChange::lookAlike},
      {U'\u00D0', "D", FitChange::lookAlike},     {U'\u2573', "X", FitChange::lookAlike},
      {U'\u00C0', "A", FitChange::baseLetter},    {U'\u00D5', "O", FitChange::baseLetter},
      {U'\u00FD', "y", FitChange::baseLetter},    {U'\u0107', "c", FitChange::baseLetter},
      {U'\u0142', "l", FitChange::baseLetter},    {U'\u0151', "o", FitChange::baseLetter},
      {U'\u017E', "z", FitChange::baseLetter},    {U'\u017F', "s", FitChange::baseLetter},
      {U'\u0180', "b", FitChange::baseLetter},    {U'\u00F8', "o", FitChange::baseLetter},
      {U'\u0131', "i", FitChange::baseLetter},    {U'\u01D6', "\x81", FitChange::baseLetter},
      {U'\u1EC7', "e", FitChange::baseLetter},    {U'\u03AC', "\xE0", FitChange::baseLetter},
      {U'\u212B', "\x8F", FitChange::baseLetter}, {U'\U0001D400', "A", FitChange::baseLetter},
      {U'\uFF21', "A", FitChange::widthForm},     {U'\uFF10', "0", FitChange::widthForm},
      {U'\u3000', " ", FitChange::widthForm},     {U'\uFFE8', "\xB3", FitChange::widthForm},
      {U'\u2022', "*", FitChange::controlGlyph},  {U'\u2302', "^", FitChange::controlGlyph},
      {U'\u2603', "?", FitChange::noLookAlike},   {U'\U0001F600', "?", FitChange::noLookAlike},
      {U'\u4E00', "?", FitChange::noLookAlike},
  };
  for (const auto& c : cases) {
    const StandIn stand = standInFor(c.c);
    EXPECT_EQ(stand.text, c.text) << std::hex << static_cast<unsigned>(c.c);
    EXPECT_EQ(stand.kind, c.kind) << std::hex << static_cast<unsigned>(c.c);
  }
}

// Box lines of every weight and shape as the light or double line of code
// page 437 with the same arms: heavy arms light, a half line whole.
TEST(FitTest, BoxLinesOfEveryWeightAndShape) {
  // Where the weights are mixed the shape decides: U+250D, a heavy arm to the right and a light
  // one down, gives the same 0xDA as the all-light corner. Dashes are closed, so U+2504 becomes
  // the plain 0xC4.
  const struct {
    char32_t c;
    std::uint8_t byte;
  } cases[] = {
      {U'\u2501', 0xC4}, {U'\u2503', 0xB3}, {U'\u2504', 0xC4}, {U'\u250B', 0xB3}, {U'\u250D', 0xDA},
      {U'\u2513', 0xBF}, {U'\u2517', 0xC0}, {U'\u251B', 0xD9}, {U'\u2523', 0xC3}, {U'\u252B', 0xB4},
      {U'\u2533', 0xC2}, {U'\u253B', 0xC1}, {U'\u254B', 0xC5}, {U'\u2547', 0xC5}, {U'\u254D', 0xC4},
      {U'\u254F', 0xB3}, {U'\u256D', 0xDA}, {U'\u256E', 0xBF}, {U'\u256F', 0xD9}, {U'\u2570', 0xC0},
      {U'\u2574', 0xC4}, {U'\u2579', 0xB3}, {U'\u257C', 0xC4}, {U'\u257F', 0xB3},
  };
  for (const auto& c : cases) {
    const StandIn stand = standInFor(c.c);
    EXPECT_EQ(stand.text, std::string(1, static_cast<char>(c.byte))) << std::hex << unsigned(c.c);
    EXPECT_EQ(stand.kind, FitChange::boxLine) << std::hex << unsigned(c.c);
  }
  // Every line of the block has one, the three diagonals aside.
  for (char32_t c = 0x2500; c < 0x2580; ++c) {
    if (unicodeToCp437(c) < 0 && (c < 0x2571 || c > 0x2573)) {
      EXPECT_EQ(standInFor(c).kind, FitChange::boxLine) << std::hex << unsigned(c);
    }
  }
}

// Two things stay refused even when fitting: a document over the limits and bytes that point to a
// wrongly named encoding.
TEST(FitTest, RefusesOnlyWhatItCannotMend) {
  // A wrapped line counts as the lines it became: 32,766 lines and one
  // wrapped in two are one line over the limit.
  DocumentText wrapped = readDocumentText(std::string(32766, '\n') + std::string(81, 'x'), true);
  ASSERT_FALSE(wrapped.diagnostics.refused());
  // 32,766 empty lines, plus the run of 81 cut into 80 and 1, make 32,768. Reading alone does not
  // object to that.
  ASSERT_EQ(wrapped.lines.size(), 32768u);
  // The limits are a separate step after reading, because they need the lines as wrapped. The
  // first argument is the length of the source text: 32,766 line ends and 81 characters. The
  // refusal is added to the diagnostics of the reading, which is why the document is not const
  // here.
  checkDocumentLimits(32766 + 81, wrapped.lines, wrapped.diagnostics);
  ASSERT_EQ(wrapped.diagnostics.refusals.size(), 1u);
  EXPECT_EQ(wrapped.diagnostics.refusals[0].reason,
            "the document has 32,768 lines, 1 over the limit of 32,767");

  // Bytes 0x80 to 0x9F of a Latin-1 text mean a Windows text, which no
  // fitting can tell from a text with controls.
  const DocumentText latin1 = readDocumentText("\x93q\x94\n\x96\x96", true, TextEncoding::latin1);
  ASSERT_EQ(latin1.diagnostics.refusals.size(), 2u) << "one a line";
  EXPECT_EQ(latin1.diagnostics.refusals[1].line, 2u);
  EXPECT_EQ(latin1.diagnostics.refusals[1].kind, controlInLatin1);
}

TEST(DiagnosticReportTest, EveryRefusalThenTheCountOfTheRestThenOneHintPerKind) {
  Diagnostics diagnostics;
  // Column 0 stands for no column, so the report gives the place as "a.txt:3" only.
  diagnostics.warnings.push_back({3, 0, "wrapped", 0});
  // Every reason carries its own number because equal reasons are merged into one report line, and
  // this test needs 104 separate ones. Odd lines get one kind and even lines the other, 52 of
  // each.
  for (std::size_t line = 1; line <= 104; ++line)
    diagnostics.refusals.push_back(
        {line, 5, "bad " + std::to_string(line), line % 2 ? lineTooLong : noCp437Form});
  const std::string report = diagnosticReport("a.txt", diagnostics, documentHint);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < report.size();) {
    const std::size_t end = report.find('\n', at);
    lines.push_back(report.substr(at, end - at));
    at = end + 1;
  }
  // One warning, the first 100 refusals, the line that counts the 4 left out, and one hint for
  // each of the two kinds. The hints count all 104 refusals, 52 and 52, not just those printed.
  ASSERT_EQ(lines.size(), 1u + 100u + 1u + 2u);
  EXPECT_EQ(lines[0], "a.txt:3: warning: wrapped");
  EXPECT_EQ(lines[1], "a.txt:1:5: bad 1");
  EXPECT_EQ(lines[100], "a.txt:100:5: bad 100");
  EXPECT_EQ(lines[101], "a.txt: 4 more refusals not shown");
  EXPECT_EQ(lines[102], "a.txt: 52 lines are longer than 80 characters: wrap them, or use --fit");
  EXPECT_EQ(lines[103],
            "a.txt: 52 characters have no code page 437 form: replace them, or use --fit");
  EXPECT_EQ(diagnosticReport("a.txt", {}, documentHint), "");

  // Warnings have the same limit of 100, counted apart from the refusals: of 102, two are left
  // out, and 100 lines plus the closing count make 101. No hint follows them.
  Diagnostics warnings;
  for (std::size_t line = 1; line <= 102; ++line)
    warnings.warnings.push_back({line, 0, "fitted " + std::to_string(line), 0});
  const std::string warned = diagnosticReport("b.txt", warnings, documentHint);
  EXPECT_TRUE(
      warned.ends_with("b.txt:100: warning: fitted 100\nb.txt: 2 more warnings not shown\n"));
  EXPECT_EQ(std::count(warned.begin(), warned.end(), '\n'), 101);
}

// What a publisher must read first comes first; a reason given at many
// places is told once; the file is named once a line; no line is long.
TEST(DiagnosticReportTest, FirstWhatMattersThenEachReasonOnceWithItsPlaces) {
  Diagnostics diagnostics;
  diagnostics.refusals = {{2, 3, "bad", lineTooLong},           {4, 1, "bad", lineTooLong},
                          {5, 2, "worse", noCp437Form},         {6, 1, "bad", lineTooLong},
                          {9, 9, "bad", lineTooLong},           {12, 1, "bad", lineTooLong},
                          {0, 0, "too large", documentTooLarge}};
  diagnostics.warnings = {{1, 0, "changed", 0}, {3, 0, "changed", 0}};
  // Notices are printed before everything else and are worded like warnings, whatever their line
  // number.
  diagnostics.notices = {{7, 0, "read this first", 0}};
  diagnostics.summaries = {{"one kind", {1}, 0}, {"another", {1, 2, 3}, 4}};
  // The order is notices, refusals of the whole file, warnings, summaries, refusals with a place,
  // hints. The hints follow the order in which their kinds were told, so the one for the whole
  // file leads, and the one for long lines counts all five places of "bad".
  EXPECT_EQ(diagnosticReport("a.txt", diagnostics, documentHint),
            "a.txt:7: warning: read this first\n"
            "a.txt: too large\n"
            "a.txt:1: warning: changed, also at 3\n"
            "a.txt: warning: one kind, on line 1\n"
            "a.txt: warning: another, on lines 1, 2, 3 and 4 more\n"
            "a.txt:2:3: bad, also at 4:1, 6:1 and 2 more\n"
            "a.txt:5:2: worse\n"
            "a.txt: " +
                documentHint(documentTooLarge, 1) +
                "\n"
                "a.txt: " +
                documentHint(lineTooLong, 5) +
                "\n"
                "a.txt: " +
                documentHint(noCp437Form, 1) + "\n");

  // A long path gives way to the file's own name; a long reason is cut.
  const std::string path = "/" + std::string(150, 'd') + "/book.txt";
  // The path alone is 160 characters long, so even the short reason does not fit behind it and
  // both lines have to fall back to "book.txt".
  Diagnostics longOnes;
  longOnes.refusals = {{1, 1, "short", noCp437Form}, {2, 1, std::string(200, 'r'), noCp437Form}};
  const std::string report = diagnosticReport(path, longOnes, documentHint);
  EXPECT_TRUE(report.starts_with("book.txt:1:1: short\nbook.txt:2:1: rrr")) << report;
  for (std::size_t at = 0; at < report.size();) {
    const std::size_t end = report.find('\n', at);
    EXPECT_LE(end - at, longestReportLine) << report.substr(at, end - at);
    at = end + 1;
  }
  // The prefix "book.txt:2:1: " takes 14 characters, and with 143 letters and the three dots the
  // line is 160 long. The search by itself would also match a longer run of letters; the length
  // check in the loop above sets the upper bound.
  EXPECT_NE(report.find(std::string(143, 'r') + "...\n"), std::string::npos) << report;
}

// The image is a four-byte offset of the table, a two-byte line count, the lines each closed by a
// zero byte, and then a four-byte offset for each line. The text of "AB", "" and "C" takes 3 + 1 +
// 2 bytes after the 6 of the header, so the table is at 12. With no lines the table is empty and
// its offset points just past the header.
TEST(ImageBuilderTest, ExactBytes) {
  EXPECT_EQ(buildDocumentImage({}), (std::vector<std::uint8_t>{6, 0, 0, 0, 0, 0}));
  const std::vector<std::uint8_t> expected = {
      12,  0,   0, 0, 3,   0,                      // table at 12, three lines
      'A', 'B', 0, 0, 'C', 0,                      // "AB", "", "C"
      6,   0,   0, 0, 9,   0, 0, 0, 10, 0, 0, 0};  // where each starts, high words 0
  EXPECT_EQ(buildDocumentImage({"AB", "", "C"}), expected);
  // The size is also worked out without building the image, and the two must agree to the byte, or
  // a check made beforehand would judge another size than the one built.
  EXPECT_EQ(documentImageSizeOf({"AB", "", "C"}), expected.size());
}

// The small image above leaves every second byte of its offsets at 0, so swapped or lost high
// bytes would hardly show. Here 700 lines of 81 bytes put the table at 56,706, which is 0xDD82.
TEST(ImageBuilderTest, OffsetsPastTheFirst256Bytes) {
  const Lines lines(700, std::string(80, '\xDB'));
  const std::vector<std::uint8_t> image = buildDocumentImage(lines);
  const std::size_t table = 6 + 700 * 81;
  ASSERT_EQ(image.size(), table + 700 * 4);
  EXPECT_EQ(image[0] | image[1] << 8, static_cast<int>(table));
  EXPECT_EQ(image[2] | image[3], 0);
  const std::size_t last = table + 699 * 4;
  // The last line starts after 699 lines of 81 bytes and the header, at 56,625. Its high word is
  // still 0, as the whole image stays below 65,536 bytes.
  EXPECT_EQ(image[last] | image[last + 1] << 8, 6 + 699 * 81);
  EXPECT_EQ(image[last + 2] | image[last + 3], 0);
}

TEST(ImageSourceTest, DefinesTheDocumentArea) {
  const std::vector<std::uint8_t> image{6, 0, 0, 0, 0, 0};
  // The name of the text goes into the first comment line of the source as it was given. The tests
  // of the tool below depend on that and pass the very path they gave to the tool.
  const std::string source = documentImageSource("manual.txt", image);
  EXPECT_EQ(source, "// Built from manual.txt when the reader was built.\n" +
                        areaSource({"shell/embedded_document.h", "DocumentArea", "documentArea",
                                    documentAreaName, documentAreaCapacity},
                                   image));
}

// The tool itself, run as the build runs it.
class DocimageToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test processes that run at the same time out of each other's
    // directories. Tests within one process share the name, which works because each removes the
    // directory when it ends.
    directory =
        std::filesystem::temp_directory_path() / ("docimage_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
  }
  void TearDown() override { std::filesystem::remove_all(directory); }

  // The exit status; stderr goes to `errors`.
  int run(const std::string& input, const std::filesystem::path& output,
          const std::string& options = "") {
    // The paths are quoted so that blanks in them survive the shell, while the options are left
    // bare so that one string can hold several words, such as "--encoding ebcdic". The redirection
    // empties the error file at each run, so `errors` holds the messages of the last run only.
    const std::string command = std::string(DOCIMAGE_TOOL) + " " + options + " '" + input + "' '" +
                                output.string() + "' >/dev/null 2>'" + errorsPath().string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(errorsPath());
    errors.assign(std::istreambuf_iterator<char>(in), {});
    // The result of std::system is a wait status and not the exit code itself, so it has to be
    // unpacked. If the shell did not end normally the result is -1, which matches no status a test
    // expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // This file lies in the test's own directory, so a test that counts the entries there has to
  // allow for it.
  std::filesystem::path errorsPath() const { return directory / "errors.txt"; }
  static std::string fixture(const std::string& name) {
    return std::string(DOXVIEW_SOURCE_DIR) + "/tests/tools/fixtures/docimage/" + name;
  }

  std::filesystem::path directory;
  std::string errors;
};

TEST_F(DocimageToolTest, RefusalWritesNoOutput) {
  const std::filesystem::path output = directory / "document_image.cpp";
  const std::string input = fixture("euro_sign.txt");
  EXPECT_EQ(run(input, output), 1);
  EXPECT_EQ(errors, input + ":3:11: U+20AC \"€\" has no code page 437 form\n" + input +
                        ": 1 character has no code page 437 form: replace it, or use --fit\n");
  // A build must not find a file to compile after a refusal. The count below goes further: a
  // half-written file under another name would make it 2 instead of 1.
  EXPECT_FALSE(std::filesystem::exists(output));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 1)
      << "nothing but the error output is left behind";
}

TEST_F(DocimageToolTest, ReadsTheEncodingItIsTold) {
  const std::filesystem::path output = directory / "document_image.cpp";
  const std::filesystem::path input = directory / "dos.txt";
  // The stream is a temporary, closed at the end of the statement, so the bytes are on file before
  // the tool starts. Binary mode keeps the CR and the final 0x1A exactly as written.
  std::ofstream(input, std::ios::binary) << "\xDA\xC4\xBF caf\x82\r\n\x1A";
  // Without an option the text is read as UTF-8, where 0xDA followed by 0xC4 is not valid, and the
  // hint has to name the option that helps.
  EXPECT_EQ(run(input.string(), output), 1);
  EXPECT_NE(errors.find("--encoding cp1252, latin1 or cp437"), std::string::npos) << errors;
  // The option is accepted with its value attached by "=" here and as a separate word further
  // down. The expected line has neither the CR nor the final 0x1A.
  EXPECT_EQ(run(input.string(), output, "--encoding=cp437"), 0) << errors;
  std::ifstream in(output);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            documentImageSource(input.string(), buildDocumentImage({"\xDA\xC4\xBF caf\x82"})));
  EXPECT_EQ(run(input.string(), output, "--encoding ebcdic"), 1);
  // A wrong name is refused before the text matters: the message names the value given and the
  // accepted ones, not the input file.
  EXPECT_EQ(errors, "ebcdic: not an encoding (utf-8|cp437|cp1252|latin1|latin9)\n");
}

TEST_F(DocimageToolTest, BuildsTheImageSource) {
  const std::filesystem::path output = directory / "document_image.cpp";
  EXPECT_EQ(run(fixture("crlf_box.txt"), output), 0) << errors;
  std::ifstream in(output);
  const std::string source{std::istreambuf_iterator<char>(in), {}};
  // The literal repeats the contents of the fixture, so the two have to be changed together. The
  // expected image comes from the library in this process, which makes the test one of the tool's
  // own part: reading the file, passing the path on and writing the result.
  const std::vector<std::uint8_t> image = buildDocumentImage(linesOf("┌──┐\r\n│ok│\r\n└──┘\r\n"));
  EXPECT_EQ(source, documentImageSource(fixture("crlf_box.txt"), image));
}

// A real text: the head of GNU grep's TODO, with typographic apostrophes,
// form feeds between its sections and a long URL.
TEST_F(DocimageToolTest, ReportsEveryRefusalWithHintsAndFitsWhenAsked) {
  const std::filesystem::path output = directory / "document_image.cpp";
  const std::string input = fixture("grep_todo.txt");
  EXPECT_EQ(run(input, output), 1);
  EXPECT_EQ(errors, input + ":36:14: U+2019 \"’\" has no code page 437 form, also at 50:14\n" +
                        input + ":42:1: control character U+000C (FF), also at 70:1\n" + input +
                        ":49:81: the line is 87 characters long, more than 80\n" + input +
                        ": 2 characters have no code page 437 form: replace them, or use --fit\n" +
                        input +
                        ": 2 control characters are not allowed: remove them, or use --fit\n" +
                        input + ": 1 line is longer than 80 characters: wrap it, or use --fit\n");
  // Checked before the second run, which does write this file.
  EXPECT_FALSE(std::filesystem::exists(output));

  EXPECT_EQ(run(input, output, "--fit"), 0) << errors;
  // The path, or where it would make the line too long the file's name.
  const auto about = [&](const std::string& rest) {
    // The path begins with the directory of the sources and so differs from one machine to
    // another; whether it still fits in a report line can only be decided here.
    return input.size() + rest.size() <= longestReportLine ? input + rest : "grep_todo.txt" + rest;
  };
  EXPECT_EQ(errors,
            about(":49: warning: \"http://osrd.org/projects/grep/global-reg...\", 81 "
                  "characters without a blank, is split at column 80\n") +
                input +
                ": warning: 2 characters written as look-alikes (’ as '), on lines "
                "36, 50\n" +
                input + ": warning: 2 form feeds written as empty lines, on lines 42, 70\n" +
                input + ": warning: 1 line longer than 80 characters wrapped, on line 49\n");
  std::ifstream in(input);
  std::string text{std::istreambuf_iterator<char>(in), {}};
  const Lines lines = linesOf(text, true);
  ASSERT_EQ(lines.size(), 77u);
  EXPECT_EQ(lines[41], "") << "the form feed";
  EXPECT_EQ(lines[48], "   --");
  EXPECT_EQ(lines[49].substr(0, 10), "   http://");
  EXPECT_EQ(lines[51], "   -- ja-grep's mlb2 patch (Japanese grep)");
  std::ifstream source(output);
  // The file from the fitted run has to match the image of the lines checked above, so the tool
  // and the library agree on every change that fitting made.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(source), {}),
            documentImageSource(input, buildDocumentImage(lines)));
}

}  // namespace

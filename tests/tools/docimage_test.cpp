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

#include "toolbox/area_source.h"
#include "console/cp437.h"
#include "docimage/document_text.h"
#include "common/image_builder.h"
#include "docimage/image_source.h"
#include "docimage/line_wrap.h"
#include "docimage/look_alikes.h"
#include "common/embedded_area.h"

namespace {

using Lines = std::vector<std::string>;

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
  EXPECT_EQ(document.diagnostics.refusals.size(), 1u) << testing::PrintToString(text);
  if (document.diagnostics.refusals.empty()) return {};
  return document.diagnostics.refusals.front();
}

TEST(DocumentTextTest, LineEnds) {
  const struct {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},                           // no final line end
      {"a\n", {"a"}},                         // a final line end adds no line
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb\nc", {"a", "b", "c"}},         // both ends in one file
      {"a\n\n", {"a", ""}},                   // an empty last line counts
      {"a\r\n\r\n", {"a", ""}},
      {"\n", {""}},
      {"\n\nb\n", {"", "", "b"}},
      {"\xEF\xBB\xBF" "a\n", {"a"}},          // a leading byte order mark is skipped
      {"\xEF\xBB\xBF", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(linesOf(c.text), c.lines) << testing::PrintToString(c.text);
}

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
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(c.text);
    EXPECT_EQ(lines[0], c.line) << testing::PrintToString(c.text);
  }
}

// The code page's glyphs for 0x01 to 0xFF, one row of 32 per line, written
// out here rather than taken from the table under test.
const char* const glyphRows[8] = {
    "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼",
    " !\"#$%&'()*+,-./0123456789:;<=>?",
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_",
    "`abcdefghijklmnopqrstuvwxyz{|}~⌂",
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ",
    "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",
};

TEST(DocumentTextTest, EveryGlyphBecomesItsByte) {
  std::string text;
  for (const char* row : glyphRows) text += std::string(row) + "\n";
  const Lines lines = linesOf(text);
  ASSERT_EQ(lines.size(), 8u);
  for (int byte = 1; byte < 256; ++byte) {
    const std::string& line = lines[byte / 32];
    const std::size_t column = byte % 32 - (byte < 32 ? 1 : 0);
    ASSERT_LT(column, line.size()) << "byte " << byte;
    EXPECT_EQ(static_cast<std::uint8_t>(line[column]), byte) << "byte " << byte;
  }
}

TEST(Cp437Test, BlanksAndMissingCharacters) {
  EXPECT_EQ(cp437ToUnicode[0x00], U' ');
  EXPECT_EQ(cp437ToUnicode[0xFF], U'\u00A0');
  EXPECT_EQ(unicodeToCp437(U' '), 0x20) << "the space is 0x20, never 0x00";
  EXPECT_EQ(unicodeToCp437(U'\u00A0'), 0xFF);
  for (const char32_t c : {U'\u0000', U'\u000A', U'\u20AC', U'\u00E3', U'\U0001F600'})
    EXPECT_EQ(unicodeToCp437(c), -1) << static_cast<unsigned>(c);
}

TEST(DocumentTextTest, Refusals) {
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
      {"\n\n\x1B[0m", 3, 1, "control character U+001B (ESC)"},
      {"a\rb", 1, 2, "control character U+000D (CR)"},  // a CR alone
      {"a\r", 1, 2, "control character U+000D (CR)"},
      {"a\r\r\n", 1, 2, "control character U+000D (CR)"},
      {"\x0C", 1, 1, "control character U+000C (FF)"},
      {"\x7F", 1, 1, "control character U+007F (DEL)"},
      {"\xC2\x85", 1, 1, "control character U+0085"},  // C1
      {std::string(81, 'x'), 1, 81, "the line is 81 characters long, more than 80"},
      {"\n" + std::string(73, 'x') + "\tx", 2, 75, "the line is 81 characters long, more than 80"},
      // A file in another encoding is named once a line, not at every byte.
      {std::string(80, '\xC4') + "\n", 1, 1, "invalid UTF-8 (byte 0xC4)"},
  };
  for (const auto& c : cases) {
    const Diagnostic refusal = refusalOf(c.text);
    EXPECT_EQ(refusal.line, c.line) << testing::PrintToString(c.text);
    EXPECT_EQ(refusal.column, c.column) << testing::PrintToString(c.text);
    EXPECT_EQ(refusal.reason, c.reason) << testing::PrintToString(c.text);
  }
}

TEST(DocumentTextTest, EveryRefusalOfTheTextAtOnce) {
  const std::string text = "caf\xC3\xA3 \xE2\x80\x9Cok\xE2\x80\x9D\n" + std::string(90, 'x') +
                           "\nfine\n\x01\xE2\x82\xAC\t\x1B\n";
  const DocumentText document = readDocumentText(text);
  std::vector<std::string> found;
  for (const Diagnostic& refusal : document.diagnostics.refusals)
    found.push_back(std::to_string(refusal.line) + ":" + std::to_string(refusal.column) + " " +
                    std::to_string(refusal.kind));
  EXPECT_EQ(found, (std::vector<std::string>{"1:4 1", "1:6 1", "1:9 1", "2:81 3", "4:1 2",
                                             "4:2 1", "4:4 2"}));
  EXPECT_TRUE(document.diagnostics.warnings.empty());
}

TEST(DocumentTextTest, MultiByteCharactersCountOnceTowardsTheLength) {
  std::string eighty;
  for (int i = 0; i < 80; ++i) eighty += "─";
  const Lines lines = linesOf(eighty);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], std::string(80, '\xC4'));
  EXPECT_EQ(refusalOf(eighty + "─").reason, "the line is 81 characters long, more than 80");
}

// 13,106 empty lines take 6 + 13,106 x 5 = 65,536 bytes: the largest image.
TEST(DocumentTextTest, ImageSizeLimit) {
  const std::string fullest(13106, '\n');
  const Lines lines = linesOf(fullest);
  ASSERT_EQ(lines.size(), 13106u);
  const std::vector<std::uint8_t> image = buildDocumentImage(lines);
  ASSERT_EQ(image.size(), 65536u);
  EXPECT_EQ(image[4] | image[5] << 8, 13106);
  EXPECT_EQ(image[65532] | image[65533] << 8, 6 + 13105) << "the last line's table entry";

  const Diagnostic oneByteOver = refusalOf("x" + fullest);
  EXPECT_EQ(oneByteOver.line, 13106u);
  EXPECT_EQ(oneByteOver.reason, "the document image would be 65,537 bytes, more than 65,536");

  const Diagnostic longer = refusalOf(fullest + std::string(500, '\n'));
  EXPECT_EQ(longer.line, 13107u) << "the line that passes the limit";
  EXPECT_EQ(longer.reason, "the document image would be 68,036 bytes, more than 65,536");

  const DocumentText both = readDocumentText(fullest + "\n\n\x01");
  ASSERT_EQ(both.diagnostics.refusals.size(), 2u);
  EXPECT_EQ(both.diagnostics.refusals[0].line, 13109u) << "the bad line first";
  EXPECT_EQ(both.diagnostics.refusals[1].kind, imageTooLarge) << "then the size";
}

// Each warning as "line: reason".
std::vector<std::string> warningsOf(const DocumentText& document) {
  std::vector<std::string> warnings;
  for (const Diagnostic& warning : document.diagnostics.warnings)
    warnings.push_back(std::to_string(warning.line) + ": " + warning.reason);
  return warnings;
}

TEST(FitTest, MakesAnOrdinaryTextFitAndSaysWhatItChanged) {
  const std::string longLine = "  one two " + std::string(69, 'x') + " three four";
  const struct {
    std::string text;
    Lines lines;
    std::vector<std::string> warnings;
  } cases[] = {
      {"plain\n", {"plain"}, {}},
      {"\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x80\x94 it\xE2\x80\x99s\xE2\x80\xA6",
       {"\"Quoted\" -- it's..."},
       {"1: written with look-alikes: \xE2\x80\x9C as \", \xE2\x80\x9D as \", \xE2\x80\x94 as --, "
        "\xE2\x80\x99 as ', \xE2\x80\xA6 as ..."}},
      {"x\nS\xC3\xA3o Lu\xC3\xADs \xC5\x81\xC3\xB3""d\xC5\xBA", {"x", "Sao Lu\xA1s L\xA2" "dz"},
       {"2: written with look-alikes: \xC3\xA3 as a, \xC5\x81 as L, \xC5\xBA as z"}},
      {"\xE2\x98\x83!", {"?!"}, {"1: written with look-alikes: \xE2\x98\x83 as ?"}},
      {"a\xE2\x80\x8B" "b", {"ab"}, {"1: written with look-alikes: \xE2\x80\x8B as nothing"}},
      {"\x0C", {""}, {"1: form feed written as an empty line"}},
      {"a\n\x0C\nb", {"a", "", "b"}, {"2: form feed written as an empty line"}},
      {"end\x0C" "start", {"end", "", "start"}, {"1: form feed written as an empty line"}},
      {"\x0C\x0C", {"", ""}, {"1: form feed written as an empty line"}},
      {"a\x1B[1mb\x07\r", {"a[1mb"}, {"1: control characters dropped: U+001B (ESC), U+0007 (BEL), "
                                       "U+000D (CR)"}},
      {longLine,
       {"  one two " + std::string(69, 'x'), "  three four"},
       {"1: the line of 90 characters is wrapped into 2 lines"}},
      // What has a form of its own stays, the bullet among them.
      {"\xE2\x80\xA2 \xC3\xA9", {"\x07 \x82"}, {}},
  };
  for (const auto& c : cases) {
    const DocumentText document = readDocumentText(c.text, true);
    EXPECT_FALSE(document.diagnostics.refused()) << testing::PrintToString(c.text);
    EXPECT_EQ(document.lines, c.lines) << testing::PrintToString(c.text);
    EXPECT_EQ(warningsOf(document), c.warnings) << testing::PrintToString(c.text);
  }
}

TEST(FitTest, WrapsAtTheLastBlankThatLetsTheLineFit) {
  const std::string word80(80, 'w');
  const struct {
    std::string line;
    Lines lines;
  } cases[] = {
      {std::string(80, 'a'), {std::string(80, 'a')}},
      {std::string(79, 'a') + " b", {std::string(79, 'a'), "b"}},
      {word80 + " b", {word80, "b"}},  // the blank just past the width
      {word80 + "w", {word80, "w"}},   // a word longer than the width is cut
      {"    " + word80, {"    " + std::string(76, 'w'), "    wwww"}},
      {"a" + std::string(100, ' ') + "b", {"a", "b"}},  // blanks at a break go
      {std::string(40, 'x') + " " + std::string(39, 'y') + " " + std::string(40, 'z'),
       {std::string(40, 'x') + " " + std::string(39, 'y'), std::string(40, 'z')}},
      {std::string(40, 'x') + " " + std::string(40, 'y') + " z",
       {std::string(40, 'x'), std::string(40, 'y') + " z"}},
      {"  " + std::string(50, 'a') + " " + std::string(50, 'b'),
       {"  " + std::string(50, 'a'), "  " + std::string(50, 'b')}},
  };
  for (const auto& c : cases) EXPECT_EQ(wrapLine(c.line, 80), c.lines) << c.line;
  for (const std::string& line : wrapLine(std::string(90, ' ') + std::string(500, 'x'), 80))
    EXPECT_LE(line.size(), 80u) << "leading blanks that fill the row are not kept";
}

TEST(FitTest, LookAlikes) {
  const struct {
    char32_t c;
    std::string_view text;
  } cases[] = {
      {U'\u2018', "'"},  {U'\u201E', "\""}, {U'\u2013', "-"},   {U'\u2014', "--"},
      {U'\u2026', "..."}, {U'\u202F', " "},  {U'\u2003', " "},   {U'\u2023', "*"},
      {U'\u25E6', "*"},  {U'\u00C0', "A"},  {U'\u00D5', "O"},   {U'\u00FD', "y"},
      {U'\u0107', "c"},  {U'\u0142', "l"},  {U'\u0151', "o"},   {U'\u0153', "oe"},
      {U'\u017E', "z"},  {U'\u017F', "s"},  {U'\u20AC', "EUR"}, {U'\u00AD', ""},
  };
  for (const auto& c : cases) EXPECT_EQ(lookAlike(c.c), c.text) << static_cast<unsigned>(c.c);
  for (const char32_t c : {U'\u0180', U'\u2603', U'\U0001F600', U'\u4E00'})
    EXPECT_EQ(lookAlike(c), std::nullopt) << static_cast<unsigned>(c);
}

TEST(FitTest, RefusesOnlyWhatItCannotMend) {
  const DocumentText tooLarge = readDocumentText("\xE2\x80\x9C" + std::string(13106, '\n'), true);
  ASSERT_EQ(tooLarge.diagnostics.refusals.size(), 1u);
  EXPECT_EQ(tooLarge.diagnostics.refusals[0].line, 13106u);
  EXPECT_EQ(tooLarge.diagnostics.refusals[0].reason,
            "the document image would be 65,537 bytes, more than 65,536");

  // A wrapped line counts as the lines it became.
  const DocumentText wrapped =
      readDocumentText(std::string(13105, '\n') + std::string(81, 'x'), true);
  ASSERT_EQ(wrapped.diagnostics.refusals.size(), 1u);
  EXPECT_EQ(wrapped.diagnostics.refusals[0].line, 13106u);

  const DocumentText latin1 = readDocumentText("caf\xE9\n\xE9t\xE9", true);
  ASSERT_EQ(latin1.diagnostics.refusals.size(), 2u) << "one a line";
  EXPECT_EQ(latin1.diagnostics.refusals[1].line, 2u);
  EXPECT_EQ(latin1.diagnostics.refusals[1].kind, invalidUtf8);
}

TEST(DiagnosticReportTest, EveryRefusalThenTheCountOfTheRestThenOneHintPerKind) {
  Diagnostics diagnostics;
  diagnostics.warnings.push_back({3, 0, "wrapped", 0});
  for (std::size_t line = 1; line <= 104; ++line)
    diagnostics.refusals.push_back({line, 5, "bad " + std::to_string(line),
                                    line % 2 ? lineTooLong : noCp437Form});
  const std::string report = diagnosticReport("a.txt", diagnostics, documentHint);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < report.size();) {
    const std::size_t end = report.find('\n', at);
    lines.push_back(report.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 1u + 100u + 1u + 2u);
  EXPECT_EQ(lines[0], "a.txt:3: warning: wrapped");
  EXPECT_EQ(lines[1], "a.txt:1:5: bad 1");
  EXPECT_EQ(lines[100], "a.txt:100:5: bad 100");
  EXPECT_EQ(lines[101], "a.txt: 4 more refusals not shown");
  EXPECT_EQ(lines[102], "a.txt: 52 lines are longer than 80 characters: wrap them, or use --fit");
  EXPECT_EQ(lines[103],
            "a.txt: 52 characters have no code page 437 form: replace them, or use --fit");
  EXPECT_EQ(diagnosticReport("a.txt", {}, documentHint), "");

  Diagnostics warnings;
  warnings.warnings.assign(102, Diagnostic{7, 0, "fitted", 0});
  const std::string warned = diagnosticReport("b.txt", warnings, documentHint);
  EXPECT_TRUE(warned.ends_with("b.txt:7: warning: fitted\nb.txt: 2 more warnings not shown\n"));
  EXPECT_EQ(std::count(warned.begin(), warned.end(), '\n'), 101);
}

TEST(ImageBuilderTest, ExactBytes) {
  EXPECT_EQ(buildDocumentImage({}), (std::vector<std::uint8_t>{6, 0, 0, 0, 0, 0}));
  const std::vector<std::uint8_t> expected = {
      12, 0, 0, 0, 3, 0,                     // table at 12, three lines
      'A', 'B', 0, 0, 'C', 0,                // "AB", "", "C"
      6, 0, 0, 0, 9, 0, 0, 0, 10, 0, 0, 0};  // where each starts, high words 0
  EXPECT_EQ(buildDocumentImage({"AB", "", "C"}), expected);
  EXPECT_EQ(documentImageSizeOf({"AB", "", "C"}), expected.size());
}

TEST(ImageBuilderTest, OffsetsPastTheFirst256Bytes) {
  const Lines lines(700, std::string(80, '\xDB'));
  const std::vector<std::uint8_t> image = buildDocumentImage(lines);
  const std::size_t table = 6 + 700 * 81;
  ASSERT_EQ(image.size(), table + 700 * 4);
  EXPECT_EQ(image[0] | image[1] << 8, static_cast<int>(table));
  EXPECT_EQ(image[2] | image[3], 0);
  const std::size_t last = table + 699 * 4;
  EXPECT_EQ(image[last] | image[last + 1] << 8, 6 + 699 * 81);
  EXPECT_EQ(image[last + 2] | image[last + 3], 0);
}

TEST(ImageSourceTest, DefinesTheDocumentArea) {
  const std::vector<std::uint8_t> image{6, 0, 0, 0, 0, 0};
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
    directory = std::filesystem::temp_directory_path() /
                ("docimage_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
  }
  void TearDown() override { std::filesystem::remove_all(directory); }

  // The exit status; stderr goes to `errors`.
  int run(const std::string& input, const std::filesystem::path& output,
          const std::string& options = "") {
    const std::string command = std::string(DOCIMAGE_TOOL) + " " + options + " '" + input +
                                "' '" + output.string() + "' >/dev/null 2>'" +
                                errorsPath().string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(errorsPath());
    errors.assign(std::istreambuf_iterator<char>(in), {});
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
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
  EXPECT_FALSE(std::filesystem::exists(output));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 1)
      << "nothing but the error output is left behind";
}

TEST_F(DocimageToolTest, BuildsTheImageSource) {
  const std::filesystem::path output = directory / "document_image.cpp";
  EXPECT_EQ(run(fixture("crlf_box.txt"), output), 0) << errors;
  std::ifstream in(output);
  const std::string source{std::istreambuf_iterator<char>(in), {}};
  const std::vector<std::uint8_t> image =
      buildDocumentImage(linesOf("┌──┐\r\n│ok│\r\n└──┘\r\n"));
  EXPECT_EQ(source, documentImageSource(fixture("crlf_box.txt"), image));
}

// A real text: the head of GNU grep's TODO, with typographic apostrophes,
// form feeds between its sections and a long URL.
TEST_F(DocimageToolTest, ReportsEveryRefusalWithHintsAndFitsWhenAsked) {
  const std::filesystem::path output = directory / "document_image.cpp";
  const std::string input = fixture("grep_todo.txt");
  EXPECT_EQ(run(input, output), 1);
  EXPECT_EQ(errors, input + ":36:14: U+2019 \"’\" has no code page 437 form\n" +
                        input + ":42:1: control character U+000C (FF)\n" +
                        input + ":49:81: the line is 87 characters long, more than 80\n" +
                        input + ":50:14: U+2019 \"’\" has no code page 437 form\n" +
                        input + ":70:1: control character U+000C (FF)\n" +
                        input + ": 2 characters have no code page 437 form: replace them, or use --fit\n" +
                        input + ": 2 control characters are not allowed: remove them, or use --fit\n" +
                        input + ": 1 line is longer than 80 characters: wrap it, or use --fit\n");
  EXPECT_FALSE(std::filesystem::exists(output));

  EXPECT_EQ(run(input, output, "--fit"), 0) << errors;
  EXPECT_EQ(errors, input + ":36: warning: written with look-alikes: ’ as '\n" +
                        input + ":42: warning: form feed written as an empty line\n" +
                        input + ":49: warning: the line of 87 characters is wrapped into 3 lines\n" +
                        input + ":50: warning: written with look-alikes: ’ as '\n" +
                        input + ":70: warning: form feed written as an empty line\n");
  std::ifstream in(input);
  std::string text{std::istreambuf_iterator<char>(in), {}};
  const Lines lines = linesOf(text, true);
  ASSERT_EQ(lines.size(), 77u);
  EXPECT_EQ(lines[41], "") << "the form feed";
  EXPECT_EQ(lines[48], "   --");
  EXPECT_EQ(lines[49].substr(0, 10), "   http://");
  EXPECT_EQ(lines[51], "   -- ja-grep's mlb2 patch (Japanese grep)");
  std::ifstream source(output);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(source), {}),
            documentImageSource(input, buildDocumentImage(lines)));
}

}  // namespace

// Where the terminal's description comes from (the machine's database
// first, else the program's built-in one) and how the output's character
// set is chosen, without the C library's locale data.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/cp437.h"
#include "console/terminal/model/glyphs.h"
#include "console/terminal/model/terminfo.h"
#include "probe_session.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* builtInTypes[] = {
    "xterm",         "xterm-256color", "screen", "screen-256color",      "tmux",
    "tmux-256color", "linux",          "vt100",  "rxvt-unicode-256color"};

// The built-in descriptions were made from this machine's database: read
// back, they say what the reader reads from the database itself.
TEST(BuiltInTerminfo, EachCommonTypeSaysWhatTheDatabaseSays) {
  for (const char* type : builtInTypes) {
    SCOPED_TRACE(type);
    const std::optional<TerminfoEntry> builtIn = builtInTerminfo(type);
    std::optional<TerminfoEntry> machine = machineTerminfo(type);
    ASSERT_TRUE(builtIn.has_value());
    ASSERT_TRUE(machine.has_value());
    machine->strings.erase("XM");  // an extended capability, not built in
    EXPECT_EQ(builtIn->flags, machine->flags);
    EXPECT_EQ(builtIn->numbers, machine->numbers);
    EXPECT_EQ(builtIn->strings, machine->strings);
    EXPECT_TRUE(builtIn->has("cup"));
  }
  EXPECT_FALSE(builtInTerminfo("no-such-terminal").has_value());
}

TEST(BuiltInTerminfo, BytesThatAreNoCompiledEntryAreRefused) {
  std::ifstream in("/lib/terminfo/x/xterm", std::ios::binary);
  const std::string xterm{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GT(xterm.size(), 100u);
  ASSERT_TRUE(parseCompiledTerminfo(xterm).has_value());
  std::string badMagic = xterm;
  badMagic[0] = 'X';
  for (const std::string& bytes :
       {std::string(), xterm.substr(0, 11), xterm.substr(0, 200), badMagic})
    EXPECT_FALSE(parseCompiledTerminfo(bytes).has_value()) << bytes.size();
}

// Moves are weighed without filling in a capability that cannot be the
// shorter: its least size must never exceed what it comes to.
TEST(ParameterSizes, LeastSizeIsNeverMoreThanTheFilledInText) {
  const struct {
    const char* capability;
    std::size_t least;
  } cases[] = {
      {"\x1b[%i%p1%d;%p2%dH", 6}, {"\x1b[%p1%3dX", 6},      {"%%%p1%d", 2},
      {"\x1b[%?%p1%t;7%;m", 3},   {"\x1b[%p1%{8}%+%dm", 4}, {"%p1%'a'%+%c", 0},
  };
  for (const auto& [capability, least] : cases)
    EXPECT_EQ(leastFilledSize(capability), least) << capability;
  for (const char* type : builtInTypes) {
    const std::optional<TerminfoEntry> entry = builtInTerminfo(type);
    ASSERT_TRUE(entry.has_value());
    for (const auto& [name, text] : entry->strings) {
      if (text.find("%p3") != std::string::npos || name == "sgr")
        continue;  // takes more parameters
      for (const long first : {0, 1, 9, 10, 99, 100, 255})
        for (const long second : {0, 7, 79, 150})
          EXPECT_LE(leastFilledSize(text), withParameters(text, first, second).size())
              << type << " " << name << " " << first << "," << second;
    }
  }
}

TEST(LocaleChoice, FirstSettingThatIsSetNamesTheCharacterSet) {
  const struct {
    const char *lcAll, *lcCtype, *lang;
    bool utf8;
  } cases[] = {
      {"C.UTF-8", nullptr, nullptr, true},
      {nullptr, nullptr, "en_US.utf8", true},
      {nullptr, "de_DE.Utf-8", "C", true},
      {"C", "en_US.UTF-8", "en_US.UTF-8", false},
      {"", "", "fr_FR.UTF-8", true},
      {nullptr, "POSIX", "C.UTF-8", false},
      {nullptr, nullptr, "en_GB.ISO-8859-1", false},
      {nullptr, nullptr, nullptr, false},
      {"", nullptr, "", false},
      {"ja_JP.UTF8@latin", nullptr, nullptr, true},
  };
  for (const auto& [lcAll, lcCtype, lang, utf8] : cases)
    EXPECT_EQ(localeNamesUtf8(lcAll, lcCtype, lang), utf8)
        << (lcAll ? lcAll : "-") << " " << (lcCtype ? lcCtype : "-") << " " << (lang ? lang : "-");
}

TEST(LocaleChoice, Utf8OfTheGlyphs) {
  for (const auto& [ch, bytes] :
       {std::pair{U'A', "A"}, {U'é', "\xc3\xa9"}, {U'─', "\xe2\x94\x80"}, {U'▒', "\xe2\x96\x92"}}) {
    std::string text;
    appendUtf8(text, ch);
    EXPECT_EQ(text, bytes);
  }
}

class TerminalDescription : public testing::Test {
 protected:
  ScratchDirectory scratch{"terminfo"};
  const fs::path& directory = scratch.path();
};

// A description of the machine's own under a common type's name wins over
// the built-in one: this one has no colour.
TEST_F(TerminalDescription, MachinesOwnDescriptionComesFirst) {
  std::ofstream(directory / "source") << "xterm-256color|the machine's own,\n\tuse=vt100,\n";
  const std::string compile =
      "tic -o '" + directory.string() + "' '" + (directory / "source").string() + "'";
  ASSERT_EQ(std::system(compile.c_str()), 0);
  PtySession session;
  PtySession::Options options;
  options.env["TERMINFO"] = directory.string();
  startProbe(session, "glyphs", options);
  ASSERT_TRUE(session.waitUntil([&] { return session.cell(80, 25).ch != U' '; }))
      << session.screenText();
  EXPECT_EQ(session.cell(1, 2).bg.kind, PtyColour::defaultColour);
  EXPECT_EQ(session.written().find("\x1b[4"), std::string::npos);
  quitProbe(session);
}

// Whatever locale data the machine has or lacks, a setting that names UTF-8
// gets the glyphs themselves.
TEST_F(TerminalDescription, GlyphsNeedNoLocaleData) {
  const std::map<std::string, std::string> settings[] = {
      {{"LANG", "C.UTF-8"}},
      {{"LANG", "xx_YY.UTF-8"}},
      {{"LC_CTYPE", "en_US.utf8"}, {"LANG", "C"}},
  };
  for (const auto& setting : settings) {
    SCOPED_TRACE(setting.begin()->second);
    PtySession session;
    PtySession::Options options;
    options.env = setting;
    options.env["LOCPATH"] = directory.string();
    options.unsetEnv = {"LC_ALL"};
    if (!setting.count("LC_CTYPE")) options.unsetEnv.push_back("LC_CTYPE");
    startProbe(session, "glyphs", options);
    const auto at = [&](int cell) { return session.cell(cell % 80 + 1, cell / 80 + 1).ch; };
    ASSERT_TRUE(session.waitUntil([&] { return at(1999) == cp437ToUnicode[1999 % 256]; }))
        << session.screenText();
    // Each byte once with a foreground apart from its background.
    for (int cell : {0x01, 0x1B, 0x82, 0xB0, 0xC9, 0xDB, 0xE3, 0x100 + 0xF8})
      EXPECT_EQ(at(cell), cp437ToUnicode[cell % 256]) << cell;
    quitProbe(session);
  }
}

// Outside UTF-8, box lines come from xterm's line-drawing set; what it has
// no letter for (arrows, blocks, the light shade) shows as its look-alike.
TEST_F(TerminalDescription, OutsideUtf8GlyphsShowAsLineDrawingOrLookalikes) {
  PtySession session;
  PtySession::Options options;
  options.env = {{"LANG", "C"}};
  options.unsetEnv = {"LC_ALL", "LC_CTYPE"};
  startProbe(session, "glyphs", options);
  const auto at = [&](int cell) { return session.cell(cell % 80 + 1, cell / 80 + 1).ch; };
  ASSERT_TRUE(session.waitUntil([&] { return at(1999) == U'┴'; })) << session.screenText();
  const struct {
    int byte;
    char32_t shown;
  } cases[] = {{0x18, U'^'}, {0x19, U'v'}, {0xDB, U'#'}, {0xB0, U':'},
               {0xB1, U'▒'}, {0xC4, U'─'}, {0xC9, U'┌'}, {0x82, U'e'}};
  for (const auto& [byte, shown] : cases) EXPECT_EQ(at(byte), shown) << byte;
  quitProbe(session);
}

// The size is the terminal's own, whatever the environment says.
TEST(TerminalSize, LinesAndColumnsInTheEnvironmentAreIgnored) {
  {
    PtySession session;
    PtySession::Options options;
    options.columns = 60;
    options.rows = 20;
    options.env = {{"LINES", "25"}, {"COLUMNS", "80"}};
    startProbe(session, "keys", options);
    EXPECT_TRUE(session.waitForText("Please make the terminal at least 80x24 (it is 60x20)"))
        << session.screenText();
    quitProbe(session);
  }
  PtySession session;
  PtySession::Options options;
  options.env = {{"LINES", "10"}, {"COLUMNS", "40"}};
  ASSERT_TRUE(startReadyProbe(session, options)) << session.screenText();
  EXPECT_EQ(session.rowText(1), "probe: keys");
  quitProbe(session);
}

}  // namespace

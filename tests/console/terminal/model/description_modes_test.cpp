// A description that can turn a mode on but not off never has it used, so
// no end leaves the terminal on the alternate screen, its cursor hidden or
// its text in line-drawing glyphs; and in UTF-8 a frame is nothing but
// UTF-8, whatever the description's line-drawing set takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/terminal/model/builtin_terminfo.h"
#include "console/terminal/model/glyphs.h"
#include "console/terminal/model/pc_colours.h"
#include "console/terminal/model/screen_flush.h"
#include "console/terminal/model/terminal_caps.h"
#include "console/terminal/model/terminfo.h"
#include "support/utf8_bytes.h"

namespace {

struct Mode {
  const char* name;
  std::string TerminalCaps::*on;
  std::string TerminalCaps::*off;
};

constexpr Mode modes[] = {
    {"alternate screen", &TerminalCaps::fullScreenOn, &TerminalCaps::fullScreenOff},
    {"hidden cursor", &TerminalCaps::cursorHidden, &TerminalCaps::cursorNormal},
    {"line-drawing set", &TerminalCaps::lineDrawingOn, &TerminalCaps::lineDrawingOff},
    {"wrap off", &TerminalCaps::wrapOff, &TerminalCaps::wrapOn},
    {"bold", &TerminalCaps::bold, &TerminalCaps::reset},
    {"reverse", &TerminalCaps::reverse, &TerminalCaps::reset},
    {"colours", &TerminalCaps::foreground, &TerminalCaps::reset},
};

// xterm-256color with one capability taken out: the mode it ends goes too,
// and nothing else.
TEST(DescriptionModes, AModeWithoutItsEndIsNotUsed) {
  const TerminfoEntry xterm = *builtInTerminfo("xterm-256color");
  const TerminalCaps whole = terminalCaps(xterm);
  for (const Mode& mode : modes) ASSERT_FALSE((whole.*mode.on).empty()) << mode.name;
  const struct {
    const char* removed;
    std::vector<std::string TerminalCaps::*> gone;
  } cases[] = {
      {"rmcup", {&TerminalCaps::fullScreenOn}},
      {"cnorm", {&TerminalCaps::cursorHidden}},
      {"rmacs", {&TerminalCaps::lineDrawingOn}},
      {"smam", {&TerminalCaps::wrapOff}},
      {"sgr0",
       {&TerminalCaps::bold, &TerminalCaps::blink, &TerminalCaps::reverse,
        &TerminalCaps::foreground, &TerminalCaps::background}},
  };
  for (const auto& c : cases) {
    TerminfoEntry entry = xterm;
    entry.strings.erase(c.removed);
    const TerminalCaps caps = terminalCaps(entry);
    for (const Mode& mode : modes) {
      const bool gone = std::find(c.gone.begin(), c.gone.end(), mode.on) != c.gone.end();
      EXPECT_EQ((caps.*mode.on).empty(), gone) << "without " << c.removed << ": " << mode.name;
    }
  }
}

TEST(DescriptionModes, ALineDrawingSetOfEightBitBytesIsNotUsedInUtf8) {
  TerminfoEntry entry = *builtInTerminfo("xterm-256color");
  EXPECT_TRUE(terminalCaps(entry).lineDrawingInUtf8);
  entry.strings["acsc"] = "q\xC4x\xB3l\xDA";  // the PC's own box lines, as cygwin's
  EXPECT_FALSE(terminalCaps(entry).lineDrawingInUtf8);
}

// Each built-in description: every mode it turns on it can turn off, and
// a screen of all 256 glyphs in a spread of colours goes out in UTF-8 alone.
TEST(DescriptionModes, EveryBuiltInTypeEndsWhatItStartsAndWritesUtf8) {
  for (int cell = 0; cell < visibleCells; ++cell)
    videoCells.put(cell, static_cast<std::uint8_t>(cell),
                   static_cast<TextAttr>(cell * 7 + cell / 256));
  for (std::size_t at = 0; at < builtInTerminfoCount; ++at) {
    const std::string type = builtInTerminfos[at].type;
    const std::optional<TerminfoEntry> entry = builtInTerminfo(type);
    ASSERT_TRUE(entry) << type;
    const TerminalCaps caps = terminalCaps(*entry);
    for (const Mode& mode : modes)
      EXPECT_TRUE((caps.*mode.on).empty() || !(caps.*mode.off).empty())
          << type << ": " << mode.name;
    ScreenFlush flush(caps, unicodeGlyphs(caps.lineDrawingInUtf8),
                      colourDepthOf(caps.colours, caps.pairs));
    flush.resize(80, 25);
    const std::string frame = flush.frame(videoCells, consoleState());
    EXPECT_FALSE(frame.empty()) << type;
    EXPECT_TRUE(onlyUtf8(frame)) << type;
  }
  consoleReset();
}

}  // namespace

// The cell buffer on a real terminal: glyphs, colours, the cursor, scrolling
// and changes of the terminal's size.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/cp437.h"
#include "probe_session.h"

namespace {

// PC colour order (blue first) to the terminal's (red first).
constexpr int terminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int screenCells = 80 * 25;

// What the probe's glyph screen holds in cell n.
std::uint8_t probeChar(int cell) { return static_cast<std::uint8_t>(cell); }
std::uint8_t probeAttr(int cell) { return static_cast<std::uint8_t>(cell * 13 + cell / 256); }

struct Expected {
  char32_t ch;
  int fg, bg;
  bool bold, blink;
};

Expected expectedCell(int cell, bool eightColours) {
  const std::uint8_t ch = probeChar(cell), attr = probeAttr(cell);
  const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  Expected expected{};
  // Text in its own background colour shows nothing but the background.
  expected.ch = fg == bg || ch == 0x00 || ch == 0xFF ? U' ' : cp437ToUnicode[ch];
  expected.bg = terminalColour[bg];
  expected.blink = attr & 0x80;
  if (eightColours) {
    expected.fg = terminalColour[fg & 7];
    expected.bold = fg & 8;
    // 64 pairs hold all but light grey on light grey, which shows black text.
    if ((fg & 7) == 7 && bg == 7) expected.fg = 0;
  } else {
    expected.fg = terminalColour[fg & 7] + (fg & 8);
  }
  return expected;
}

void expectGlyphScreen(const char* term, bool eightColours) {
  PtySession session;
  PtySession::Options options;
  options.env["TERM"] = term;
  startProbe(session, "glyphs", options);
  const std::function<bool()> lastCellShown = [&] {
    return session.cell(80, 25).ch == expectedCell(screenCells - 1, eightColours).ch &&
           session.cell(80, 25).bg.isIndex(expectedCell(screenCells - 1, eightColours).bg);
  };
  ASSERT_TRUE(session.waitUntil(lastCellShown)) << session.screenText();
  int wrong = 0;
  for (int cell = 0; cell < screenCells && wrong < 10; ++cell) {
    const int column = cell % 80 + 1, row = cell / 80 + 1;
    const Expected expected = expectedCell(cell, eightColours);
    const PtyCell shown = session.cell(column, row);
    const bool right = shown.ch == expected.ch && shown.fg.isIndex(expected.fg) &&
                       shown.bg.isIndex(expected.bg) && shown.bold == expected.bold &&
                       shown.blink == expected.blink && !shown.reverse;
    if (!right) {
      ++wrong;
      ADD_FAILURE() << term << " cell " << cell << " byte " << int(probeChar(cell)) << " attr "
                    << int(probeAttr(cell)) << ": shows U+" << std::hex << int(shown.ch) << " fg "
                    << std::dec << shown.fg.index << " bg " << shown.bg.index << " bold "
                    << shown.bold << " blink " << shown.blink;
    }
  }
  quitProbe(session);
}

TEST(TerminalScreen, AllBytesInTheirGlyphsAndColours) {
  expectGlyphScreen("xterm-256color", false);
}

TEST(TerminalScreen, EightColourTerminalShowsBrightAsBold) { expectGlyphScreen("xterm", true); }

// Terminals that erase in their own colours (screen, tmux) and those with
// other colour sequences show the same.
TEST(TerminalScreen, EveryBuiltInFamilyShowsTheSameScreen) {
  for (const auto& [term, eightColours] : {std::pair{"screen-256color", false},
                                           {"tmux", true},
                                           {"linux", true},
                                           {"rxvt-unicode-256color", false}}) {
    SCOPED_TRACE(term);
    expectGlyphScreen(term, eightColours);
  }
}

// In a locale that is not UTF-8 the box lines come out in the terminal's
// line-drawing set and other characters as ASCII look-alikes.
TEST(TerminalScreen, ReadableInALocaleWithoutUtf8) {
  PtySession session;
  PtySession::Options options;
  options.env["LC_ALL"] = "C";
  startProbe(session, "glyphs", options);
  // Cells 196 (byte 0xC4, light grey on blue) and 130 (0x82, on magenta).
  const auto at = [&](int cell) { return session.cell(cell % 80 + 1, cell / 80 + 1).ch; };
  // The last cell's background tells that the whole screen has arrived.
  ASSERT_TRUE(session.waitUntil([&] {
    return at(196) == U'─' && at(130) == U'e' &&
           session.cell(80, 25).bg.isIndex(expectedCell(screenCells - 1, false).bg);
  })) << session.screenText();
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      const char32_t ch = session.cell(column, row).ch;
      // The emulator shows the line-drawing set's less and greater than or
      // equal as their slanted forms.
      EXPECT_TRUE(ch < 0x7F || (ch >= 0x2500 && ch < 0x2600) || ch == U'·' || ch == U'°' ||
                  ch == U'±' || ch == U'≤' || ch == U'≥' || ch == U'⩽' || ch == U'⩾' ||
                  ch == U'π' || ch == U'£' || ch == U'◆' || ch == U'≠' || ch == U'←' ||
                  ch == U'→' || ch == U'↑' || ch == U'↓' || ch == U'▒' || ch == U'█' || ch == U'░')
          << column << "," << row << " U+" << std::hex << int(ch);
    }
  quitProbe(session);
}

TEST(TerminalScreen, NoControlByteReachesTheTerminal) {
  PtySession session;
  startProbe(session, "glyphs");
  ASSERT_TRUE(session.waitUntil([&] { return session.cell(28, 1).ch == U'←'; }));
  // Only Esc sequences, CR, LF and BS of the device's own; none of the
  // buffer's control bytes (0x01-0x1A, 0x1C-0x1F, 0x7F) goes out raw.
  for (unsigned char byte : session.written()) {
    const bool own = byte == 0x1B || byte == '\r' || byte == '\n' || byte == '\b';
    EXPECT_FALSE((byte < 0x20 && !own) || byte == 0x7F) << "byte " << int(byte);
  }
  quitProbe(session);
}

TEST(TerminalScreen, CursorFollowsTheConsoleCursorAndShape) {
  PtySession session;
  ASSERT_TRUE(startReadyProbe(session));
  EXPECT_FALSE(session.cursor().visible);
  session.send("c");
  ASSERT_TRUE(waitForStatus(session, "cursor shown"));
  EXPECT_TRUE(session.waitUntil([&] {
    const PtyCursor cursor = session.cursor();
    return cursor.visible && cursor.column == 10 && cursor.row == 5;
  }));
  session.send("h");
  ASSERT_TRUE(waitForStatus(session, "cursor hidden"));
  EXPECT_TRUE(session.waitUntil([&] { return !session.cursor().visible; }));
  quitProbe(session);
}

// A move of the document rows by one line goes out as a terminal scroll and
// one new row, not as a repaint of every row.
TEST(TerminalScreen, OneLineMoveScrollsTheTerminal) {
  PtySession session;
  ASSERT_TRUE(startReadyProbe(session));
  session.send("s");
  ASSERT_TRUE(session.waitForText("line 22"));
  const std::size_t before = session.written().size();
  session.send("k");
  ASSERT_TRUE(waitForStatus(session, "scrolled"));
  ASSERT_TRUE(session.waitUntil([&] { return session.rowText(25) == "line 23"; }));
  for (int row = 4; row <= 25; ++row)
    EXPECT_EQ(session.rowText(row), "line " + std::to_string(row - 2)) << "row " << row;
  // Deleting the top line of the rows that reach the bottom scrolls them as
  // well as a scroll region would; either way no old row goes out again.
  const std::string output = session.written().substr(before);
  const bool scrolled =
      output.find("\x1b[4;25r") != std::string::npos || output.find("\x1b[M") != std::string::npos;
  EXPECT_TRUE(scrolled) << output;
  const std::size_t newRow = output.find("line 23");
  EXPECT_NE(newRow, std::string::npos);
  EXPECT_EQ(output.find("line "), newRow) << "old rows repainted: " << output;
  EXPECT_EQ(output.rfind("line "), newRow) << "old rows repainted: " << output;
  quitProbe(session);
}

TEST(TerminalScreen, StandsCentredInALargerTerminal) {
  PtySession session;
  PtySession::Options options;
  options.columns = 100;
  options.rows = 31;
  startProbe(session, "keys", options);
  const std::string margin(10, ' ');
  EXPECT_TRUE(session.waitUntil([&] {
    return session.rowText(4) == margin + "probe: keys" && session.rowText(5) == margin + "ready";
  })) << session.screenText();
  // The blank around the screen is black, never the terminal's default.
  for (const auto& [column, row] : {std::pair{1, 1}, {100, 31}, {5, 10}, {95, 10}, {50, 30}})
    EXPECT_TRUE(session.cell(column, row).bg.isIndex(0)) << column << "," << row;
  quitProbe(session);
}

TEST(TerminalScreen, SmallTerminalShowsANoticeUntilItIsLargeEnough) {
  PtySession session;
  ASSERT_TRUE(startReadyProbe(session));
  session.send("a");
  ASSERT_TRUE(waitForLog(session, "61 "));
  session.resize(60, 20);
  ASSERT_TRUE(session.waitForText("Please make the terminal at least 80x24 (it is 60x20)"))
      << session.screenText();
  EXPECT_EQ(session.screenText().find("probe"), std::string::npos);
  session.send("b");  // typed while the notice stands: kept
  session.resize(90, 26);
  ASSERT_TRUE(session.waitUntil([&] { return session.rowText(3) == "     61 62"; }))
      << session.screenText();
  EXPECT_EQ(session.screenText().find("at least"), std::string::npos);
  EXPECT_EQ(session.rowText(1), "     probe: keys");
  EXPECT_EQ(session.rowText(2), "     bell rung");
  session.resize(80, 25);
  ASSERT_TRUE(session.waitUntil([&] {
    return session.rowText(1) == "probe: keys" && session.rowText(3) == "61 62";
  })) << session.screenText();
  for (int row = 4; row <= 25; ++row) EXPECT_EQ(session.rowText(row), "") << "row " << row;
  quitProbe(session);
}

}  // namespace

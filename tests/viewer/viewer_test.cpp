#include <gtest/gtest.h>

#include <cstring>

#include "common/document.h"
#include "console/scripted/scripted_printer.h"
#include "viewer/status_texts.h"
#include "viewer_fixture.h"

namespace {

using ViewerPage = ViewerTest;

TEST_F(ViewerPage, FirstPageAndStatusBarCellByCell) {
  useDocument(numberedLines(758));
  view();

  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(charAt(column, 1), 223) << column;
    EXPECT_EQ(attrAt(column, 1), 0x7F) << column;
    EXPECT_EQ(charAt(column, 3), 220) << column;
    EXPECT_EQ(attrAt(column, 3), 0x78) << column;
  }
  // The status row piece by piece, each in its colour.
  const struct {
    const char* text;
    TextAttr attr;
  } pieces[] = {
      {" Quit ", statusBlack},          {"ESC", statusRed},
      {"\xB3Search ", statusBlack},     {"F1", statusRed},
      {"\xB3Print ", statusBlack},      {"F2", statusRed},
      {"\xB3 Scroll ", statusBlack},    {"[Mouse \x18 \x19 PgUp-PgDn Home-End]", statusRed},
      {" \xB3% Read   3 ", statusBlack}};
  int column = 1;
  for (const auto& piece : pieces)
    for (const char* c = piece.text; *c != '\0'; ++c, ++column) {
      EXPECT_EQ(charAt(column, 2), static_cast<std::uint8_t>(*c)) << column;
      EXPECT_EQ(attrAt(column, 2), piece.attr) << column;
    }
  EXPECT_EQ(column, 81);
  for (int line : {10, 20, 29, 69}) EXPECT_EQ(charAt(line, 2), 179) << line;

  expectPage(0);
  EXPECT_EQ(consoleState().attr, 0x70);  // the figure's own attribute, set by the viewer
}

TEST_F(ViewerPage, StatusTextsFillTheRowExactly) {
  EXPECT_EQ(std::strlen(viewerStatusText), 110u);
  EXPECT_EQ(std::strlen(searchStatusText), 95u);
  for (const char* text : {viewerStatusText, searchStatusText}) {
    startFresh();
    writeColourCoded(statusWindow, text, 1, 1);
    EXPECT_EQ(attrAt(80, 2) & 0xF0, 0x70) << "column 80 written";
    EXPECT_EQ(attrAt(1, 3), 0x07) << "nothing beyond column 80";
  }
}

TEST_F(ViewerPage, PercentageFigureForEveryLength) {
  const struct {
    int lines;
    std::string keys;
    const char* figure;
  } cases[] = {
      {758, "", "  3"},                     // 21 * 100 / 757 = 2.77...
      {758, kEnd, "100"},                   // the last page
      {758, kPgDn, "  6"},                  // 43 * 100 / 757 = 5.68...
      {23, "", " 95"},                      // 21 * 100 / 22 = 95.45...
      {22, "", "100"},                      // one full page
      {21, "", "100"},     {1, "", "100"},  // lastLine 0: no distance to go
      {0, "", "100"},                       // (0 + 0 - 1) * 100 / -1
  };
  for (const auto& c : cases) {
    startFresh();
    useDocument(numberedLines(c.lines));
    device.type(c.keys);
    view();
    EXPECT_EQ(rowText(2, 69, 80), std::string("\xB3% Read ") + c.figure + " ")
        << c.lines << " lines";
    for (int column = 77; column <= 79; ++column) EXPECT_EQ(attrAt(column, 2), statusBlack);
  }
}

// Rows 4 to 25 of `cells`: the first `lines` lines in the page's colours
// (the word "line" of each a hit when `hits`), blank in the page's colours
// below them.
void expectShortPage(const VideoCells& cells, int lines, bool hits) {
  for (int row = 4; row <= 25; ++row) {
    std::string text = row - 4 < lines ? "line " + std::to_string(row - 4) : "";
    text.resize(80, ' ');
    ASSERT_EQ(rowTextOf(cells, row), text) << "row " << row;
    for (int column = 1; column <= 80; ++column) {
      const bool hit = hits && row - 4 < lines && column <= 4;
      ASSERT_EQ(attrOf(cells, column, row), hit ? hitAttr : pageAttr) << column << "," << row;
    }
  }
}

// Nothing of the start screen stays below a short document: not when the
// viewer starts, not on the search's hit page, not after the search, not
// after printing.
TEST_F(ViewerPage, ShortDocumentShowsBlankRowsBelowIt) {
  for (const int lines : {1, 3, 21}) {
    SCOPED_TRACE(std::to_string(lines) + " lines");
    startFresh();
    ScriptedPrinter printer;
    printerAttach(printer);
    for (int cell = 0; cell < 80 * 25; ++cell) videoCells.put(cell, 0xB1, 0x5C);
    useDocument(numberedLines(lines));
    const std::size_t atStart = device.type(kF1 + "line" + kEnter);
    // The only page holds the last line, so the walk shows it twice.
    const std::size_t hitPage = device.type(kEnter) + 1;
    device.type("  ");
    const std::size_t afterSearch = device.type(kF2);
    EXPECT_THROW(runScripted(device, [] { runViewer(); }), ScriptExhausted);
    ASSERT_EQ(printer.jobs.size(), 1u);
    expectShortPage(device.reads[atStart].cells, lines, false);
    expectShortPage(device.reads[hitPage].cells, lines, true);
    expectShortPage(device.reads[afterSearch].cells, lines, false);
    expectShortPage(videoCells, lines, false);
  }
}

TEST_F(ViewerPage, LongestLineFillsItsRowWithoutFill) {
  const std::string longest(80, 'w');
  useDocument({longest, "short"});
  view();
  EXPECT_EQ(rowText(4), longest);
  EXPECT_EQ(rowText(5), "short" + std::string(75, ' '));
}

// Each case starts the viewer, takes it somewhere with `before` and presses
// `key`: a move shows the page at `top`; for a refused key a cell of the
// page is marked first, and the mark must survive.
TEST_F(ViewerPage, MovementKeys) {
  const struct {
    const char* name;
    int lines;
    std::string before, key;
    int top;  // -1: refused, topLine stays
  } cases[] = {
      {"Up on the first page", 758, "", kUp, -1},
      {"PgUp on the first page", 758, "", kPgUp, -1},
      {"Home on the first page", 758, "", kHome, -1},
      {"Down on the first page", 758, "", kDown, 1},
      {"PgDn on the first page", 758, "", kPgDn, 22},
      {"End on the first page", 758, "", kEnd, 736},
      {"Up in the middle", 758, kPgDn + kPgDn, kUp, 43},
      {"Down in the middle", 758, kPgDn + kPgDn, kDown, 45},
      {"PgUp in the middle", 758, kPgDn + kPgDn, kPgUp, 22},
      {"PgDn in the middle", 758, kPgDn + kPgDn, kPgDn, 66},
      {"Home in the middle", 758, kPgDn + kPgDn, kHome, 0},
      {"PgUp from line 22", 758, kPgDn, kPgUp, 0},
      {"PgUp from line 23", 758, kPgDn + kDown, kPgUp, 1},
      {"PgUp from line 5", 758, kDown + kDown + kDown + kDown + kDown, kPgUp, 0},
      {"Down on the last page", 758, kEnd, kDown, -1},
      {"PgDn on the last page", 758, kEnd, kPgDn, -1},
      {"End on the last page", 758, kEnd, kEnd, -1},
      {"Up on the last page", 758, kEnd, kUp, 735},
      {"PgUp on the last page", 758, kEnd, kPgUp, 714},
      {"Home on the last page", 758, kEnd, kHome, 0},
      {"PgDn from lastLine - 43", 758, kEnd + kPgUp, kPgDn, 736},
      {"PgDn from lastLine - 44", 758, kEnd + kPgUp + kUp, kPgDn, 735},
      {"End one line before the end", 758, kEnd + kUp, kEnd, 736},
      {"PgDn with one line to come", 23, "", kPgDn, 1},
      {"Down on a one-page document", 22, "", kDown, -1},
      {"PgDn on a one-page document", 22, "", kPgDn, -1},
      {"End on a one-page document", 22, "", kEnd, -1},
      {"an Alt-typed 181 is PgDn", 758, "", "\xB5", 22},
      {"a key the viewer does not know", 758, kPgDn, "x", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startFresh();
    useDocument(numberedLines(c.lines));
    device.type(c.before);
    const std::size_t keyRead = device.type(c.key);
    std::int16_t topBefore = -1;
    device.beforeRead = [&](std::size_t read) {
      if (read != keyRead) return;
      topBefore = topLine;
      if (c.top < 0) videoCells.put((12 - 1) * 80 + 40 - 1, '#', 0x4F);
    };
    view();
    ASSERT_NE(topBefore, -1) << "the key was never read";
    if (c.top < 0) {
      EXPECT_EQ(topLine, topBefore);
      EXPECT_EQ(charAt(40, 12), '#');
      EXPECT_EQ(attrAt(40, 12), 0x4F);
    } else {
      EXPECT_EQ(topLine, c.top);
      expectPage(c.top, visibleRows);
    }
  }
}

// A line step is one move of the 21 rows that stay and one new row, and
// leaves the page exactly as a full redraw would.
TEST_F(ViewerPage, LineStepsMoveOneBlockAndMatchAFullRedraw) {
  const struct {
    std::string before, key;
    MovedRect move;
  } cases[] = {{kPgDn, kDown, {1, 5, 80, 25, 1, 4}}, {kPgDn, kUp, {1, 4, 80, 24, 1, 5}}};
  for (const auto& c : cases) {
    startFresh();
    useDocument(numberedLines(758));
    device.type(c.before + c.key);
    view();
    ASSERT_EQ(device.moves.size(), 1u);
    const MovedRect& move = device.moves[0];
    EXPECT_EQ(move.left, c.move.left);
    EXPECT_EQ(move.top, c.move.top);
    EXPECT_EQ(move.right, c.move.right);
    EXPECT_EQ(move.bottom, c.move.bottom);
    EXPECT_EQ(move.destLeft, c.move.destLeft);
    EXPECT_EQ(move.destTop, c.move.destTop);
    const VideoCells scrolled = videoCells;
    drawPage(topLine);
    EXPECT_EQ(0, std::memcmp(scrolled.bytes, videoCells.bytes, sizeof scrolled.bytes));
  }
}

// The figure is written before every key read, also for a key that moved nothing.
TEST_F(ViewerPage, PercentageRewrittenBeforeEveryKey) {
  useDocument(numberedLines(758));
  const std::size_t refused = device.type(kUp);
  device.beforeRead = [&](std::size_t read) {
    if (read == refused) videoCells.put((2 - 1) * 80 + 79 - 1, '?', 0x07);
  };
  view();
  EXPECT_EQ(rowText(2, 77, 79), "  3");
  EXPECT_EQ(attrAt(79, 2), statusBlack);
}

// Printing puts back what its panel covered; the viewer redraws nothing after it.
TEST_F(ViewerPage, PrintingRedrawsNothing) {
  ScriptedPrinter printer;
  printerAttach(printer);
  useDocument(numberedLines(30));
  const std::size_t print = device.type(kF2);
  device.beforeRead = [&](std::size_t read) {
    if (read != print) return;
    videoCells.put((2 - 1) * 80 + 40 - 1, '#', 0x4F);   // the status text
    videoCells.put((12 - 1) * 80 + 40 - 1, '#', 0x4F);  // the page, under the print panel
  };
  // Keys typed while the document prints are the printer's to drop, so the
  // run ends where the viewer asks for its next key.
  EXPECT_THROW(runScripted(device, [] { runViewer(); }), ScriptExhausted);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_NE(printer.jobs[0].find("line 29"), std::string::npos);
  EXPECT_EQ(charAt(40, 2), '#');
  EXPECT_EQ(charAt(40, 12), '#');
  EXPECT_EQ(attrAt(40, 12), 0x4F);
}

}  // namespace

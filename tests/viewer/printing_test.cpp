/*
 * Runs printDocument and printerReady against a scripted console and printer, and checks the bytes
 * of the job and what the user sees meanwhile. The fixture attaches both, loads three lines,
 * paints the screen and keeps a copy of it. What stood on the screen midway comes from the
 * console's records: keyTests for the print panel, delays for the box of a printer not ready.
 * After the call, the live videoCells are compared with the copy to show that everything drawn was
 * taken away again.
 */
#include "viewer/printing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/scripted/scripted_printer.h"
#include "support/scripted_run.h"
#include "support/watching_console.h"

namespace {

const std::vector<std::string> threeLines = {"alpha", "beta", "gamma"};

// Every visible cell different from its neighbours, so that a cell put back
// wrongly shows.
void paintScreen() {
  // Characters run from 33 to 122 and attributes from 0 to 250. Cell 90 has the character of cell
  // 0 but attribute 90, and a pair comes back only after 22590 cells. The panel's edge bytes 0xDF
  // and 0xDC lie outside the character range, so painted cells cannot pass for an edge.
  for (int cell = 0; cell < visibleCells; ++cell)
    videoCells.put(cell, static_cast<std::uint8_t>(33 + cell % 90),
                   static_cast<TextAttr>(cell % 251));
}

bool sameScreen(const VideoCells& a, const VideoCells& b) {
  // Two bytes a cell, character and attribute; cells beyond the visible ones are not compared.
  return std::equal(a.bytes, a.bytes + visibleCells * 2, b.bytes);
}

class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freshProgram(console);
    printerAttach(printer);
    useDocument(threeLines);
    paintScreen();
    // A copy by value, taken after painting; every later comparison rests on it.
    before = videoCells;
  }

  // The notice of a printer not ready, as it stood while it waited.
  void expectNotReadyBox() {
    ASSERT_EQ(console.delays.size(), 1u);
    const ScreenSight& box = console.delays[0];
    EXPECT_EQ(box.milliseconds, 1500u);
    EXPECT_EQ(box.text(12, 29, 50), "  Printer not ready!  ");
    for (int column = 29; column <= 50; ++column) EXPECT_EQ(box.attr(column, 12), 0x70);
    EXPECT_EQ(console.bells, 1);
    EXPECT_TRUE(sameScreen(videoCells, before));
  }

  WatchingConsole console;
  ScriptedPrinter printer;
  VideoCells before;
};

struct StreamCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<int> keys;  // bytes as the console delivers them
  std::string expected;
  bool keysLeft;  // keys after an abort stay for the viewer
};

TEST_F(PrintingTest, SendsTheDocumentAsOneJobOfExactBytes) {
  // Holds 253 bytes: 1 to 255 without the two line-end bytes. Being longer than a screen row, it
  // also shows that lines are not cut to 80 columns.
  const std::string allBytes = [] {
    std::string line;
    for (int byte = 1; byte < 256; ++byte)
      if (byte != '\n' && byte != '\r') line += static_cast<char>(byte);
    return line;
  }();
  // A job is a carriage return, each line followed by \n\r, and a form feed, which an aborted job
  // gets too. One key byte is taken after each line: with {'q', 24} the q goes after alpha and the
  // 24 after beta, so gamma is not sent. An extended key is taken as two separate bytes, which is
  // why {0, 24} stops at the same place.
  const std::vector<StreamCase> cases = {
      {"whole document", threeLines, {}, "\ralpha\n\rbeta\n\rgamma\n\r\f", false},
      {"empty lines", {"", "a", "", ""}, {}, "\r\n\ra\n\r\n\r\n\r\f", false},
      {"code page bytes unchanged", {allBytes}, {}, "\r" + allBytes + "\n\r\f", false},
      {"ctrl-x before printing", threeLines, {24}, "\ralpha\n\r\f", false},
      {"ctrl-x after another key", threeLines, {'q', 24}, "\ralpha\n\rbeta\n\r\f", false},
      {"keys after the abort stay", threeLines, {24, 'z'}, "\ralpha\n\r\f", true},
      {"extended key, no abort", threeLines, {0, 72}, "\ralpha\n\rbeta\n\rgamma\n\r\f", false},
      {"scan code 24 aborts", threeLines, {0, 24}, "\ralpha\n\rbeta\n\r\f", false},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    WatchingConsole keys;
    freshProgram(keys);
    ScriptedPrinter sink;
    printerAttach(sink);
    useDocument(c.lines);
    for (int key : c.keys) keys.key(key);

    printDocument();

    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_EQ(sink.jobs[0], c.expected);
    EXPECT_EQ(keys.scriptDone(), !c.keysLeft);
    EXPECT_EQ(keys.bells, 0);
    EXPECT_TRUE(keys.delays.empty());
  }
}

TEST_F(PrintingTest, EachLineHasGoneOutBeforeItsKeyTest) {
  std::vector<std::string> sent;
  // Copies the unfinished job at every key test. The last copy holds all three lines but no form
  // feed, so that goes out after the final test.
  console.atKeyTest = [&] { sent.push_back(printer.pending); };
  printDocument();
  EXPECT_EQ(sent, (std::vector<std::string>{"\ralpha\n\r", "\ralpha\n\rbeta\n\r",
                                            "\ralpha\n\rbeta\n\rgamma\n\r"}));
}

TEST_F(PrintingTest, ShowsThePanelWhilePrintingAndPutsTheScreenBack) {
  printDocument();
  ASSERT_FALSE(console.keyTests.empty());
  const ScreenSight& panel = console.keyTests[0];
  EXPECT_EQ(panel.text(12, 21, 59), "  Now Printing... Press [^X] to Abort  ");
  for (int column = 21; column <= 59; ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(panel.text(11, column, column), "\xDF");
    EXPECT_EQ(panel.attr(column, 11), 0x7F);
    EXPECT_EQ(panel.attr(column, 12), 0x70);
    EXPECT_EQ(panel.text(13, column, column), "\xDC");
    EXPECT_EQ(panel.attr(column, 13), 0x78);
  }
  // The border columns beside the panel are not drawn on.
  EXPECT_TRUE(sameScreen(videoCells, before));
  // videoCells equals the painted screen again by now, so rowText gives the original cells to hold
  // against the panel's.
  EXPECT_EQ(panel.text(12, 20, 20), rowText(12, 20, 20));
  EXPECT_EQ(panel.text(12, 60, 60), rowText(12, 60, 60));
  EXPECT_EQ(console.bells, 0);
}

TEST_F(PrintingTest, PrintingTwiceRepeatsTheWholeJob) {
  printDocument();
  printDocument();
  ASSERT_EQ(printer.jobs.size(), 2u);
  EXPECT_EQ(printer.jobs[0], "\ralpha\n\rbeta\n\rgamma\n\r\f");
  EXPECT_EQ(printer.jobs[1], printer.jobs[0]);
}

struct ReadinessCase {
  std::uint8_t status;
  std::uint8_t afterInit;
  std::int16_t ready;
  bool initialised;
};

// Three error bits before initialising, the I/O error bit after; a busy or
// deselected printer is ready.
TEST_F(PrintingTest, ReadinessLooksOnlyAtTheErrorBits) {
  // The bits 0x01, 0x08 and 0x20 count before initialising: 0x29 has all three and fails without
  // an initialisation, while 0xD6 has none and passes. Afterwards only 0x08 counts, so 0x20 is
  // ready and 0xFF is not.
  const std::vector<ReadinessCase> cases = {
      {0x90, 0x90, 1, true},  {0x00, 0x00, 1, true},  {0xD6, 0xD6, 1, true},
      {0x01, 0x90, 0, false}, {0x08, 0x90, 0, false}, {0x20, 0x90, 0, false},
      {0x29, 0x90, 0, false}, {0x90, 0x08, 0, true},  {0x90, 0x01, 1, true},
      {0x90, 0x20, 1, true},  {0x90, 0xFF, 0, true},
  };
  for (const ReadinessCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << "status " << int{c.status} << " after " << int{c.afterInit});
    ScriptedPrinter port;
    port.status = c.status;
    port.statusAfterInit = c.afterInit;
    printerAttach(port);
    EXPECT_EQ(printerReady(), c.ready);
    EXPECT_EQ(port.statusReads, 1);
    EXPECT_EQ(port.initialisations, c.initialised ? 1 : 0);
  }
}

TEST_F(PrintingTest, PrinterNotReadyShowsTheBoxAndSendsNothing) {
  printer.status = printerTimeOut;
  printDocument();
  expectNotReadyBox();
  EXPECT_TRUE(printer.pending.empty());
  EXPECT_TRUE(printer.jobs.empty());
  EXPECT_EQ(printer.refusedJobs, 0);
  // The print panel never opened: no key was tested, its edge never drawn.
  EXPECT_TRUE(console.keyTests.empty());
  // Columns 21 to 28 belong to the panel but not to the narrower box, so a panel left open would
  // show its edge here.
  EXPECT_EQ(console.delays[0].text(11, 21, 28), rowText(11, 21, 28));
}

TEST_F(PrintingTest, RefusedJobIsReportedAfterThePanelHasClosed) {
  printer.takesJobs = false;
  printDocument();
  EXPECT_EQ(printer.refusedJobs, 1);
  // One key test per line: the refusal does not cut printing short, and shows only once the whole
  // document has been sent.
  EXPECT_EQ(console.keyTests.size(), threeLines.size());
  expectNotReadyBox();
  // Beside the box the screen is as before: the panel is gone.
  const ScreenSight& box = console.delays[0];
  EXPECT_EQ(box.text(12, 21, 27), rowText(12, 21, 27));
  EXPECT_EQ(box.text(12, 52, 59), rowText(12, 52, 59));
}

}  // namespace

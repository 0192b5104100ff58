// F2 in the reader on a real terminal: the print panel over the page while
// the job goes out, and the page exactly as before once it has gone. The
// spooler here is a stand-in whose lp holds the job until the test has seen
// the panel.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pty_session.h"
#include "screen_cells.h"
#include "stand_in_spooler.h"

namespace {

namespace fs = std::filesystem;

std::string cellText(const PtySession& session, int row, int from, int to) {
  std::string text;
  for (int column = from; column <= to; ++column) text += utf8Of(session.cell(column, row).ch);
  return text;
}

// The reader in its viewer with the stand-in spooler on the PATH, F2
// pressed and the panel up while lp holds the job.
void printHeld(PtySession& session, const StandInSpooler& spooler, Shown* page) {
  PtySession::Options options;
  options.env["PATH"] = spooler.path();
  session.start({DOXVIEW_PROGRAM}, options);
  ASSERT_TRUE(session.waitUntil([&] { return session.cell(28, 18).bg.isIndex(4); }))
      << session.screenText();
  session.send("\r");  // the viewer
  ASSERT_TRUE(session.waitForText("Print")) << session.screenText();
  *page = settled(session);

  session.send("\x1bOQ");  // F2
  ASSERT_TRUE(session.waitForText("Now Printing... Press [^X] to Abort")) << session.screenText();
}

TEST(PrintPanel, StandsOverThePageWhilePrintingAndLeavesItAsItWas) {
  const StandInSpooler spooler;
  PtySession session;
  Shown page;
  printHeld(session, spooler, &page);
  settled(session);  // the job is held, so the panel stays until the gate opens
  EXPECT_EQ(cellText(session, 12, 21, 59), "  Now Printing... Press [^X] to Abort  ");
  for (int column = 21; column <= 59; ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(session.cell(column, 11).ch, U'\u2580');
    EXPECT_EQ(session.cell(column, 13).ch, U'\u2584');
    EXPECT_TRUE(session.cell(column, 12).fg.isIndex(0));
    EXPECT_TRUE(session.cell(column, 12).bg.isIndex(7));
  }

  spooler.openGate();
  EXPECT_TRUE(session.waitUntil([&] { return Shown(session) == page; })) << session.screenText();
  EXPECT_EQ(session.bells(), 0);
  const std::string bytes = spooler.job();
  EXPECT_TRUE(bytes.starts_with("\r")) << bytes.substr(0, 40);
  EXPECT_TRUE(bytes.ends_with("\n\r\f"));
}

// A request to end while lp holds the job is no terminal that takes no
// output: the end waits for lp's own deadline, so that no spooler program
// is left running behind the reader.
TEST(PrintPanel, RequestToEndWhilePrintingLeavesNoSpoolerProgramBehind) {
  const StandInSpooler standIn;
  PtySession session;
  Shown page;
  printHeld(session, standIn, &page);
  ASSERT_TRUE(session.waitUntil([&] { return fs::exists(standIn.root / "lp.pid"); }));
  pid_t lp = 0;
  std::ifstream(standIn.root / "lp.pid") >> lp;
  ASSERT_GT(lp, 0);
  session.signal(SIGTERM);
  EXPECT_EQ(session.waitExit(), 128 + SIGTERM);
  EXPECT_FALSE(session.alternateScreen());
  if (kill(lp, 0) == 0) {
    ADD_FAILURE() << "lp still runs";
    kill(lp, SIGKILL);
  }
}

}  // namespace

// Printing from the Windows reader under Wine: Wine's spooler hands a raw
// document to CUPS, here the tests' own scheduler, whose default queue
// captures the job's bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/private_spooler.h"
#include "pty_session.h"
#include "shell/embedded_document.h"

namespace {

constexpr std::chrono::milliseconds startTimeout{60000};

// What the printer receives for the whole document: the Windows reader
// carries the same document as the tests.
std::string wholeDocumentPrinted() {
  readDocumentHeader();
  std::string bytes = "\r";
  for (int i = 0; i < lineCount; ++i)
    bytes += std::string(documentLine(static_cast<std::int16_t>(i))) + "\n\r";
  return bytes + "\f";
}

TEST(WinePrinting, TheDefaultPrinterReceivesTheDocumentAsOneRawJob) {
  PrivateSpooler spooler;
  std::string whyNot;
  const PrivateSpooler::Start started = spooler.start(whyNot);
  if (started == PrivateSpooler::Start::unavailable) GTEST_SKIP() << whyNot;
  ASSERT_EQ(started, PrivateSpooler::Start::running) << whyNot;
  spooler.reset();

  PtySession session;
  session.start({WINE_PROGRAM, WINDOWS_READER});
  ASSERT_TRUE(session.waitForText("Use our own viewer", startTimeout)) << session.screenText();
  ASSERT_TRUE(session.waitUntil([&] { return (session.modes().c_iflag & ICRNL) == 0; }));
  session.send("\r");
  ASSERT_TRUE(session.waitForText("% Read")) << session.screenText();
  session.send("\x1bOQ");  // F2
  const std::vector<std::string> jobs = spooler.captured(1);
  ASSERT_EQ(jobs.size(), 1u) << session.screenText() << spooler.jobs();
  EXPECT_EQ(jobs[0], wholeDocumentPrinted());
  EXPECT_EQ(session.screenText().find("Printer not ready!"), std::string::npos);
  session.send("\x1b");
  ASSERT_TRUE(session.waitForText("Thanks for reading")) << session.screenText();
  session.send("q");
  EXPECT_EQ(session.waitExit(), 0);
}

}  // namespace

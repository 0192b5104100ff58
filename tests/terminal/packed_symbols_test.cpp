// A reader packed with --fit from a text full of the symbols code page 437
// keeps in its control bytes (bullet, arrows, face), run on a real
// terminal: ASCII.DOX and the print job hold only printable bytes, line
// ends and the final form feed, the symbols written as ASCII look-alikes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "pty_session.h"
#include "readers.h"
#include "stand_in_spooler.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const std::string firstLine = "* Up ^ and down v", secondLine = "<- back, on ->  :)";

class PackedSymbols : public testing::TestWithParam<Reader> {
 protected:
  void SetUp() override {
    std::vector<std::string> command = GetParam().command;
    fs::copy_file(command.back(), "original");
    const std::string pack = std::string("'") + PACK_TOOL + "' --fit --document '" +
                             DOXVIEW_SOURCE_DIR + "/tests/tools/fixtures/pack/symbols.txt" +
                             "' -o packed original >/dev/null 2>&1";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    command.back() = (scratch.path() / "packed").string();
    PtySession::Options options;
    options.env["PATH"] = spooler.path();
    spooler.openGate();
    session.start(command, options);
    ASSERT_TRUE(session.waitForText("Create ASCII DoX")) << session.screenText();
  }

  ScratchDirectory scratch{"symbols", ScratchDirectory::entered};
  StandInSpooler spooler;
  PtySession session;
};

TEST_P(PackedSymbols, ExportHoldsPrintableBytesOnly) {
  session.send("\x1b[B\r");
  ASSERT_TRUE(session.waitForText("[ Press any key to continue ]")) << session.screenText();
  std::ifstream in("ASCII.DOX", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            firstLine + "\r\n" + secondLine + "\r\n");
  session.send("k");
  ASSERT_TRUE(session.waitForText("Thanks for reading")) << session.screenText();
  session.send("q");
  EXPECT_EQ(session.waitExit(), 0);
}

TEST_P(PackedSymbols, PrintJobHoldsPrintableBytesOnly) {
  session.send("\r");
  ASSERT_TRUE(session.waitUntil([&] { return session.rowText(4) == firstLine; }))
      << session.screenText();
  EXPECT_EQ(session.rowText(5), secondLine);
  session.send("\x1bOQ");  // F2
  ASSERT_TRUE(session.waitUntil([&] { return spooler.job().ends_with("\f"); }));
  EXPECT_EQ(spooler.job(), "\r" + firstLine + "\n\r" + secondLine + "\n\r\f");
  session.send("\x1b");
  ASSERT_TRUE(session.waitForText("Thanks for reading")) << session.screenText();
  session.send("q");
  EXPECT_EQ(session.waitExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Readers, PackedSymbols, testing::ValuesIn(readers()), readerName);

}  // namespace

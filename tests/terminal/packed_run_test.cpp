// A reader made by doxview-pack from a finished, stripped one, run on a
// real terminal: it shows the document and the start picture put
// into it, keeps the closing picture it was not given, and exports and
// prints the new document's bytes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pty_session.h"
#include "readers.h"
#include "stand_in_spooler.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

constexpr int black = 0, yellow = 11;

std::string fixture(const std::string& name) {
  return std::string(DOXVIEW_SOURCE_DIR) + "/tests/tools/fixtures/pack/" + name;
}

// Each reader the runs start, packed: the one built here from a stripped
// copy of it, and the release files, which are stripped already.
class PackedRun : public testing::TestWithParam<Reader> {
 protected:
  void SetUp() override {
    std::vector<std::string> command = GetParam().command;
    fs::copy_file(command.back(), "original");
    const std::string strip = std::string("'") + STRIP_PROGRAM + "' original && ";
    const std::string pack = (GetParam().name == "built" ? strip : "") + "'" + PACK_TOOL +
                             "' --document '" + fixture("book.txt") + "' --chooser-picture '" +
                             fixture("chooser.ans") + "' -o packed original >/dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    command.back() = (directory / "packed").string();
    PtySession::Options options;
    options.env["PATH"] = spooler.path();
    spooler.openGate();
    session.start(command, options);
    ASSERT_TRUE(session.waitForText("Create ASCII DoX")) << session.screenText();
  }
  void TearDown() override {}

  // The closing picture the reader kept, then the end of the run.
  void leaveThroughTheClosingPicture() {
    ASSERT_TRUE(session.waitForText("Thanks for reading")) << session.screenText();
    session.send("q");
    EXPECT_EQ(session.waitExit(), 0);
  }

  ScratchDirectory scratch{"packed", ScratchDirectory::entered};
  const fs::path& directory = scratch.path();
  StandInSpooler spooler;
  PtySession session;
};

TEST_P(PackedRun, ShowsThePackedPictureAndDocumentAndPrintsIt) {
  const std::string title = "PACKED PICTURE";
  EXPECT_EQ(session.rowText(3), "          " + title);
  for (std::size_t i = 0; i < title.size(); ++i) {
    EXPECT_TRUE(session.cell(11 + static_cast<int>(i), 3).fg.isIndex(yellow));
    EXPECT_TRUE(session.cell(11 + static_cast<int>(i), 3).bg.isIndex(black));
  }
  for (int row = 7; row <= 11; ++row) EXPECT_EQ(session.rowText(row), "") << "row " << row;

  session.send("\r");
  ASSERT_TRUE(session.waitUntil([&] { return session.rowText(7) == "  indented"; }))
      << session.screenText();
  EXPECT_EQ(session.rowText(4), "A packed book");
  EXPECT_EQ(session.rowText(5), "");
  EXPECT_EQ(session.rowText(6), "Its second paragraph, after an empty line.");

  session.send("\x1bOQ");  // F2
  ASSERT_TRUE(session.waitUntil([&] { return spooler.job().ends_with("\f"); }));
  EXPECT_EQ(
      spooler.job(),
      "\rA packed book\n\r\n\rIts second paragraph, after an empty line.\n\r  indented\n\r\f");
  session.send("\x1b");
  leaveThroughTheClosingPicture();
}

TEST_P(PackedRun, ExportsThePackedDocument) {
  session.send("\x1b[B\r");
  ASSERT_TRUE(session.waitForText("[ Press any key to continue ]")) << session.screenText();
  std::ifstream in("ASCII.DOX", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "A packed book\r\n\r\nIts second paragraph, after an empty line.\r\n  indented\r\n");
  session.send("k");
  leaveThroughTheClosingPicture();
}

INSTANTIATE_TEST_SUITE_P(Readers, PackedRun, testing::ValuesIn(readers()), readerName);

}  // namespace

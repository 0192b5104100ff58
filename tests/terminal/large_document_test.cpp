// A reader packed with the largest document, 1 MiB of text in 32,767
// lines, run on a real terminal (and the Windows reader under Wine): End
// shows its last page, a search finds the one word near its end, and the
// export writes every byte of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pty_session.h"
#include "readers.h"
#include "support/generated_text.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t wordLine = 32700;  // the only line with the word, 0-based

const std::vector<std::string>& documentLines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> made = generatedLines(32767, 1048576);
    made[wordLine] = "the zanzibar sensor";
    made[wordLine].resize(made[wordLine + 1].size(), '.');
    return made;
  }();
  return lines;
}

// Each reader the runs start, packed with the document; a stripped copy of
// the one built here, as a publisher would have it.
class LargeDocument : public testing::TestWithParam<Reader> {
 protected:
  void SetUp() override {
    std::ofstream("book.txt", std::ios::binary) << joinedLines(documentLines(), "\n");
    ASSERT_EQ(fs::file_size("book.txt"), 1048576u);
    const Reader& reader = GetParam();
    std::vector<std::string> command = reader.command;
    // The packed reader keeps the original's name ending (.exe for Wine).
    const std::string original = "original" + fs::path(command.back()).extension().string();
    const std::string packed = "packed" + fs::path(command.back()).extension().string();
    fs::copy_file(command.back(), original);
#ifdef STRIP_PROGRAM
    const std::string strip = std::string("'") + STRIP_PROGRAM + "' " + original + " && ";
#else
    const std::string strip;
#endif
    const std::string pack = (reader.name == "built" ? strip : "") + "'" + PACK_TOOL +
                             "' --document book.txt -o " + packed + " " + original + " >/dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    command.back() = (scratch.path() / packed).string();
    session.start(command);
    ASSERT_TRUE(session.waitForText("Create ASCII DoX", reader.startTimeout))
        << session.screenText();
    if (reader.modesTakenLate) {
      ASSERT_TRUE(session.waitUntil([&] { return (session.modes().c_iflag & ICRNL) == 0; }));
    }
  }

  // Rows 4 to 25 show the lines from `top` on.
  bool showsPageAt(std::size_t top) const {
    for (int row = 4; row <= 25; ++row)
      if (session.rowText(row) != documentLines()[top + row - 4]) return false;
    return true;
  }

  void leave() {
    ASSERT_TRUE(session.waitForText("Thanks for reading")) << session.screenText();
    session.send("q");
    EXPECT_EQ(session.waitExit(), 0);
  }

  ScratchDirectory scratch{"large", ScratchDirectory::entered};
  PtySession session;
};

TEST_P(LargeDocument, EndAndASearchNearTheEnd) {
  session.send("\r");
  ASSERT_TRUE(session.waitUntil([&] { return showsPageAt(0); })) << session.screenText();
  session.send("\x1b[F");  // End
  ASSERT_TRUE(session.waitUntil([&] { return showsPageAt(32767 - 22); })) << session.screenText();
  EXPECT_TRUE(session.rowText(2).ends_with("% Read 100"));

  session.send("\x1b[H");  // Home, then F1 for the word from the top
  ASSERT_TRUE(session.waitUntil([&] { return showsPageAt(0); })) << session.screenText();
  session.send("\x1bOP");
  ASSERT_TRUE(session.waitForText("Enter text string to search for:")) << session.screenText();
  session.send("zanzibar\r");
  ASSERT_TRUE(session.waitForText("Case-sensitive search?")) << session.screenText();
  session.send("\r");
  // The walk goes by pages of 22 from the top: the hit page starts on the
  // page boundary at or before the word's line.
  const std::size_t hitTop = wordLine / 22 * 22;
  ASSERT_TRUE(session.waitUntil([&] { return showsPageAt(hitTop); })) << session.screenText();
  session.send("\x1b");  // the search ends on its hit page
  ASSERT_TRUE(session.waitForText("Quit ESC")) << session.screenText();
  EXPECT_TRUE(showsPageAt(hitTop));
  session.send("\x1b");
  leave();
}

TEST_P(LargeDocument, ExportsEveryByte) {
  session.send("\x1b[B\r");
  ASSERT_TRUE(session.waitForText("[ Press any key to continue ]")) << session.screenText();
  std::ifstream in("ASCII.DOX", std::ios::binary);
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) ==
              joinedLines(documentLines(), "\r\n"));
  session.send("k");
  leave();
}

#ifndef WINE_PROGRAM
// The longest walk a search can make: every page of the largest document,
// none with a hit. A request to end that is pending as the walk begins ends
// the reader at the walk's first look, the terminal handed back, not once
// the walk is done: a walk that went on to its end would ring the bell of
// its closing notice, which goes out before any later look for news. The
// request and the key that starts the walk come together, so that on a
// busy machine neither the walk can be over before the request lands nor
// the wait for the key see the request first.
TEST_P(LargeDocument, EndRequestDuringTheLongestSearch) {
  session.send("\r");
  ASSERT_TRUE(session.waitUntil([&] { return showsPageAt(0); })) << session.screenText();
  session.send("\x1bOP");
  ASSERT_TRUE(session.waitForText("Enter text string to search for:")) << session.screenText();
  session.send("quagmire\r");
  ASSERT_TRUE(session.waitUntil([&] {
    return session.rowText(session.cursor().row).ends_with("yes  NO");
  })) << session.screenText();
  ASSERT_TRUE(session.sendWithSignal("\r", SIGTERM)) << "the reader could not be held";
  EXPECT_EQ(session.waitExit(), 128 + SIGTERM) << session.screenText();
  EXPECT_EQ(session.killedBy(), SIGTERM);
  EXPECT_FALSE(session.alternateScreen());
  EXPECT_TRUE(session.modes().c_lflag & ECHO);
  EXPECT_EQ(session.bells(), 0) << "the walk went on to its end";
}
#endif

// Built into the Wine tests too, where it runs the Windows reader.
#ifdef WINE_PROGRAM
INSTANTIATE_TEST_SUITE_P(Wine, LargeDocument, testing::ValuesIn(wineReaders()), readerName);
#else
INSTANTIATE_TEST_SUITE_P(Readers, LargeDocument, testing::ValuesIn(readers()), readerName);
#endif

}  // namespace

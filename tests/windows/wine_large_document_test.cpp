// The Windows reader packed with the largest document, 1 MiB of text in
// 32,767 lines, under Wine: End shows its last page, a search finds the one
// word near its end, and the export writes every byte of it.
#include <gtest/gtest.h>

#include <cstdlib>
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
// Wine starts slowly on a busy machine.
constexpr std::chrono::milliseconds startTimeout{60000};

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

class WineLargeDocument : public testing::Test {
 protected:
  void SetUp() override {
    std::ofstream("book.txt", std::ios::binary) << joinedLines(documentLines(), "\n");
    const std::string pack = std::string("'") + PACK_TOOL + "' --document book.txt -o packed.exe '" +
                             WINDOWS_READER + "' >/dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    session.start({WINE_PROGRAM, (scratch.path() / "packed.exe").string()});
    ASSERT_TRUE(session.waitForText("Create ASCII DoX", startTimeout)) << session.screenText();
    // Keys sent before Wine's console has the terminal's modes go through
    // the line discipline's translations.
    ASSERT_TRUE(session.waitUntil([&] { return (session.modes().c_iflag & ICRNL) == 0; }));
  }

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

  ScratchDirectory scratch{"wine-large", ScratchDirectory::entered};
  PtySession session;
};

TEST_F(WineLargeDocument, EndASearchNearTheEndAndTheExport) {
  session.send("\r");
  ASSERT_TRUE(session.waitUntil([&] { return showsPageAt(0); })) << session.screenText();
  session.send("\x1b[F");  // End
  ASSERT_TRUE(session.waitUntil([&] { return showsPageAt(32767 - 22); })) << session.screenText();
  session.send("\x1b[H");  // Home, then the word from the top
  ASSERT_TRUE(session.waitUntil([&] { return showsPageAt(0); })) << session.screenText();
  session.send("\x1bOP");
  ASSERT_TRUE(session.waitForText("Enter text string to search for:")) << session.screenText();
  session.send("zanzibar\r");
  ASSERT_TRUE(session.waitForText("Case-sensitive search?")) << session.screenText();
  session.send("\r");
  ASSERT_TRUE(session.waitUntil([&] { return showsPageAt(wordLine / 22 * 22); }))
      << session.screenText();
  session.send("\x1b");
  ASSERT_TRUE(session.waitForText("Quit ESC")) << session.screenText();
  session.send("\x1b");
  leave();
}

TEST_F(WineLargeDocument, ExportsEveryByte) {
  session.send("\x1b[B\r");
  ASSERT_TRUE(session.waitForText("[ Press any key to continue ]")) << session.screenText();
  std::ifstream in("ASCII.DOX", std::ios::binary);
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) ==
              joinedLines(documentLines(), "\r\n"));
  session.send("k");
  leave();
}

}  // namespace

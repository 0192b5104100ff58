// A reader packed from a man page as man writes it for a pager (bold and
// underline as overstrike, colours as escape sequences) with --fit, run on
// a real terminal: its first page shows the page's words, once each, and
// the text --write-text wrote before packing is what the reader exports.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/utf8.h"
#include "pty_session.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// ASCII.DOX read back as code page 437, its CR LF as LF.
std::string exportedText(const std::string& dox) {
  std::string text;
  for (std::size_t at = 0; at < dox.size(); ++at) {
    if (dox[at] == '\r' && at + 1 < dox.size() && dox[at + 1] == '\n') continue;
    if (dox[at] == '\n')
      text += '\n';
    else
      appendUtf8(text, cp437ToUnicode[static_cast<unsigned char>(dox[at])]);
  }
  return text;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

bool haveMan() {
  return std::system("command -v man >/dev/null 2>&1 && command -v groff >/dev/null 2>&1") == 0;
}

// A small page in man's own language, for man to render as it would for less.
constexpr const char* manSource =
    ".TH WIDGET 1 2026 \"widget 1.0\" \"User Commands\"\n"
    ".SH NAME\nwidget \\- turn a knob\n"
    ".SH SYNOPSIS\n.B widget\n.RI [ KNOB ]\n"
    ".SH DESCRIPTION\n.B widget\nturns\n.I KNOB\nby one notch.\n"
    ".IP \\(bu 2\nA bullet of its own.\n";

// The hand-made one: bold, underline, a bullet, colours.
const std::string handMade = std::string("N\bNA\bAM\bME\bE\n") +
                             "       \x1B[1mwidget\x1B[0m - turn a _\bk_\bn_\bo_\bb\n" + "\n" +
                             "       +\bo a bullet, \x1B[4mkept\x1B[24m\n";

class ManPageRun : public testing::TestWithParam<const char*> {
 protected:
  ScratchDirectory scratch{"man_page", ScratchDirectory::entered};
  PtySession session;
};

TEST_P(ManPageRun, FirstPageShowsTheWordsOnceAndTheExportIsTheWrittenText) {
  const std::string kind = GetParam();
  if (kind == "man") {
    if (!haveMan()) GTEST_SKIP() << "no man and groff here";
    std::ofstream("widget.1") << manSource;
    ASSERT_EQ(std::system("MANWIDTH=80 MAN_KEEP_FORMATTING=1 MANPAGER=cat PAGER=cat "
                          "man -l widget.1 > page.txt 2>/dev/null"),
              0);
    ASSERT_NE(fileText("page.txt").find('\b'), std::string::npos) << "man writes overstrike";
  } else {
    std::ofstream("page.txt", std::ios::binary) << handMade;
  }
  const std::string pack = std::string("'") + PACK_TOOL +
                           "' --fit --document page.txt --write-text shown.txt -o packed '" +
                           DOXVIEW_PROGRAM + "' >/dev/null 2>report.txt";
  ASSERT_EQ(std::system(pack.c_str()), 0) << fileText("report.txt");
  EXPECT_NE(fileText("report.txt").find("overstruck characters folded to their letters"),
            std::string::npos)
      << fileText("report.txt");
  const std::vector<std::string> shown = linesOf(fileText("shown.txt"));
  ASSERT_GE(shown.size(), 3u);
  const std::string all = fileText("shown.txt");
  EXPECT_EQ(all.find('\b'), std::string::npos);
  EXPECT_EQ(all.find("NNAAMMEE"), std::string::npos);
  EXPECT_EQ(all.find("[1m"), std::string::npos);
  if (kind == "hand-made") {
    EXPECT_EQ(all, "NAME\n       widget - turn a knob\n\n       o a bullet, kept\n");
  }

  session.start({(fs::current_path() / "packed").string()});
  ASSERT_TRUE(session.waitForText("Create ASCII DoX")) << session.screenText();
  session.send("\r");
  ASSERT_TRUE(session.waitUntil([&] { return session.rowText(4) == shown[0]; }))
      << session.screenText();
  for (std::size_t i = 0; i < shown.size() && i < 22; ++i)
    EXPECT_EQ(session.rowText(4 + static_cast<int>(i)),
              shown[i].substr(0, shown[i].find_last_not_of(' ') + 1))
        << "row " << 4 + i;
  session.send("\x1b");
  ASSERT_TRUE(session.waitForText("Thanks for reading")) << session.screenText();
  session.send("q");
  EXPECT_EQ(session.waitExit(), 0);

  // The export of a second run is the text written before packing.
  PtySession exporting;
  exporting.start({(fs::current_path() / "packed").string()});
  ASSERT_TRUE(exporting.waitForText("Create ASCII DoX")) << exporting.screenText();
  exporting.send("\x1b[B\r");
  ASSERT_TRUE(exporting.waitForText("[ Press any key to continue ]")) << exporting.screenText();
  EXPECT_EQ(exportedText(fileText("ASCII.DOX")), all);
  exporting.send("k");
  ASSERT_TRUE(exporting.waitForText("Thanks for reading")) << exporting.screenText();
  exporting.send("q");
  EXPECT_EQ(exporting.waitExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, ManPageRun, testing::Values("hand-made", "man"),
                         [](const auto& info) {
                           return std::string(info.param) == "man" ? "Man" : "HandMade";
                         });

}  // namespace

#include "viewer/search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>

#include "common/document.h"
#include "textwin/heap.h"
#include "viewer_fixture.h"

namespace {

const std::string kSpace = " ";

class Search : public ViewerTest {
 protected:
  // F1, the text and Enter in the field, then Enter at the question, after
  // flipping it to case-sensitive when asked. Gives the read of the first
  // key after the dialog.
  std::size_t search(const std::string& text, bool matchCase = false) {
    device.type(kF1 + text + kEnter);
    if (matchCase) device.type("y");
    return device.type(kEnter) + 1;
  }

  // Every document cell of the sight is yellow on blue, except the hits.
  static void expectHits(const KeySight& sight, const std::set<std::pair<int, int>>& hits) {
    for (int row = 4; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column) {
        const bool hit = hits.count({column, row}) != 0;
        ASSERT_EQ(sight.attr(column, row), hit ? hitAttr : pageAttr) << column << "," << row;
      }
  }

  static std::set<std::pair<int, int>> run(int row, int from, int to) {
    std::set<std::pair<int, int>> cells;
    for (int column = from; column <= to; ++column) cells.insert({column, row});
    return cells;
  }
};

std::set<std::pair<int, int>> operator+(std::set<std::pair<int, int>> a,
                                        const std::set<std::pair<int, int>>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

const std::vector<std::string> wordLines = {"AAAA", "no match", "find the word Find and FIND",
                                            "the end"};

TEST_F(Search, HitsOnThePageAreHighlighted) {
  const struct {
    const char* pattern;
    bool matchCase;
    std::set<std::pair<int, int>> hits;
  } cases[] = {
      {"aa", false, run(4, 1, 4)},  // two hits, at 1 and 3, never three
      {"aaa", false, run(4, 1, 3)},
      {"AAAA", false, run(4, 1, 4)},
      {"fInD", false, run(6, 1, 4) + run(6, 15, 18) + run(6, 24, 27)},
      {"Find", true, run(6, 15, 18)},
      {"find", true, run(6, 1, 4)},
      {" Find", false, run(6, 14, 18) + run(6, 23, 27)},  // the blank counts
      {"e", false, run(6, 8, 8) + run(7, 3, 3) + run(7, 5, 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    startFresh();
    useDocument(wordLines);
    const std::size_t shown = search(c.pattern, c.matchCase);
    device.type(kEsc);
    view();
    ASSERT_GT(device.reads.size(), shown);
    const KeySight& page = device.reads[shown];
    for (int k = 0; k < 4; ++k) {
      std::string line = wordLines[k];
      line.resize(80, ' ');
      EXPECT_EQ(page.text(4 + k, 1, 80), line);
    }
    expectHits(page, c.hits);
    // Esc leaves the viewer on the page with its highlighting gone.
    EXPECT_EQ(topLine, 0);
    for (int column = 1; column <= 80; ++column) EXPECT_EQ(attrAt(column, 6), pageAttr);
    EXPECT_TRUE(device.boxes.empty());
  }
}

TEST_F(Search, StatusRowWhileSearching) {
  useDocument(wordLines);
  const std::size_t shown = search("end");
  device.type(kEsc);
  view();
  const KeySight& page = device.reads[shown];
  const struct {
    const char* text;
    TextAttr attr;
  } pieces[] = {{" ", statusBlack},
                {"[ SEARCH MODE ]", statusRed},
                {"           \xB3 Find Again ", statusBlack},
                {"Space bar", statusRed},
                {" \xB3              End Search ", statusBlack},
                {"ESC ", statusRed}};
  int column = 1;
  for (const auto& piece : pieces)
    for (const char* c = piece.text; *c != '\0'; ++c, ++column) {
      EXPECT_EQ(static_cast<std::uint8_t>(page.text(2, column, column)[0]),
                static_cast<std::uint8_t>(*c))
          << column;
      EXPECT_EQ(page.attr(column, 2), piece.attr) << column;
    }
  EXPECT_EQ(column, 81);
  // Back in the viewer its own row returns.
  EXPECT_EQ(rowText(2, 1, 10), " Quit ESC\xB3");
  EXPECT_EQ(rowText(2, 69, 80), "\xB3% Read 100 ");
}

// "line 5" is on the first page and on lines 50 to 59; the step from the
// page at 22 lands on the last page, 38 to 59, which holds them.
// The walk over the largest document without a hit reads no key from its
// first page to its last: it looks for a request to end on every page, and
// one that comes midway ends the program there, before the end box.
TEST_F(Search, AnEndRequestEndsTheLongestWalkMidway) {
  useDocument(numberedLines(32767));
  int looks = 0;
  device.atEndLook = [&] {
    if (++looks == 700) exitProgram(128 + 15);
  };
  search("absent");
  EXPECT_EQ(runScripted(device, [] { runViewer(); }), 128 + 15);
  EXPECT_EQ(looks, 700);
  EXPECT_TRUE(device.boxes.empty()) << "the walk went on to its end";
}

TEST_F(Search, WalksForwardToTheEndBox) {
  useDocument(numberedLines(60));
  const std::size_t first = search("line 5");
  device.type("x" + kDown);  // not Space or Esc: dropped
  const std::size_t last = device.type(kSpace) + 1;
  device.type(kSpace);
  view();

  expectHits(device.reads[first], run(9, 1, 6));
  expectHits(device.reads[first + 3], run(9, 1, 6));
  EXPECT_EQ(device.reads[last].text(4, 1, 7), "line 38");
  std::set<std::pair<int, int>> lastHits;
  for (int row = 16; row <= 25; ++row) lastHits = lastHits + run(row, 1, 6);
  expectHits(device.reads[last], lastHits);

  ASSERT_EQ(device.boxes.size(), 1u);
  const VideoCells& box = device.boxes[0];
  for (int column = 31; column <= 48; ++column) {
    const int cell = (12 - 1) * 80 + column - 1;
    EXPECT_EQ(box.charAt(cell), static_cast<std::uint8_t>("  End of Search!  "[column - 31]));
    EXPECT_EQ(box.attrAt(cell), statusBlack);
  }
  EXPECT_EQ(device.bells, 1);
  EXPECT_EQ(device.clockMs, 1500u);
  // Back on the page the search began on.
  EXPECT_EQ(topLine, 0);
  expectPage(0);
}

// From a page that already shows the last line the next page is the same
// page: its hit is shown a second time, and only then comes the end box.
TEST_F(Search, LastPageIsShownTwiceBeforeTheEnd) {
  const struct {
    const char* name;
    int lines;
    std::string before;
    int top;
    int line;  // the one line with a hit
  } cases[] = {{"one-page document", 10, "", 0, 9}, {"after End", 60, kEnd, 38, 59}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startFresh();
    useDocument(numberedLines(c.lines));
    device.type(c.before);
    const std::size_t first = search("line " + std::to_string(c.line));
    std::size_t boxesAtSecond = 99;
    device.beforeRead = [&](std::size_t read) {
      if (read == first + 1) boxesAtSecond = device.boxes.size();
    };
    device.type(kSpace + kSpace);
    view();
    const int row = 4 + c.line - c.top;
    const int length = c.line < 10 ? 6 : 7;
    expectHits(device.reads[first], run(row, 1, length));
    expectHits(device.reads[first + 1], run(row, 1, length));
    EXPECT_EQ(boxesAtSecond, 0u);
    EXPECT_EQ(device.boxes.size(), 1u);
    EXPECT_EQ(topLine, c.top);
  }
}

TEST_F(Search, EscOnAHitPageStaysThere) {
  useDocument(numberedLines(60));
  search("line 5");
  device.type(kSpace + kEsc);
  view();
  EXPECT_EQ(topLine, 38);
  expectPage(38);  // no highlighting left
  EXPECT_EQ(rowText(2, 1, 10), " Quit ESC\xB3");
  EXPECT_EQ(rowText(2, 77, 79), "100");
  EXPECT_TRUE(device.boxes.empty());
}

// However the search ends, the viewer puts back its own row and the page at
// topLine; a cell marked before F1 shows whether they were drawn again.
TEST_F(Search, ViewerRedrawsAfterEveryEnding) {
  const struct {
    const char* name;
    std::string keys;
    int top;
  } cases[] = {
      {"Esc in the field", kF1 + kEsc, 22},
      {"Esc on a hit page", kF1 + "line 5" + kEnter + kEnter + kEsc, 38},
      {"the end box", kF1 + "zebra" + kEnter + kEnter, 22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startFresh();
    useDocument(numberedLines(60));
    device.type(kPgDn);
    const std::size_t f1 = device.type(c.keys);
    device.beforeRead = [&](std::size_t read) {
      if (read != f1) return;
      videoCells.put((2 - 1) * 80 + 40 - 1, '#', 0x4F);  // the status text
      videoCells.put((5 - 1) * 80 + 70 - 1, '#', 0x4F);  // the page, clear of the dialog
    };
    view();
    EXPECT_EQ(topLine, c.top);
    expectPage(c.top);
    EXPECT_EQ(rowText(2, 1, 76),
              " Quit ESC\xB3Search F1\xB3Print F2\xB3 Scroll [Mouse \x18 \x19 PgUp-PgDn Home-End] "
              "\xB3% Read ");
    EXPECT_EQ(attrAt(40, 2), statusRed);
  }
}

TEST_F(Search, NothingFoundShowsOnlyTheEndBox) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    const char* pattern;
    bool matchCase;
  } cases[] = {
      {"absent", numberedLines(100), "zebra", false},
      {"across two lines", {"AAAA", "no match"}, "Ano", false},
      {"other case", wordLines, "FInd", true},
      // Only a to z fold: the characters beside them in the table stay apart.
      {"no fold after z", {"[\\]^"}, "{|}~", false},
      {"no fold before a", {"@"}, "`", false},
      {"empty document", {}, "a", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startFresh();
    useDocument(c.lines);
    const std::size_t after = search(c.pattern, c.matchCase);
    view();
    EXPECT_EQ(device.reads.size(), after + 1) << "only the viewer's Esc read after the dialog";
    EXPECT_EQ(device.boxes.size(), 1u);
    EXPECT_EQ(topLine, 0);
  }
}

TEST_F(Search, PatternKeptForTheNextSearchAndFoldedUnlessCaseCounts) {
  useDocument(wordLines);
  search("fInd");
  device.type(kEsc);
  view();
  EXPECT_STREQ(searchInput, "fInd");
  EXPECT_STREQ(searchPattern, "FIND");

  startFresh();
  useDocument(wordLines);
  search("fInd", true);  // no hit: the end box, then the viewer
  view();
  EXPECT_STREQ(searchPattern, "fInd");
  EXPECT_EQ(caseSensitive, 1);
}

TEST_F(Search, WithoutMemoryForTheDialogTheViewerGoesOn) {
  useDocument(numberedLines(60));
  device.type(kF1 + kPgDn);
  failNextAllocation(true);
  view();
  EXPECT_EQ(device.reads.size(), 5u) << "F1, PgDn and Esc, all read by the viewer";
  EXPECT_EQ(topLine, 22);
  expectPage(22);
  for (const SaveSlot& slot : saveSlots) EXPECT_EQ(slot.inUse, 0);
  EXPECT_EQ(searchWindow, nullptr);
}

}  // namespace

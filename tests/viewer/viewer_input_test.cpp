/*
 * Feeds scripted mouse motion and key bytes to the viewer and checks what its input reader makes
 * of them. Most tests queue their input on the console, then call view(), which adds Esc and runs
 * the viewer until it returns, and check the globals and the screen left behind. The wait test and
 * the key code test call runScripted themselves instead.
 */
#include "viewer/viewer_input.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/document.h"
#include "viewer/mouse.h"
#include "viewer_fixture.h"

namespace {

using ViewerInput = ViewerTest;

TEST_F(ViewerInput, MouseAnsweringGetsTheViewersSpeed) {
  device.setMouseAvailable(true);
  useDocument(numberedLines(758));
  view();
  EXPECT_EQ(mousePresent, 1);
  EXPECT_EQ(device.mouseResets, 1);
  EXPECT_EQ(device.sensitivities, (std::vector<std::pair<int, int>>{{15, 15}}));
}

// However far the mouse goes, each look at it is one line; motion with no
// vertical part is nothing.
TEST_F(ViewerInput, VerticalMotionStepsOneLine) {
  const struct {
    const char* name;
    std::vector<int> motion;
    int top;
  } cases[] = {
      {"down a little", {1}, 1},    {"down far", {9}, 1},
      {"down twice", {3, 5}, 2},    {"down then up", {4, -7}, 0},
      {"sideways only", {0, 0}, 0}, {"down, sideways, down", {2, 0, 1}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startFresh();
    device.setMouseAvailable(true);
    useDocument(numberedLines(758));
    for (int rows : c.motion) device.mouseMotion(rows);
    view();
    EXPECT_EQ(topLine, c.top);
    expectPage(c.top);
  }
}

TEST_F(ViewerInput, MotionAtTheFirstPageIsIgnoredButTheFigureIsRewritten) {
  device.setMouseAvailable(true);
  useDocument(numberedLines(758));
  device.mouseMotion(-4);
  // Marks a page cell and the last digit of the figure as the motion arrives. The '#' stays
  // because a refused move draws no page; the '?' gives way to 21 * 100 / 757 = 2.77, shown as 3.
  device.atMotion = [] {
    videoCells.put((12 - 1) * 80 + 40 - 1, '#', 0x4F);
    videoCells.put((2 - 1) * 80 + 79 - 1, '?', 0x07);
  };
  view();
  EXPECT_EQ(topLine, 0);
  EXPECT_EQ(charAt(40, 12), '#');
  EXPECT_EQ(rowText(2, 77, 79), "  3");
}

// With nothing to read the reader blocks in the console's wait; here the
// script has run out, so the wait ends the run.
TEST_F(ViewerInput, WithAMouseTheReaderWaitsInsteadOfSpinning) {
  device.setMouseAvailable(true);
  useDocument(numberedLines(758));
  device.type(kPgDn);
  // view() would add the Esc that ends the viewer, so the script runs directly, with PgDn as its
  // last input.
  try {
    runScripted(device, [] { runViewer(); });
    FAIL() << "the viewer returned without Esc";
  } catch (const ScriptExhausted& end) {
    EXPECT_NE(std::string(end.what()).find("waits for input"), std::string::npos) << end.what();
  }
  EXPECT_EQ(topLine, 22);
}

TEST_F(ViewerInput, WithoutAMouseOnlyTheKeyboardCounts) {
  useDocument(numberedLines(758));
  device.mouseMotion(5);
  device.type(kDown);
  device.mouseMotion(-5);
  view();
  EXPECT_EQ(mousePresent, 0);
  EXPECT_EQ(device.mouseResets, 0);
  EXPECT_TRUE(device.sensitivities.empty());
  EXPECT_EQ(topLine, 1);
}

TEST_F(ViewerInput, KeysBecomeKeyCodes) {
  const struct {
    // A zero byte and a scan code become 100 plus that code, so Home, 71, gives 171. A single byte
    // keeps its value.
    std::string bytes;
    KeyCode code;
  } cases[] = {
      {"a", 'a'},
      {kEsc, 27},
      {kF1, 159},
      {kF2, 160},
      {kHome, 171},
      {kUp, 172},
      {kPgUp, 173},
      {kEnd, 179},
      {kDown, 180},
      {kPgDn, 181},
      {"\xB5", 181},                    // an ordinary 181 typed with Alt
      {std::string("\0\x85", 2), 233},  // F11: any scan code
  };
  for (const auto& c : cases) {
    startFresh();
    device.type(c.bytes);
    KeyCode code = 0;
    runScripted(device, [&] { code = readViewerKey(); });
    EXPECT_EQ(code, c.code) << c.code;
    EXPECT_TRUE(device.scriptDone()) << "both bytes of an extended key are taken";
  }
}

}  // namespace

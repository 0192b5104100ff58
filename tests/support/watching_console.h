// A scripted console that keeps what the screen showed at the moments a test
// cannot look at afterwards: each delay, while a message box stands, and each
// key test, while a dialog works. A test may also act at each key test.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted/scripted_console.h"
#include "support/scripted_screen.h"

struct ScreenSight {
  unsigned milliseconds = 0;  // the delay; 0 at a key test
  std::uint64_t clockMs = 0;  // the clock when it began
  VideoCells cells;

  std::string text(int row, int fromColumn, int toColumn) const {
    return rowTextOf(cells, row, fromColumn, toColumn);
  }
  TextAttr attr(int column, int row) const { return attrOf(cells, column, row); }
};

class WatchingConsole : public ScriptedConsole {
 public:
  std::vector<ScreenSight> delays;
  std::vector<ScreenSight> keyTests;
  std::function<void()> atKeyTest;

  bool byteWaiting() override {
    keyTests.push_back(sight(0));
    if (atKeyTest) atKeyTest();
    return ScriptedConsole::byteWaiting();
  }
  void delay(unsigned milliseconds) override {
    delays.push_back(sight(milliseconds));
    ScriptedConsole::delay(milliseconds);
  }

 private:
  ScreenSight sight(unsigned milliseconds) const { return {milliseconds, clockMs, videoCells}; }
};

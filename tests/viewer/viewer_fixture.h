// What the viewer's tests share: the program's two viewer windows, a console
// that keeps the screen as it stood at every key byte the program read, and
// the keys as the console delivers them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/scripted/scripted_console.h"
#include "support/scripted_run.h"
#include "textwin/textwin.h"
#include "viewer/view_windows.h"
#include "viewer/viewer.h"

// The console bytes of the keys the viewer knows.
inline const std::string kEsc = "\x1b";
inline const std::string kEnter = "\r";
inline const std::string kF1("\0;", 2);
inline const std::string kF2("\0<", 2);
inline const std::string kHome("\0G", 2);
inline const std::string kUp("\0H", 2);
inline const std::string kPgUp("\0I", 2);
inline const std::string kRight("\0M", 2);
inline const std::string kEnd("\0O", 2);
inline const std::string kDown("\0P", 2);
inline const std::string kPgDn("\0Q", 2);

constexpr TextAttr pageAttr = 0x1E;     // yellow on blue
constexpr TextAttr hitAttr = 0x4E;      // yellow on red
constexpr TextAttr statusBlack = 0x70;  // black on light grey
constexpr TextAttr statusRed = 0x74;    // red on light grey

// The screen and the console at the moment the program asked for a key byte.
struct KeySight {
  VideoCells cells;
  ConsoleState console;

  std::string text(int row, int fromColumn, int toColumn) const {
    return rowTextOf(cells, row, fromColumn, toColumn);
  }
  TextAttr attr(int column, int row) const { return attrOf(cells, column, row); }
};

class SightingConsole : public ScriptedConsole {
 public:
  std::vector<KeySight> reads;                  // one for every key byte read
  std::vector<VideoCells> boxes;                // the screen during each delay
  std::function<void()> atMotion;               // runs when motion reaches the program
  std::function<void(std::size_t)> beforeRead;  // runs with the number of each read
  std::function<void()> atEndLook;              // runs at each look for a request to end

  // Queues the bytes and gives the number of the read that takes the first.
  std::size_t type(std::string_view bytes) {
    const std::size_t first = typed_;
    keys(bytes);
    typed_ += bytes.size();
    return first;
  }

  int readByte() override {
    if (beforeRead) beforeRead(reads.size());
    reads.push_back({videoCells, consoleState()});
    return ScriptedConsole::readByte();
  }
  void delay(unsigned milliseconds) override {
    boxes.push_back(videoCells);
    ScriptedConsole::delay(milliseconds);
  }
  void honourEndRequest() override {
    if (atEndLook) atEndLook();
  }
  // A reader that looked at the mouse this often with nothing new is
  // spinning instead of waiting; ending it keeps such a fault from hanging.
  int takeMouseMotion() override {
    if (scriptDone() && ++idleMouseReads_ > 1000) throw std::runtime_error("spinning on the mouse");
    const int rows = ScriptedConsole::takeMouseMotion();
    if (rows != 0 && atMotion) atMotion();
    return rows;
  }

 private:
  std::size_t typed_ = 0;
  int idleMouseReads_ = 0;
};

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override { startFresh(); }

  // A new console and a freshly started program, for each case of a table.
  void startFresh() {
    device = SightingConsole();
    freshProgram(device);
  }

  // Runs the viewer over the keys typed so far, then Esc; the run must end
  // with the viewer returning after that Esc and every key taken.
  void view() {
    device.type(kEsc);
    ASSERT_EQ(runScripted(device, [] { runViewer(); }), -1);
    ASSERT_TRUE(device.scriptDone());
  }

  // Rows 4 to 25 show lines top to top + 21, each padded with blanks.
  void expectPage(int top, int rows = 22) {
    for (int k = 0; k < rows; ++k) {
      std::string line = "line " + std::to_string(top + k);
      line.resize(80, ' ');
      ASSERT_EQ(rowText(4 + k), line) << "row " << 4 + k;
      for (int column = 1; column <= 80; ++column)
        ASSERT_EQ(attrAt(column, 4 + k), pageAttr) << column << "," << 4 + k;
    }
  }

  SightingConsole device;
};

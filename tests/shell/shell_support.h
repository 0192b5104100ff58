// What the shell's tests share: a console that keeps the screen as it was
// at each key the program read, a picture decoded onto a cleared screen,
// and a scratch directory to run the export in.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted/scripted_console.h"
#include "shell/crunched_screen.h"
#include "shell/program.h"
#include "support/scratch_directory.h"
#include "support/scripted_run.h"
#include "textwin/heap.h"
#include "viewer/view_windows.h"

// The screen as the user saw it when pressing each key (an extended key's
// two bytes are one key).
class KeyWatchConsole : public ScriptedConsole {
 public:
  std::vector<VideoCells> atKey;
  std::vector<ConsoleState> stateAtKey;

  int readByte() override {
    if (!midKey_) {
      atKey.push_back(videoCells);
      stateAtKey.push_back(consoleState());
    }
    const int byte = ScriptedConsole::readByte();
    midKey_ = byte == 0;
    return byte;
  }

 private:
  bool midKey_ = false;
};

// The program's end gives the heap windows of a run back; in a test, the
// test's end does.
inline void releaseRunWindows() {
  kitRelease(docWindow);
  kitRelease(statusWindow);
  docWindow = statusWindow = nullptr;
}

// The cells a picture gives on a screen of blanks in `cleared`.
inline VideoCells pictureOn(TextAttr cleared, const CrunchedScreen& screen) {
  const VideoCells saved = videoCells;
  for (int cell = 0; cell < bufferCells; ++cell) videoCells.put(cell, ' ', cleared);
  decodeCrunchedScreen(screen.data, 0, screen.length);
  const VideoCells picture = videoCells;
  videoCells = saved;
  return picture;
}

// A fresh directory made the current one for the test's length.
class ShellScratch : public ScratchDirectory {
 public:
  ShellScratch() : ScratchDirectory("shell", entered) {}
};

inline std::string fileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeBytes(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

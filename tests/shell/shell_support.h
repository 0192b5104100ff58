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
#include "viewer/view_windows.h"
#include "textwin/heap.h"
#include "support/scripted_run.h"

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
class ScratchDirectory {
 public:
  ScratchDirectory() {
    char* here = getcwd(nullptr, 0);
    previous_ = here;
    std::free(here);
    std::string pattern = (std::filesystem::temp_directory_path() / "doxview-shell-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    if (chdir(path_.c_str()) != 0) std::abort();
  }
  ~ScratchDirectory() {
    if (chdir(previous_.c_str()) != 0) std::abort();
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

  // The names in the directory, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  std::string previous_;
  std::string path_;
};

inline std::string fileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeBytes(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// One reader taken through the large document's script in an 80x25
// terminal read by the terminal emulator: open the document, go to its end,
// back to the top, search for a word whose only hit is near the end, leave.
// How soon each of these stood complete on the screen, and the reader's peak
// memory.
#pragma once

#include <string>
#include <vector>

struct LargeSetup {
  std::string name;
  std::vector<std::string> argv;
  std::vector<std::string> env;       // NAME=value
  std::vector<std::string> unsetEnv;
  std::string startScreenText, openKey;  // a start screen to pass first, if any
  int firstRow, rows;                    // where the document's lines stand
  std::string endKey, homeKey;
  // The keys that ask for the word, the last of them timed, and what the
  // screen shows once the hit page is complete.
  std::vector<std::string> searchKeys;
  bool promptOnLastRow;
  std::vector<std::string> quitKeys;
};

struct LargeFigures {
  double startMs;     // from the start to the first screen (doxview: its start screen)
  double openMs;      // doxview: from Enter on the start screen to the first page
  double endMs;       // from End to the last page
  double searchMs;    // from the search's last key to the hit page
  double peakKiB;
};

// `lines` is the document as the screen shows it, trailing blanks dropped;
// `hitLine` the index of the one line with the word.
LargeFigures runLarge(const LargeSetup& setup, const std::vector<std::string>& lines,
                      std::size_t hitLine);

// One reader taken through the large document's script in an 80x25
// terminal read by the terminal emulator: open the document, go to its end,
// back to the top, search for a word whose only hit is near the end, leave.
// How soon each of these stood complete on the screen, and the reader's peak
// memory.
#pragma once

#include <string>
#include <vector>

#include "reader_setup.h"

struct LargeFigures {
  double startMs;   // from the start to the first screen (doxview: its start screen)
  double openMs;    // doxview: from Enter on the start screen to the first page
  double endMs;     // from End to the last page
  double searchMs;  // from the search's last key to the hit page
  double peakKiB;
};

// `lines` is the document as the screen shows it, trailing blanks dropped;
// `hitLine` the index of the one line with the word.
LargeFigures runLarge(const ReaderSetup& setup, const std::vector<std::string>& lines,
                      std::size_t hitLine);

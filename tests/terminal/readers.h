// The readers the real-terminal runs start: the one built here and, where
// the tests were configured with the release files, each of those; and the
// Windows reader under Wine, a launcher of its own whose screen reads a
// little differently. A test that takes one as its parameter runs once for
// each.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

// How a reader's colours show on the terminal: as set, or with the
// terminal's own default colours standing in for black and light grey.
enum class ColourReading { exact, defaultsStandIn };

struct Reader {
  std::string name;                  // a test name's suffix
  std::vector<std::string> command;  // the launcher's words, if any, then the executable
  ColourReading colours = ColourReading::exact;
  // How long the first screen may take to stand.
  std::chrono::milliseconds startTimeout = std::chrono::milliseconds(10000);
  // The terminal's modes are the reader's only some time after it first
  // draws: a key sent before goes through the line discipline's
  // translations (Enter arrives as Ctrl+Enter).
  bool modesTakenLate = false;
};

inline const std::vector<Reader>& readers() {
  static const std::vector<Reader> all = {
#include "readers.inc"
  };
  return all;
}

#ifdef WINE_PROGRAM
// Wine's console leaves the colours it can to the terminal, and takes the
// terminal's modes over only after it first draws.
inline const std::vector<Reader>& wineReaders() {
  static const std::vector<Reader> all = {{"windows_x86_64",
                                           {WINE_PROGRAM, WINDOWS_READER},
                                           ColourReading::defaultsStandIn,
                                           std::chrono::milliseconds(60000),
                                           true}};  // Wine starts slowly on a busy machine
  return all;
}
#endif

inline std::string readerName(const testing::TestParamInfo<Reader>& info) {
  return info.param.name;
}

inline void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.name; }

// The readers the real-terminal runs start: the one built here and, where
// the tests were configured with the release files, each of those. A test
// that takes one as its parameter runs once for each.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

struct Reader {
  std::string name;                  // a test name's suffix
  std::vector<std::string> command;  // the launcher's words, if any, then the executable
};

inline const std::vector<Reader>& readers() {
  static const std::vector<Reader> all = {
#include "readers.inc"
  };
  return all;
}

inline std::string readerName(const testing::TestParamInfo<Reader>& info) {
  return info.param.name;
}

inline void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.name; }

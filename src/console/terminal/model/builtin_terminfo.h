// The compiled descriptions of the terminal types in use, built into the
// program from the build machine's terminfo database, each packed against
// the ones before it (common/history_packing.h).
#pragma once

#include <cstddef>

struct BuiltInTerminfo {
  const char* type;
  const unsigned char* bytes;  // packed
  std::size_t size;
};

extern const BuiltInTerminfo builtInTerminfos[];
extern const std::size_t builtInTerminfoCount;

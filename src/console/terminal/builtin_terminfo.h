// The compiled descriptions of the common terminal types, built into the
// program from the build machine's terminfo database.
#pragma once

#include <cstddef>

struct BuiltInTerminfo {
  const char* type;
  const unsigned char* bytes;
  std::size_t size;
};

extern const BuiltInTerminfo builtInTerminfos[];
extern const std::size_t builtInTerminfoCount;

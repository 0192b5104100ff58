// Key sets on any pattern, each asked about every byte: a match names a
// position inside the pattern where that byte stands, or the first dot of a
// range whose bounds lie strictly around it; nothing past the pattern's NUL
// is read (the pattern lies in a heap block of exactly its size).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_data.h"
#include "textwin/textwin.h"

namespace {

int signedByte(char byte) { return static_cast<signed char>(byte); }

bool rangeHolds(const char* set, int dot, std::uint8_t c) {
  const int value = static_cast<signed char>(c);
  return dot > 0 && set[dot] == '.' && set[dot + 1] == '.' && set[dot + 2] != '\0' &&
         signedByte(set[dot - 1]) < value && value < signedByte(set[dot + 2]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzData input(data, size);
  ExactCopy pattern(input.text());
  const char* set = pattern.get();
  const int length = static_cast<int>(std::strlen(set));
  for (int byte = 0; byte < 256; ++byte) {
    const auto c = static_cast<std::uint8_t>(byte);
    const std::int16_t match = keySetMatch(c, set);
    FUZZ_CHECK(match >= 0 && match <= length);
    if (match == 0) continue;
    const int at = match - 1;
    FUZZ_CHECK(static_cast<std::uint8_t>(set[at]) == c || rangeHolds(set, at, c));
  }
  return 0;
}

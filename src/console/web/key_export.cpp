// The key mapping as the page calls it from its key handler, which runs
// while the program waits: it touches nothing of the program's state.
#include <emscripten.h>

#include <string>

#include "console/web/key_map.h"

namespace {
// The key's name, written by the page in UTF-8; the browser's names are
// short, and a longer one is no key the reader takes.
char keyName[32];
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* doxKeyName() { return keyName; }

// The bytes packed for the page: how many (0 when the key is not taken) in
// bits 16 and up, the first byte in bits 0-7, the second in bits 8-15.
EMSCRIPTEN_KEEPALIVE int doxKeyBytes(int ctrl, int alt, int meta) {
  keyName[sizeof keyName - 1] = '\0';
  const std::string bytes = pcKeyBytes({keyName, ctrl != 0, alt != 0, meta != 0});
  int packed = static_cast<int>(bytes.size()) << 16;
  for (std::size_t i = 0; i < bytes.size() && i < 2; ++i)
    packed |= static_cast<unsigned char>(bytes[i]) << (8 * i);
  return packed;
}
}

// Decoding a crunched screen straight into the text buffer, one pass, no
// buffer of its own.
#include "shell/crunched_screen.h"

#include <algorithm>

#include "common/crunched_codes.h"
#include "console/console.h"

namespace {

// A screen area holds at most 12,028 bytes, well within the 16-bit count.
// A length past that, in a file damaged after it was packed, would have the
// decoder read beyond the area: the picture is taken as far as the area goes.
CrunchedScreen screenIn(const ScreenArea& area) {
  const EmbeddedBytes bytes = embeddedContent(area);
  return {bytes.data, static_cast<std::uint16_t>(std::min(bytes.size, screenAreaCapacity))};
}

}  // namespace

CrunchedScreen chooserScreen() { return screenIn(chooserScreenArea); }
CrunchedScreen closingScreen() { return screenIn(closingScreenArea); }

// Cells past the visible screen are left alone, whatever the data asks.
void decodeCrunchedScreen(const std::uint8_t* data, int destination, std::uint16_t count) {
  decodeCrunched(data, destination, count, [](int cell, std::uint8_t ch, TextAttr attr) {
    if (cell >= 0 && cell < visibleCells) videoCells.put(cell, ch, attr);
  });
}

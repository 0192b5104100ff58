// Decoding a crunched screen straight into the text buffer, one pass, no
// buffer of its own.
#include "shell/crunched_screen.h"

#include "common/crunched_codes.h"
#include "console/console.h"

namespace {

// The decoder's place on the screen and the attribute it writes in. Cells
// past the visible screen are left alone, whatever the data asks.
struct Pen {
  int position;
  int lineStart;
  TextAttr attr = 0;

  void write(std::uint8_t ch, int cells) {
    for (int i = 0; i < cells; ++i, ++position)
      if (position >= 0 && position < visibleCells) videoCells.put(position, ch, attr);
  }
};

// A screen area holds at most 12,028 bytes, well within the 16-bit count.
CrunchedScreen screenIn(const ScreenArea& area) {
  const EmbeddedBytes bytes = embeddedContent(area);
  return {bytes.data, static_cast<std::uint16_t>(bytes.size)};
}

}  // namespace

CrunchedScreen chooserScreen() { return screenIn(chooserScreenArea); }
CrunchedScreen closingScreen() { return screenIn(closingScreenArea); }

void decodeCrunchedScreen(const std::uint8_t* data, int destination, std::uint16_t count) {
  Pen pen{destination, destination};
  const std::uint8_t* const end = data + count;
  while (data < end) {
    const std::uint8_t b = *data++;
    if (b >= crunched::firstCharacter) {
      pen.write(b, 1);
    } else if (b <= crunched::lastForeground) {
      pen.attr = static_cast<TextAttr>((pen.attr & 0xF0) | b);
    } else if (b <= crunched::lastBackground) {
      pen.attr = static_cast<TextAttr>((pen.attr & 0x8F) | (b - crunched::firstBackground) << 4);
    } else if (b == crunched::newLine) {
      pen.lineStart += screenColumns;
      pen.position = pen.lineStart;
    } else if (b == crunched::blankRun) {
      if (end - data < 1) return;  // a run whose length lies beyond the data
      pen.write(' ', *data++ + 1);
    } else if (b == crunched::charRun) {
      if (end - data < 2) return;
      const int cells = *data++ + 1;
      pen.write(*data++, cells);
    } else if (b == crunched::blinkToggle) {
      pen.attr ^= 0x80;
    }
    // 0x1C to 0x1F take their byte and do nothing.
  }
}

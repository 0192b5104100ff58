/*
 * Turns the numbers of SGR sequences into pen state, and that state into a cell's attribute on
 * request. Colours are put into PC order when selected, so attr() has only to swap and shift them.
 * The pen carries over from one sequence to the next.
 */
#include "picture/ansi_pen.h"

namespace {

// ANSI numbers its colours red-green-yellow; the PC screen blue-green-red.
constexpr int pcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

TextAttr Pen::attr() const {
  // Bold and a bright colour set the same bit but are kept apart, so that 22 ends the one and 37
  // the other.
  const int bright = bold || brightColour ? 8 : 0;
  // Reversed, the colours swap and the brightness stays in front.
  const int front = (reverse ? bg : fg) | bright;
  const int back = reverse ? fg : bg;
  // Bold yellow on blue (1;33;44) has front 6 | 8 = 14 and back 1, which gives 0x1E, or 0x9E when
  // blinking.
  return static_cast<TextAttr>(front | back << 4 | (blink ? 0x80 : 0));
}

GraphicsOutcome selectGraphics(Pen& pen, const std::vector<int>& numbers) {
  GraphicsOutcome outcome;
  for (const int n : numbers) {
    if (n == 0) {
      pen = Pen{};
    } else if (n == 1) {
      pen.bold = true;
    } else if (n == 5) {
      pen.blink = true;
    } else if (n == 7) {
      pen.reverse = true;
    } else if (n == 21 || n == 22) {
      pen.bold = false;
    } else if (n == 25) {
      pen.blink = false;
    } else if (n == 27) {
      pen.reverse = false;
    } else if (n >= 30 && n <= 37) {
      pen.fg = pcColour[n - 30];
      pen.brightColour = false;
    } else if (n == 39) {
      pen.fg = 7;
      pen.brightColour = false;
    } else if (n >= 40 && n <= 47) {
      pen.bg = pcColour[n - 40];
    } else if (n == 49) {
      pen.bg = 0;
    } else if (n >= 90 && n <= 97) {
      pen.fg = pcColour[n - 90];
      pen.brightColour = true;
    } else if (n >= 100 && n <= 107) {
      pen.bg = pcColour[n - 100];
      outcome.brightBackground = true;
    } else {
      // What follows may be this attribute's own operands (38;5;n).
      outcome.unhandled = n;
      // The numbers before this one have already changed the pen and stay in force.
      return outcome;
    }
  }
  return outcome;
}

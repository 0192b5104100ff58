// The colours ANSI art selects with its SGR sequences (ESC[...m), as the
// attribute of a PC text cell.
#pragma once

#include <optional>
#include <vector>

#include "common/text_screen.h"

struct Pen {
  int fg = 7;  // the three colour bits of the foreground
  bool bold = false;
  bool brightColour = false;
  bool blink = false;
  bool reverse = false;
  int bg = 0;

  TextAttr attr() const;
};

struct GraphicsOutcome {
  std::optional<int> unhandled;   // the first number not understood; the rest is not taken
  bool brightBackground = false;  // one was asked for, and is shown in its normal colour
};

// The pen after the numbers of one SGR sequence.
GraphicsOutcome selectGraphics(Pen& pen, const std::vector<int>& numbers);

// What the device writes to draw on a terminal: the capabilities of its
// description it uses, ready to write (padding taken out), and the few flags
// and numbers that decide how.
#pragma once

#include <set>
#include <string>

#include "console/terminal/model/terminfo.h"

struct TerminalCaps {
  // Cursor motion.
  std::string cursorAddress, carriageReturn, down, up, right, left, downBy, upBy, rightBy, leftBy,
      column, row;
  // Scrolling and erasing.
  std::string scrollRegion, scrollForward, scrollBack, deleteLine, insertLine, clearToEnd,
      clearToScreenEnd, clearScreen;
  // Attributes, the line-drawing set and colours.
  std::string reset, bold, blink, reverse, lineDrawingOn, lineDrawingOff, lineDrawingSetUp,
      lineDrawingPairs, foreground, background;
  // The cursor, the screen and the bell.
  std::string cursorHidden, cursorNormal, fullScreenOn, fullScreenOff, bell, wrapOff, wrapOn;
  std::string mouse;           // the description's mouse key (kmous or XM); empty without
  bool autoWrap = false;       // am: writing the last column moves to the next row
  bool wrapPending = false;    // xenl: ... only with the next character
  bool eraseInColour = false;  // bce: erasing fills with the current background
  // No U8, and a set of 7-bit letters: the line-drawing set works while the
  // terminal takes UTF-8.
  bool lineDrawingInUtf8 = false;
  int colours = 0, pairs = 0;
};

// A mode the description cannot end (the alternate screen without rmcup,
// a hidden cursor without cnorm, the line-drawing set without rmacs, wrap
// off without smam, attributes without sgr0) comes out empty: never used.
TerminalCaps terminalCaps(const TerminfoEntry& entry);

// Whether the reset also ends the line-drawing set, as most descriptions'
// do; and the bytes that bring back the terminal's own attributes and
// character set, for a hand-back.
bool resetEndsLineDrawing(const TerminalCaps& caps);
std::string plainBytes(const TerminalCaps& caps);

// The names of the capabilities `terminalCaps` takes, the extended mouse
// key XM aside: each must be one the reader of descriptions reads.
std::set<std::string> capabilitiesTaken();

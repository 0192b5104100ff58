// The last screen, written into the shell's own screen once the program has
// left its full-screen mode, so that what it ended with (the thank-you line)
// stays above the next prompt in its colours.
#pragma once

#include <string>

#include "console/console.h"
#include "console/terminal/model/glyphs.h"
#include "console/terminal/model/pc_colours.h"
#include "console/terminal/model/terminal_caps.h"

// The text to write: the rows down to the last that is not blank, each
// without its trailing blanks, in the terminal's own attribute sequences,
// with the attributes reset and the cursor on the line below. Empty for a
// blank screen. `columns` is the terminal's width; longer rows are cut there.
std::string finalScreenText(const VideoCells& cells, const GlyphTable& glyphs, ColourDepth depth,
                            const TerminalCaps& caps, int columns);

// The PC's text attributes in the colours a terminal has. The sixteen PC
// colours go to the terminal's first sixteen where it has them; with eight,
// the bright foregrounds come out bold; without colour, light backgrounds
// come out in reverse video so the text stays readable. A direct-colour
// terminal numbers its colours by their red, green and blue: there the PC
// colours are given as the PC shows them.
//
// Without colour a bar or a box in a colour of its own (a selected row, a
// dialog) would look like the rest: cells on a background other than black
// and the screen's prevailing one come out in reverse video too.
#pragma once

#include <cstdint>
#include <vector>

enum class ColourDepth { none, eight, sixteen, direct };

// `colours` and `pairs` as the terminal reports them (COLORS, COLOR_PAIRS).
ColourDepth colourDepthOf(int colours, int pairs);

struct CellLook {
  int pair;  // colour pair number, 0 without colour
  bool bold, blink, reverse;
  bool hideText;  // foreground and background are one colour: show only the background
};

// `ground` is the PC colour of the screen's prevailing background; only a
// terminal without colour asks for it.
CellLook cellLook(std::uint8_t attr, ColourDepth depth, int ground = 0);

// The colour pairs `cellLook` uses, to set up once at start-up.
struct ColourPair {
  int pair, foreground, background;  // terminal colour numbers
};
std::vector<ColourPair> colourPairs(ColourDepth depth);
// The colours of one of those pairs, in the terminal's colour numbers.
ColourPair pairColours(int pair, ColourDepth depth);

// The terminal's colour number for a PC colour 0-15 (PC 1 blue is the
// terminal's 4, PC 4 red its 1, ...).
int terminalColour(int pcColour);

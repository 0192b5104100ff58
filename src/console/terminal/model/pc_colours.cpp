#include "console/terminal/model/pc_colours.h"

namespace {

// The PC numbers its colours blue-green-red from bit 0, terminals red-green-blue:
// the terminal's black, blue, green, cyan, red, magenta, yellow (the PC's
// brown) and white (light grey).
constexpr int terminalOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The PC's own colours as red, green and blue, for a direct-colour terminal.
constexpr int pcRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                           0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                           0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// How light each PC colour looks, to decide reverse video without colour.
constexpr int lightness[16] = {0, 2, 6, 7, 3, 4, 5, 9, 8, 10, 13, 14, 11, 12, 15, 16};

constexpr bool allSixteen(ColourDepth depth) {
  return depth == ColourDepth::sixteen || depth == ColourDepth::direct;
}

constexpr int pairCount(ColourDepth depth) {
  return allSixteen(depth) ? 16 * 8 : depth == ColourDepth::eight ? 8 * 8 : 0;
}

int colourNumber(int pcColour, ColourDepth depth) {
  return depth == ColourDepth::direct ? pcRgb[pcColour] : terminalColour(pcColour);
}

// With eight colours and the usual 64 pairs, pair 0 (the terminal's own
// default colours) cannot be one of them: the last combination, light grey
// on light grey, is the one left out; bright white on it shows black.
constexpr int eightColourPairs = 63;

int pairOf(int foreground, int background, ColourDepth depth) {
  if (allSixteen(depth)) return 1 + foreground + 16 * background;
  const int pair = 1 + foreground + 8 * background;
  return pair > eightColourPairs ? 1 + 8 * background : pair;
}

}  // namespace

// No palette has more than 256 colours; more are red, green and blue.
ColourDepth colourDepthOf(int colours, int pairs) {
  if (colours > 256 && pairs > pairCount(ColourDepth::direct)) return ColourDepth::direct;
  if (colours >= 16 && pairs > pairCount(ColourDepth::sixteen)) return ColourDepth::sixteen;
  if (colours >= 8 && pairs > eightColourPairs) return ColourDepth::eight;
  return ColourDepth::none;
}

int terminalColour(int pcColour) { return terminalOrder[pcColour & 7] + (pcColour & 8); }

CellLook cellLook(std::uint8_t attr, ColourDepth depth, int ground) {
  const int foreground = attr & 0x0F;
  const int background = (attr >> 4) & 0x07;
  const bool bright = foreground & 8;
  CellLook look{0, false, (attr & 0x80) != 0, false, foreground == background};
  switch (depth) {
    case ColourDepth::sixteen:
    case ColourDepth::direct: look.pair = pairOf(foreground, background, depth); break;
    case ColourDepth::eight:
      look.pair = pairOf(foreground & 7, background, depth);
      look.bold = bright;
      break;
    case ColourDepth::none:
      look.bold = bright;
      look.reverse = lightness[background] > lightness[foreground] ||
                     (background != 0 && background != ground);
      break;
  }
  return look;
}

ColourPair pairColours(int pair, ColourDepth depth) {
  const int foregrounds = allSixteen(depth) ? 16 : 8;
  return {pair, colourNumber((pair - 1) % foregrounds, depth),
          colourNumber((pair - 1) / foregrounds, depth)};
}

std::vector<ColourPair> colourPairs(ColourDepth depth) {
  const int count = allSixteen(depth)             ? pairCount(depth)
                    : depth == ColourDepth::eight ? eightColourPairs
                                                  : 0;
  std::vector<ColourPair> pairs;
  for (int pair = 1; pair <= count; ++pair) pairs.push_back(pairColours(pair, depth));
  return pairs;
}

#include "docimage/block_elements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// A cell as six parts, two columns of three rows, each its share covered.
using Cover = std::array<double, 6>;  // top left, top right, middle left, ..., bottom right

struct Block {
  std::uint8_t byte;
  Cover cover;
};

// In the order a tie is settled.
constexpr Block blocks[] = {
    {0xDF, {1, 1, 0.5, 0.5, 0, 0}},  // ▀
    {0xDC, {0, 0, 0.5, 0.5, 1, 1}},  // ▄
    {0xDD, {1, 0, 1, 0, 1, 0}},      // ▌
    {0xDE, {0, 1, 0, 1, 0, 1}},      // ▐
    {0xDB, {1, 1, 1, 1, 1, 1}},      // █
};

std::uint8_t nearest(const Cover& cover) {
  std::uint8_t best = blocks[0].byte;
  double bestDistance = 7;
  for (const Block& block : blocks) {
    double distance = 0;
    for (std::size_t i = 0; i < cover.size(); ++i) distance += std::fabs(cover[i] - block.cover[i]);
    if (distance < bestDistance - 1e-9) {
      best = block.byte;
      bestDistance = distance;
    }
  }
  return best;
}

// Quadrant bits: 1 upper left, 2 upper right, 4 lower left, 8 lower right;
// the upper row covers the top part and half the middle one.
Cover quadrantCover(int bits) {
  const double ul = bits & 1, ur = bits >> 1 & 1, ll = bits >> 2 & 1, lr = bits >> 3 & 1;
  return {ul, ur, (ul + ll) / 2, (ur + lr) / 2, ll, lr};
}

// U+2596 to U+259F, in Unicode's order.
constexpr int quadrants[] = {4, 8, 1, 1 | 4 | 8, 1 | 8, 1 | 2 | 4, 1 | 2 | 8, 2, 2 | 4, 2 | 4 | 8};

// A sextant's parts are the bits of its number, from 1 (top left) to 32
// (bottom right); U+1FB00 onwards holds every pattern but the empty and
// full cells and the two half columns, which other blocks already are.
Cover sextantCover(int bits) {
  Cover cover{};
  for (std::size_t i = 0; i < cover.size(); ++i) cover[i] = bits >> i & 1;
  return cover;
}

int sextantBits(char32_t c) {
  int bits = static_cast<int>(c - 0x1FB00) + 1;
  if (bits >= 21) ++bits;  // the left half column
  if (bits >= 42) ++bits;  // the right half column
  return bits;
}

// Eighth blocks: U+2581 to U+2587 rise from the bottom, U+2589 to U+258F
// narrow from the left; U+2594 is the top eighth and U+2595 the right one.
Cover eighthCover(char32_t c) {
  if (c >= 0x2581 && c <= 0x2587) {
    const double h = (c - 0x2580) / 8.0 * 3;  // rows covered, of three
    const double bottom = std::min(h, 1.0), middle = std::clamp(h - 1, 0.0, 1.0),
                 top = std::clamp(h - 2, 0.0, 1.0);
    return {top, top, middle, middle, bottom, bottom};
  }
  if (c >= 0x2589 && c <= 0x258F) {
    const double w = (0x2590 - c) / 8.0 * 2;  // columns covered, of two
    const double left = std::min(w, 1.0), right = std::clamp(w - 1, 0.0, 1.0);
    return {left, right, left, right, left, right};
  }
  if (c == 0x2594) return {3.0 / 8, 3.0 / 8, 0, 0, 0, 0};
  return {0, 0.25, 0, 0.25, 0, 0.25};  // U+2595
}

}  // namespace

std::optional<std::uint8_t> nearestBlock(char32_t c) {
  if (c >= 0x2596 && c <= 0x259F) return nearest(quadrantCover(quadrants[c - 0x2596]));
  if (c >= 0x1FB00 && c <= 0x1FB3B) return nearest(sextantCover(sextantBits(c)));
  if ((c >= 0x2581 && c <= 0x2587) || (c >= 0x2589 && c <= 0x258F) || c == 0x2594 || c == 0x2595)
    return nearest(eighthCover(c));
  return std::nullopt;
}

// A packing of texts that repeat much of one another (the terminal
// descriptions the reader carries): each text is a run of tokens that either
// give bytes as they are or copy bytes from what came before, in this text
// or in the texts unpacked before it.
//
//   0x00-0x7F  the next (token + 1) bytes as they are
//   0x80-0xFF  (token - 0x80 + minimumCopy) bytes copied from `distance`
//              bytes back, `distance` in the three bytes after the token,
//              least significant first
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace history_packing {

inline constexpr std::size_t longestLiteral = 0x80, minimumCopy = 4,
                             longestCopy = 0x7F + minimumCopy;
inline constexpr std::size_t farthestCopy = 0xFFFFFF;

// Appends the unpacked text to `history`, the texts unpacked before it;
// false, with `history` as far as it got, where the tokens are not whole or
// copy from before the start.
inline bool unpack(std::string_view packed, std::string& history) {
  for (std::size_t at = 0; at < packed.size();) {
    const auto token = static_cast<unsigned char>(packed[at++]);
    if (token < 0x80) {
      const std::size_t count = token + std::size_t{1};
      if (count > packed.size() - at) return false;
      history.append(packed.substr(at, count));
      at += count;
      continue;
    }
    if (packed.size() - at < 3) return false;
    std::size_t distance = 0;
    for (int byte = 0; byte < 3; ++byte)
      distance |= std::size_t{static_cast<unsigned char>(packed[at++])} << (8 * byte);
    if (distance == 0 || distance > history.size()) return false;
    // Byte by byte: a copy may overlap what it writes.
    for (std::size_t count = token - 0x80 + minimumCopy; count > 0; --count)
      history += history[history.size() - distance];
  }
  return true;
}

}  // namespace history_packing

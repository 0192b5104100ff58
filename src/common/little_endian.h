// Numbers in the byte order of every format the reader and the tools share
// (the areas, the document image): little-endian, whatever the machine's.
#pragma once

#include <cstdint>
#include <vector>

inline std::uint16_t read16(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

inline std::uint32_t read32(const std::uint8_t* at) {
  return at[0] | at[1] << 8 | at[2] << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// The low 32 bits of `n`.
inline void put32(std::uint8_t* at, std::uint64_t n) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(n >> 8 * i);
}

inline void append32(std::vector<std::uint8_t>& bytes, std::uint64_t n) {
  bytes.resize(bytes.size() + 4);
  put32(bytes.data() + bytes.size() - 4, n);
}

// What the page shows of the cell buffer, so that only the cells changed
// since the last showing are touched on the page.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/console.h"

// One changed cell as the page takes it: cell index, character, attribute.
constexpr std::uint32_t cellChange(int cell, std::uint8_t ch, TextAttr attr) {
  return static_cast<std::uint32_t>(cell) << 16 | std::uint32_t{ch} << 8 | attr;
}

class ShownCells {
 public:
  // The visible cells that differ from what the page shows, each once, in
  // cell order; the page is taken to show them from then on. When nothing
  // was written since the last look this costs one comparison.
  const std::vector<std::uint32_t>& changesFrom(const VideoCells& cells);

 private:
  std::array<std::uint16_t, visibleCells> shown_{};
  std::uint64_t seenWrites_ = 0;
  bool known_ = false;  // the page shows what shown_ holds
  std::vector<std::uint32_t> changes_;
};

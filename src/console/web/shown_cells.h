// What the page shows of the cell buffer, so that only the cells changed
// since the last showing are touched on the page.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/console.h"
#include "console/device.h"

// Where each row of the page goes when whole rows of the screen were moved
// as one block: for each row (0-based) the row whose element now stands
// there. The rows the block lands on take the places it left, so that
// every element stays on the page. Nothing for a move of less than whole
// rows, or one that moves nothing.
using RowOrder = std::array<int, screenRows>;
std::optional<RowOrder> rowOrderOf(const MovedRect& move);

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

  // The page has put its rows in `order`: what it shows moves with them.
  void rowsMoved(const RowOrder& order);

 private:
  std::array<std::uint16_t, visibleCells> shown_{};
  std::uint64_t seenWrites_ = 0;
  bool known_ = false;  // the page shows what shown_ holds
  std::vector<std::uint32_t> changes_;
};

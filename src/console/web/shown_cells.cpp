#include "console/web/shown_cells.h"

const std::vector<std::uint32_t>& ShownCells::changesFrom(const VideoCells& cells) {
  changes_.clear();
  if (known_ && cells.writes == seenWrites_) return changes_;
  for (int cell = 0; cell < visibleCells; ++cell) {
    const std::uint8_t ch = cells.charAt(cell);
    const TextAttr attr = cells.attrAt(cell);
    const auto both = static_cast<std::uint16_t>(ch << 8 | attr);
    if (known_ && shown_[cell] == both) continue;
    shown_[cell] = both;
    changes_.push_back(cellChange(cell, ch, attr));
  }
  known_ = true;
  seenWrites_ = cells.writes;
  return changes_;
}

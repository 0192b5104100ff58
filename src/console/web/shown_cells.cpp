/*
 * Keeps a copy of what the page displays, 16 bits a cell, with the character in the high byte and
 * the attribute in the low. Comparing the buffer with it yields the cells to send. A move of whole
 * rows reorders the copy as the page's rows were reordered, so the next comparison finds only real
 * differences.
 */
#include "console/web/shown_cells.h"

#include <algorithm>

// The result refers to a member that the next call clears and refills.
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

std::optional<RowOrder> rowOrderOf(const MovedRect& move) {
  const int count = move.bottom - move.top + 1;
  if (move.left != 1 || move.right != screenColumns || move.destLeft != 1 || count <= 0 ||
      move.destTop == move.top)
    return std::nullopt;
  RowOrder order;
  for (int row = 0; row < screenRows; ++row) order[row] = row;
  const int from = move.top - 1, to = move.destTop - 1;
  // The rows landed on but not moved, in order, fill the rows left.
  std::vector<int> landedOn, left;
  for (int row = to; row < to + count; ++row)
    if (row < from || row >= from + count) landedOn.push_back(row);
  for (int row = from; row < from + count; ++row)
    if (row < to || row >= to + count) left.push_back(row);
  // Rows 1 to 3 (0-based) moved to row 0: places 0, 1, 2 take rows 1, 2, 3, and row 0 fills place
  // 3.
  for (int i = 0; i < count; ++i) order[to + i] = from + i;
  for (std::size_t i = 0; i < left.size(); ++i) order[left[i]] = landedOn[i];
  return order;
}

void ShownCells::rowsMoved(const RowOrder& order) {
  // Copied first, as writing in place would overwrite rows still to be read.
  const std::array<std::uint16_t, visibleCells> before = shown_;
  for (int row = 0; row < screenRows; ++row)
    std::copy_n(&before[order[row] * screenColumns], screenColumns, &shown_[row * screenColumns]);
}

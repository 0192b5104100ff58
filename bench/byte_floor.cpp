/*
 * Visits the later screen's cells from 1 and sums as it goes: two changed ASCII cells in one row
 * cost 2 + 1 = 3 bytes.
 */
#include "byte_floor.h"

std::size_t byteFloor(const Shown& before, const Shown& after) {
  std::size_t bytes = 0;
  for (int row = 1; row <= after.rows; ++row) {
    bool rowChanged = false;
    for (int column = 1; column <= after.columns; ++column) {
      if (before.at(column, row) == after.at(column, row)) continue;
      bytes += utf8Of(after.at(column, row).ch).size();
      rowChanged = true;
    }
    bytes += rowChanged ? 1 : 0;
  }
  return bytes;
}

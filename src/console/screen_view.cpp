/*
 * Fits the text screen into a window from the window's size and, when just one row is missing,
 * from whether the bottom row is blank.
 */
#include "console/screen_view.h"

namespace {

constexpr int fewestRows = screenRows - 1;

bool bottomRowBlank(const VideoCells& cells) {
  for (int cell = (screenRows - 1) * screenColumns; cell < visibleCells; ++cell)
    if (!blankOnBlack(cells, cell)) return false;
  return true;
}

}  // namespace

ScreenView screenView(const VideoCells& cells, int windowColumns, int windowRows) {
  if (windowColumns < screenColumns || windowRows < fewestRows) return {false, 1, 0, 0, 0};
  const int left = (windowColumns - screenColumns) / 2;
  // Integer halves put an odd spare column or row right or below: 101x28 gives left 10, top 1.
  if (windowRows >= screenRows) return {true, 1, screenRows, left, (windowRows - screenRows) / 2};
  // firstRow 2 drops row 1, keeping a bottom row in use visible.
  return {true, bottomRowBlank(cells) ? 1 : 2, fewestRows, left, 0};
}

std::string tooSmallNotice(std::string_view place, int windowColumns, int windowRows) {
  return "Please make the " + std::string(place) + " at least " + std::to_string(screenColumns) +
         "x" + std::to_string(fewestRows) + " (it is " + std::to_string(windowColumns) + "x" +
         std::to_string(windowRows) + ")";
}

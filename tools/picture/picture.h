// A full text screen as the pictures describe it: 25 rows of 80 character
// and attribute cells.
#pragma once

#include <array>
#include <cstdint>

#include "common/text_screen.h"

struct PictureCell {
  std::uint8_t ch = ' ';
  TextAttr attr = startAttr;
  bool operator==(const PictureCell&) const = default;
};

struct Picture {
  std::array<PictureCell, visibleCells> cells;

  // Every cell a blank in `attr`: the screen the picture is decoded onto.
  static Picture cleared(TextAttr attr) {
    Picture picture;
    picture.cells.fill(PictureCell{' ', attr});
    return picture;
  }
  PictureCell& at(int row, int column) { return cells[row * screenColumns + column]; }
  const PictureCell& at(int row, int column) const { return cells[row * screenColumns + column]; }
  bool operator==(const Picture&) const = default;
};

// The byte floor of a frame: what any program must send at least to turn one
// screen into the next cell by cell, the UTF-8 of every cell that changed
// (its character, colours or attributes) and one line end for every row with
// a change. Moving the terminal's own lines (scrolling) can go below it.
#pragma once

#include <cstddef>
#include <vector>

#include "pty_session.h"

struct ScreenCells {
  int columns = 0;
  std::vector<PtyCell> cells;  // row by row
};

ScreenCells screenCells(const PtySession& session);

std::size_t byteFloor(const ScreenCells& before, const ScreenCells& after);

// The byte floor of a frame: what any program must send at least to turn one
// screen into the next cell by cell, the UTF-8 of every cell that changed
// (its character, colours or attributes) and one line end for every row with
// a change. Moving the terminal's own lines (scrolling) can go below it.
#pragma once

#include <cstddef>

#include "screen_cells.h"

std::size_t byteFloor(const Shown& before, const Shown& after);

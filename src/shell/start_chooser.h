// The start screen: the choice between reading the document in the viewer
// and writing it out as a plain text file.
#pragma once

#include <cstdint>

// Shows the start picture, lets the user move the bar between the two
// choices and runs the one chosen with Enter; returns when that returns.
void runStartChooser();

// Sets the attribute of `width` cells from (column, row) of the screen;
// the characters stay as they are.
void paintCellAttributes(std::int16_t column, std::int16_t row, std::int16_t fg, std::int16_t bg,
                         std::int16_t width);

// Mouse reports as terminals send them, and the vertical motion they add up
// to. Reporting is asked for in the SGR form (Esc [ < b ; x ; y M or m); the
// older X10 form (Esc [ M and three bytes) is understood as well, for the
// terminals that ignore the request for SGR.
#pragma once

#include <optional>
#include <string_view>

struct MouseReport {
  int buttons;      // the button field: low bits the button, 32 motion, 64 wheel
  int column, row;  // 1-based terminal cells
};

// `body` is a complete sequence without its leading Esc: "[<35;10;5M". A
// position outside 1 to 65535 is no report: a count of rows crossed then
// stays far from the limits of an int, however many reports add up.
std::optional<MouseReport> sgrMouseReport(std::string_view body);
// The three bytes after Esc [ M, each offset by 32.
std::optional<MouseReport> x10MouseReport(unsigned char buttons, unsigned char column,
                                          unsigned char row);

// Adds reports up into rows of vertical motion, positive downward: each wheel
// step is one row, pointer motion counts the rows it crossed. Sideways motion
// and the horizontal wheel count nothing.
struct MouseMotion {
  std::optional<int> lastRow;  // where the pointer was last reported

  int absorb(const MouseReport& report);
};

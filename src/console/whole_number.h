// printf's "%<width>.0f" without the C library's general floating-point
// formatting. The status bar's figure is written this way before every key,
// and the general path, its code out of the cache after the pause between
// two keys, took longer than the rest of a line step together.
#pragma once

#include <cstddef>

// The width of a format that is exactly one "%<width>.0f" (the width may be
// left out; no flags, nothing before or after), else -1.
int wholeNumberWidth(const char* format);

// Writes `value` as printf's "%*.0f" with `width` would, rounding in the
// current rounding mode and keeping the sign of a negative zero, and
// returns true; false, with nothing written, for a value that is not finite
// or is 2^53 or more in size, or when `size` leaves no room.
bool formatWholeNumber(double value, int width, char* out, std::size_t size);

// Crunched screens: full-screen pictures kept in a compact run-length code
// (common/crunched_codes.h) and decoded straight into the text buffer.
#pragma once

#include <cstdint>

#include "common/embedded_area.h"

struct CrunchedScreen {
  const std::uint8_t* data;
  std::uint16_t length;
};

// The two pictures, generated at build time from the publisher's art.
extern const ScreenArea chooserScreenArea;
extern const ScreenArea closingScreenArea;
CrunchedScreen chooserScreen();
CrunchedScreen closingScreen();

// Decodes `count` bytes of `data` onto videoCells from cell `destination`.
// Cells past the visible screen are never written, and a run code whose
// operands lie beyond the count ends the decoding.
void decodeCrunchedScreen(const std::uint8_t* data, int destination, std::uint16_t count);

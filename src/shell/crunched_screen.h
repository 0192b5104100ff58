// Crunched screens: full-screen pictures kept in a compact run-length code
// and decoded straight into the text buffer.
//
// A code byte 0x00-0x0F sets the foreground, 0x10-0x17 the background,
// 0x18 starts the next screen row below the previous line start, 0x19 n
// writes n + 1 blanks, 0x1A n c writes n + 1 cells of c, 0x1B toggles blink
// and 0x1C-0x1F do nothing; every byte from 0x20 up is one character.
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

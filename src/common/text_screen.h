// The PC text screen as the reader and the tools both see it: its size in
// cells and the attribute byte of each cell. The tools lay out pictures on
// it; the console keeps the cells themselves.
#pragma once

#include <cstdint>

// Foreground in bits 0-3, background in bits 4-6, blink in bit 7.
using TextAttr = std::uint8_t;

constexpr int screenColumns = 80;
constexpr int screenRows = 25;
constexpr int visibleCells = screenColumns * screenRows;  // cells 0..1999
constexpr TextAttr startAttr = 0x07;                      // light grey on black

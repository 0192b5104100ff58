// The block characters of today's terminal art that code page 437 lacks:
// the quadrants (▖ ▚ ▟ ...), the sextants of the legacy computing block
// (🬀 ... 🬻), and the eighth blocks (▁ ▎ ...), such as figlet and toilet
// fonts draw with. Each is drawn as the half or full block of code page
// 437 (▀ ▄ ▌ ▐ █) that covers its cell most nearly.
#pragma once

#include <cstdint>
#include <optional>

// The byte of the nearest of 0xDF, 0xDC, 0xDD, 0xDE and 0xDB; nothing for
// a character that is none of those blocks.
std::optional<std::uint8_t> nearestBlock(char32_t c);

// The whole-screen window: its positions are screen positions, so the kit
// draws through it what lies outside any window's interior, such as a
// panel's edges.
#include "textwin/textwin.h"

TextWindow screenWindow;

void makeScreenWindow() { createWindow(&screenWindow, 0, 0, 80, 25, 0, 1, 0, 0); }

namespace {
[[maybe_unused]] const bool screenWindowMade = (makeScreenWindow(), true);
}  // namespace

// What a key pressed in the browser gives the console: the byte a PC
// keyboard gives for an ordinary key, 0 and the scan code for an extended
// key, or nothing for a key the reader leaves to the browser. Pure, so that
// the page asks it while the program waits and the tests ask it directly.
#pragma once

#include <string>
#include <string_view>

struct BrowserKey {
  std::string_view key;  // the key's value as the browser names it ("a", "PageDown")
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// The console bytes for the key; empty when the reader does not take it.
std::string pcKeyBytes(const BrowserKey& key);

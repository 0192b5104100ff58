// The console's input records as the PC keyboard and mouse driver would
// have delivered them. The records are taken apart by the device; these
// functions see only their fields, so they hold on any machine.
#pragma once

#include <cstdint>
#include <string>

// A key record's fields.
struct KeyRecord {
  bool down = false;
  std::uint16_t repeat = 1;  // the key repeated this many times
  std::uint16_t virtualKey = 0;
  std::uint16_t scanCode = 0;      // the PC keyboard's make code
  char16_t ch = 0;                 // UTF-16, 0 when the key gives no character
  bool alt = false, ctrl = false;  // either Alt, either Ctrl held
  bool enhanced = false;           // a key of the 101-key keyboard's own, not the keypad's
};

// The bytes the PC would deliver for the record, in order: the code page 437
// byte of the character for an ordinary key; 0 and the scan code for an
// extended key (one with no character, or a letter with Alt); nothing for a
// key released, a modifier alone or a character code page 437 lacks. Esc is
// its byte whether or not the record carries the character (not every
// console fills it in). A
// character typed on the numeric keypad with Alt arrives as Alt's release;
// the keypad's keys pressed meanwhile give nothing.
std::string pcKeyBytes(const KeyRecord& key);

// A mouse record's fields.
struct MouseRecord {
  int row = 0;           // the pointer's row in the buffer
  bool moved = false;    // the pointer moved
  bool wheeled = false;  // the vertical wheel turned
  int wheelDelta = 0;    // positive away from the user, 120 a notch
};

// Adds mouse records up into rows of vertical motion, positive downward, as
// the terminal's reports are: each wheel notch is one row, pointer motion
// counts the rows it crossed. Fine-grained wheels add up to whole notches.
struct MouseRows {
  static constexpr int notch = 120;
  bool seen = false;
  int lastRow = 0;
  int wheelRest = 0;  // wheel travel short of a whole notch

  int absorb(const MouseRecord& mouse);
};

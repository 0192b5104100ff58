// The escape sequences terminals send for the keys a PC keyboard reports as
// extended keys, and the PC scan code each one stands for.
#pragma once

#include <optional>
#include <string_view>

// PC scan codes of the extended keys the terminal can deliver.
namespace scan {
constexpr int f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66, f9 = 67,
              f10 = 68, f11 = 133, f12 = 134;
constexpr int home = 71, up = 72, pageUp = 73, left = 75, right = 77, end = 79, down = 80,
              pageDown = 81, insert = 82, del = 83;
constexpr int ctrlAt = 3;  // Ctrl-@ (Ctrl-Space): the PC's NUL key
}  // namespace scan

// What a complete escape sequence means: an extended key (the scan code), an
// ordinary key byte (keypad keys in application mode), or nothing known.
struct SequenceKey {
  bool extended;
  int code;
};

// `body` is a complete sequence without its leading Esc: "[A", "OP", "[15~",
// "[1;5A", "[[A". Modifier parameters are ignored: Ctrl-Up is Up.
std::optional<SequenceKey> sequenceKey(std::string_view body);

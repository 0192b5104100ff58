// The floor under the key-to-frame figures: a program that answers each key
// at once with one line in one write, taken through the same pseudo-terminal
// and terminal emulator as the readers. What a reader takes beyond it is its
// own work; the rest is the terminal's round trip.
#pragma once

#include <string>

// The answering program's side, run in the pseudo-terminal: the bench's own
// executable started with `answerArgument`.
inline constexpr const char* answerArgument = "--answer";
int answerKeys();

// The median milliseconds from a key to its answer on the emulated screen,
// over `keys` keys, each sent after the line has been quiet a while.
// `self` is the bench's own executable.
double answerRoundTripMs(const std::string& self, int keys);

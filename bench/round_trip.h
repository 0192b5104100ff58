// The floor under the key-to-frame and processor-time figures: a program
// that answers each key at once with one line in one write, taken through
// the same pseudo-terminal and terminal emulator as the readers. What a
// reader takes beyond it is its own work; the rest is the terminal's round
// trip and what the system costs any program woken for a key.
#pragma once

#include <string>

// The answering program's side, run in the pseudo-terminal: the bench's own
// executable started with `answerArgument`.
inline constexpr const char* answerArgument = "--answer";
int answerKeys();

// The medians over `keys` keys, each sent after the line has been quiet as
// long as a reader's: the milliseconds from the key to its answer on the
// emulated screen, and the answering program's time on a processor for it,
// from the key to the next pause's end. `self` is the bench's own executable.
struct RoundTrip {
  double ms, cpuUs;
};
RoundTrip answerRoundTrip(const std::string& self, int keys);

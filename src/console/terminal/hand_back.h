// Giving the terminal back to the shell in haste, from a signal handler:
// after a crash, or when an orderly end is held up by a terminal that takes
// no output. Everything it needs is prepared beforehand, and it uses only
// calls that are safe in a handler; the output it waits for a bounded time,
// then abandons.
#pragma once

#include <termios.h>

#include <string_view>

// The shell's modes and the bytes that undo what the program asked of the
// terminal. Called again when the shell's modes change (after a stop).
void prepareHandBack(const termios& shellModes, std::string_view bytes);

// Async-signal-safe: whether the program's process group has the terminal,
// as a job in the foreground has it; a terminal without job control is
// always the program's.
bool inForeground();

// Whether the terminal is the program's to give back. While the shell has
// it (the program stopped, or was continued in the background) a hasty
// hand-back leaves it alone: the shell's modes and screen are already in
// place, and a change of modes from the background would stop the program.
void terminalHeld(bool held);

// Async-signal-safe: whether the terminal has room for output now. When it
// has, whatever holds the program up, it is not the terminal.
bool terminalTakesOutput();

// Async-signal-safe: unless the terminal is the shell's (not held, or its
// foreground another process group), puts the shell's modes back at once,
// discards the output a terminal that takes none has queued, then writes
// the prepared bytes as far as the terminal takes them within a quarter
// second.
void handBackInHaste();

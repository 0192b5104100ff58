// The signals a full-screen program on a terminal must answer: a change of
// size, a stop and continue, the requests to end and the crashes. The
// handlers of the first three only take note and wake the input wait; the
// console acts on them between its own steps, where it is safe to write to
// the terminal. A crash cannot wait for that: its handler gives the terminal
// back in haste and lets the signal end the program as it would have.
#pragma once

struct PendingSignals {
  bool resized = false;    // SIGWINCH
  bool stop = false;       // SIGTSTP (Ctrl-Z or from outside): put the terminal back, then stop
  bool continued = false;  // SIGCONT: the terminal may hold anything now
  int ending = 0;          // a signal whose default action ends the program
};

// Installs the handlers. A signal that was ignored when the program started
// (as nohup does for SIGHUP) stays ignored.
void installSignalHandlers();

// The descriptor that becomes readable when a signal arrives, for poll.
int signalWakeDescriptor();

// A descriptor of the program's own that reads wait on without a poll
// (-1: none). A signal's handler makes it non-blocking, so that a read
// waiting on it, or about to, returns at once; taking the signals makes it
// blocking again.
void wakeReadsOn(int fd);

// What arrived since the last call; clears all but the request to end.
PendingSignals takePendingSignals();

// A request to end has arrived: the program is on its way out, and a write
// that a signal interrupts is not worth taking up again.
bool endingRequested();

// Ends the program by `signo` with its default action, so that the parent
// learns the truth (and the shell shows 128 + it); a signal the program was
// told to ignore ends it with the status 128 + it instead.
[[noreturn]] void endBySignal(int signo);

// Stops the program by `signo` (a stop signal it catches) with the default
// action, as if it had not been caught: a shell then has it as a stopped
// job. Where no shell could continue it (a process group without a parent
// in the session, as under `xterm -e`) the system drops the stop and this
// returns at once; otherwise it returns once the program is continued.
void stopByDefault(int signo);

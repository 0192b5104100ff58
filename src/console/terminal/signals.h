// The signals a full-screen program on a terminal must answer: a change of
// size, a stop and continue, and the requests to end. The handlers only take
// note and wake the input wait; the console acts on them between its own
// steps, where it is safe to write to the terminal.
#pragma once

struct PendingSignals {
  bool resized = false;    // SIGWINCH
  bool stop = false;       // SIGTSTP from outside: put the terminal back, then stop
  bool continued = false;  // SIGCONT: the terminal may hold anything now
  int ending = 0;          // SIGTERM, SIGHUP, SIGINT or SIGQUIT: end with 128 + it
};

// Installs the handlers. A request to end that was ignored when the program
// started (as nohup does for SIGHUP) stays ignored.
void installSignalHandlers();

// The descriptor that becomes readable when a signal arrives, for poll.
int signalWakeDescriptor();

// What arrived since the last call; clears it.
PendingSignals takePendingSignals();

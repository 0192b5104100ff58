// The spooler's default printer queue, read as the status byte of a printer
// port.
#pragma once

#include <cstdint>

// What the spooler tells of the queue.
struct PrinterQueue {
  bool found = false;    // there is a default printer and the spooler answered for it
  bool offline = false;  // offline, or set to work offline
  bool error = false;
  bool notAvailable = false;
  bool paperOut = false;
  bool paperProblem = false;
  bool paused = false;
  bool busy = false;  // printing or otherwise busy
};

// No default printer, offline, in error or not available: time-out. Out of
// paper or a paper problem: out of paper. Otherwise ready, a paused queue
// too: the job waits in it. Selected unless paused, not busy unless busy.
std::uint8_t queueStatusByte(const PrinterQueue& queue);

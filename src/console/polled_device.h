// The input loop the real devices share: every wait and every question about
// input first brings the shown screen up to date, then looks at the queue
// of keys, and waits for more only as long as the call allows. A device
// supplies how it shows the screen, how it takes input within a time-out,
// its queue and its clock.
#pragma once

#include <cstdint>
#include <string>

#include "console/device.h"

class PolledDevice : public ConsoleDevice {
 public:
  // A key read ahead is handed over at once: the screen goes out when the
  // program next waits, so that typing ahead costs no frame per key.
  int readByte() final;
  bool byteWaiting() final;
  void waitForInput() final;
  // Keys typed meanwhile are read into the queue, where they wait in order.
  void delay(unsigned milliseconds) final;

 protected:
  static constexpr int withoutEnd = -1;

  virtual void show() = 0;
  // Takes the input that arrives within `timeoutMs` (withoutEnd: waits for
  // some), or ends the program when the input is gone.
  virtual void pump(int timeoutMs) = 0;
  virtual bool keyQueued() const = 0;
  virtual int takeKey() = 0;
  virtual bool motionPending() const = 0;
  virtual std::uint64_t nowMs() const = 0;  // a clock that never goes back
};

// A message the program leaves at its end (the fatal ones come without a
// line end), ended on a line of its own so that the shell's prompt starts a
// fresh one.
void endOnOwnLine(std::string& message);

// The signals that ask the packer to stop (Ctrl-C, a kill, the terminal
// gone) held off while OUT is written: each is noted, the write stops at its
// next piece and removes its temporary file, and the packer then ends by
// the signal as it would have at once.
#pragma once

#include <cstddef>

class StopSignals {
 public:
  StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  // Puts the handlers back, then ends the program by the signal that came,
  // if one did.
  ~StopSignals();

  bool arrived() const;
};

// The system's signals to stop, from its half (posix/ or windows/).
extern const int stopSignalList[];
extern const std::size_t stopSignalCount;

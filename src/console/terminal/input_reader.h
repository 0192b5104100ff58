// Reads the terminal: waits on it without spinning, takes whatever bytes are
// there, and keeps the decoded key bytes and mouse motion queued until the
// console asks for them. Nothing typed is lost while the program draws or
// waits; keys stay in the order they were typed.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "console/terminal/model/key_decoder.h"

std::uint64_t monotonicMs();

class InputReader {
 public:
  // Reads the terminal `fd` is open on, through a description of its own
  // where the system gives one.
  InputReader(int fd, DecoderSettings settings);
  ~InputReader();
  InputReader(const InputReader&) = delete;
  InputReader& operator=(const InputReader&) = delete;

  // Waits up to `timeoutMs` (negative: without end) for the terminal or a
  // signal, then reads and decodes what came. Returns early on a signal.
  void pump(int timeoutMs);

  bool hasKey() const { return !keys_.empty(); }
  int takeKey();
  // Vertical mouse motion counts only while reporting is on.
  void countMotion(bool on);
  bool hasMotion() const { return motion_ != 0; }
  int takeMotion();
  // The terminal is gone: the read found its end, or the line hung up.
  bool hungUp() const { return hungUp_; }

 private:
  void readAvailable();
  void decodePending();

  // The terminal opened anew: its blocking, which a signal turns off for a
  // moment, is the program's alone, where the standard input's is shared
  // with the shell. -1 where it could not be opened: every wait then polls.
  int own_;
  int fd_;
  DecoderSettings settings_;
  std::string pending_;  // bytes of an unfinished sequence
  std::uint64_t lastByteMs_ = 0;
  std::uint64_t quietSinceUs_ = 0;  // when a look without waiting last found nothing
  std::deque<std::uint8_t> keys_;
  MouseMotion mouse_;
  bool counting_ = false;
  int motion_ = 0;
  bool hungUp_ = false;
};

// Turns the bytes a terminal sends into the byte stream a PC keyboard gives
// the console: ordinary keys as their byte, extended keys as 0 and the scan
// code. Pure: the caller passes the bytes not yet decoded and how long ago
// the last of them arrived, and takes what is decoded off the front.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal/model/mouse_decoder.h"

// A user's ESCDELAY setting (milliseconds) or the usual 100 ms.
unsigned escapeDelayFrom(const char* setting);

struct DecoderSettings {
  // How long a lone Esc waits for the rest of a sequence; bytes of one
  // sequence may arrive up to this long apart and still join.
  unsigned escapeDelayMs = 100;
  bool utf8 = true;  // input characters arrive in UTF-8
};

struct DecodeStep {
  std::size_t consumed = 0;          // bytes taken from the front; 0: wait for more
  std::string keys;                  // console bytes for the taken bytes, maybe none
  std::optional<MouseReport> mouse;  // a mouse report among the taken bytes
};

// Decodes the first key, sequence or report at the front of `pending`.
// `idleMs` is the time since the last byte of `pending` arrived: an Esc or an
// unfinished sequence is only settled once the escape delay has passed.
DecodeStep decodeStep(std::string_view pending, unsigned idleMs, const DecoderSettings& settings);

// Decodes as far as `pending` allows; `consumed` says how far that was.
struct Decoded {
  std::size_t consumed = 0;
  std::string keys;
  std::vector<MouseReport> mouse;
};
Decoded decodeAll(std::string_view pending, unsigned idleMs, const DecoderSettings& settings);

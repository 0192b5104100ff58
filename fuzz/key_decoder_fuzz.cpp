// The terminal's key decoder on any byte stream arriving in any pieces at
// any pace, as the input reader drives it: it never takes more than it was
// given, its extended keys always come whole (0 and a scan code), once the
// escape delay has passed nothing is left waiting, and pieces that follow
// each other within the delay give the keys the whole stream gives.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/terminal/model/key_decoder.h"
#include "fuzz_data.h"

namespace {

void checkKeys(const std::string& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != '\0') continue;
    FUZZ_CHECK(i + 1 < keys.size());
    FUZZ_CHECK(keys[i + 1] != '\0');
    ++i;
  }
}

std::string decodeInto(std::string& pending, unsigned idleMs, const DecoderSettings& settings) {
  const Decoded decoded = decodeAll(pending, idleMs, settings);
  FUZZ_CHECK(decoded.consumed <= pending.size());
  checkKeys(decoded.keys);
  pending.erase(0, decoded.consumed);
  return decoded.keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzData input(data, size);
  const std::string delaySetting = input.text();
  DecoderSettings settings{escapeDelayFrom(delaySetting.c_str()), (input.byte() & 1) != 0};
  FUZZ_CHECK(settings.escapeDelayMs <= 10000);

  std::string pending, whole, keys;
  bool withinDelay = true;
  while (!input.empty()) {
    const std::size_t piece = input.byte() % 64 + 1;
    const unsigned idleMs = input.byte() * 2u;  // either side of the usual 100 ms
    const std::string_view bytes = input.bytes(piece);
    pending.append(bytes);
    whole.append(bytes);
    withinDelay = withinDelay && idleMs < settings.escapeDelayMs;
    keys += decodeInto(pending, idleMs, settings);
  }
  keys += decodeInto(pending, UINT_MAX, settings);
  FUZZ_CHECK(pending.empty());
  if (withinDelay) FUZZ_CHECK(keys == decodeInto(whole, UINT_MAX, settings));
  return 0;
}

// The crunched-screen decoder on any data, count and destination: it reads
// nothing past the count (the data lies in a heap block of exactly that
// size) and writes nothing past the visible screen, whose cells the text
// memory beyond it would otherwise take.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "console/console.h"
#include "fuzz_data.h"
#include "shell/crunched_screen.h"

namespace {

constexpr std::uint8_t untouchedChar = 0xFE;
constexpr TextAttr untouchedAttr = 0x5A;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzData input(data, size);
  // Destinations around the screen and far outside it, both signs.
  const int destination = static_cast<std::int16_t>(input.word());
  const std::string_view screen = input.bytes(0xFFFF);
  const auto count = static_cast<std::uint16_t>(screen.size());
  const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[count]);
  std::memcpy(exact.get(), screen.data(), count);

  for (int cell = 0; cell < bufferCells; ++cell) videoCells.put(cell, untouchedChar, untouchedAttr);
  decodeCrunchedScreen(exact.get(), destination, count);
  for (int cell = visibleCells; cell < bufferCells; ++cell) {
    FUZZ_CHECK(videoCells.charAt(cell) == untouchedChar);
    FUZZ_CHECK(videoCells.attrAt(cell) == untouchedAttr);
  }
  // The pen only ever moves on from the destination.
  for (int cell = 0; cell < destination && cell < visibleCells; ++cell)
    FUZZ_CHECK(videoCells.charAt(cell) == untouchedChar);
  return 0;
}

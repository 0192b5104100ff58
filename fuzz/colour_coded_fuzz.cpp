// Colour-coded strings of any content, in any window and at any position:
// nothing past the string's NUL is read (it lies in a heap block of exactly
// its size) and nothing outside the text memory is written.
#include <cstddef>
#include <cstdint>

#include "console/console.h"
#include "console/scripted/scripted_console.h"
#include "fuzz_data.h"
#include "textwin/textwin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzData input(data, size);
  static ScriptedConsole device;
  attachScripted(device);
  TextWindow window;
  const auto x = static_cast<std::int16_t>(input.byte() % 90);
  const auto y = static_cast<std::int16_t>(input.byte() % 30);
  const auto width = static_cast<std::int16_t>(input.byte() % 90);
  const auto fg = static_cast<std::int16_t>(input.byte());
  const auto bg = static_cast<std::int16_t>(input.byte());
  createWindow(&window, x, y, width, 1, fg, bg, 0, 0);
  // Column 0 asks for the string centred; others stand anywhere, even far off.
  const auto column = static_cast<std::int16_t>(input.word());
  const auto row = static_cast<std::int16_t>(input.byte() % 30);
  ExactCopy text(input.rest());
  writeColourCoded(&window, text.get(), column, row);
  return 0;
}

// The line-input field on any stream of keys, from any starting text, width
// and place: edits follow one another until the keys run out. The caller's
// text lies in a heap block of exactly the size the field may fill (the
// width and its NUL when the result is padded, 81 bytes otherwise); it
// always ends within it and holds nothing the field cannot show.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "console/console.h"
#include "console/scripted/scripted_console.h"
#include "fuzz_data.h"
#include "textwin/textwin.h"

namespace {

constexpr std::size_t longestText = 80;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzData input(data, size);
  ScriptedConsole device;
  attachScripted(device);
  const auto width = static_cast<std::int16_t>(input.byte() % longestText + 1);
  const auto column = static_cast<std::int16_t>(input.byte() % 82);
  const auto row = static_cast<std::int16_t>(input.byte() % 26);
  const bool pad = (input.byte() & 1) != 0;
  const std::size_t capacity = pad ? static_cast<std::size_t>(width) + 1 : longestText + 1;
  const std::unique_ptr<char[]> text(new char[capacity]);
  const std::string start(input.text().substr(0, pad ? width : longestText));
  std::memcpy(text.get(), start.c_str(), start.size() + 1);
  device.keys(input.rest());

  TextWindow window;
  createWindow(&window, 0, 0, 80, 25, 7, 1, 0, 0);
  try {
    for (;;) {
      editField(&window, text.get(), column, row, width, pad);
      FUZZ_CHECK(std::memchr(text.get(), '\0', capacity) != nullptr);
      FUZZ_CHECK(!hasNonPrintable(text.get()));
    }
  } catch (const ScriptExhausted&) {
  }
  return 0;
}

#include "console/windows/input_records.h"

#include <algorithm>

#include "common/cp437.h"

namespace {

// Make codes of the keys that alone give the PC nothing: Ctrl, the Shifts,
// Alt, the locks, and the Windows and menu keys a PC keyboard lacks.
constexpr std::uint16_t silentKeys[] = {0x1D, 0x2A, 0x36, 0x38, 0x3A, 0x45, 0x46, 0x5B, 0x5C, 0x5D};
constexpr std::uint16_t altScanCode = 0x38;
constexpr std::uint16_t escapeKey = 0x1B;  // the virtual key
// The keypad's digit keys, 7 to the decimal point; minus and plus between.
constexpr std::uint16_t keypadFirst = 0x47, keypadLast = 0x53;
constexpr std::uint16_t keypadMinus = 0x4A, keypadPlus = 0x4E;

bool silent(std::uint16_t scanCode) {
  return std::find(std::begin(silentKeys), std::end(silentKeys), scanCode) != std::end(silentKeys);
}

bool altKeypadDigit(const KeyRecord& key) {
  return key.alt && !key.ctrl && !key.enhanced && key.scanCode >= keypadFirst &&
         key.scanCode <= keypadLast && key.scanCode != keypadMinus && key.scanCode != keypadPlus;
}

// One press of the key, as bytes.
std::string pressBytes(const KeyRecord& key) {
  if (altKeypadDigit(key)) return {};
  if (key.virtualKey == escapeKey) return "\x1b";
  if (key.ch == 0 || (key.alt && !key.ctrl)) {
    if (silent(key.scanCode) || key.scanCode == 0 || key.scanCode > 0xFF) return {};
    return {'\0', static_cast<char>(key.scanCode)};
  }
  // Ctrl with Alt is AltGr on most keyboards: a character of its own.
  const int byte = key.ch < 0x80 ? key.ch : unicodeToCp437(key.ch);
  if (byte < 0) return {};
  return std::string(1, static_cast<char>(byte));
}

}  // namespace

std::string pcKeyBytes(const KeyRecord& key) {
  if (!key.down) {
    if (key.scanCode != altScanCode || key.ch == 0) return {};
    // The character typed on the keypad with Alt held, without Alt.
    return pressBytes({.down = true, .ch = key.ch});
  }
  const std::string once = pressBytes(key);
  std::string bytes;
  for (int i = 0; i < std::max<int>(key.repeat, 1); ++i) bytes += once;
  return bytes;
}

int MouseRows::absorb(const MouseRecord& mouse) {
  if (mouse.wheeled) {
    wheelRest -= mouse.wheelDelta;
    const int notches = wheelRest / notch;
    wheelRest -= notches * notch;
    return notches;
  }
  if (!mouse.moved) return 0;
  const int rows = seen ? mouse.row - lastRow : 0;
  seen = true;
  lastRow = mouse.row;
  return rows;
}

// The Windows console's key and mouse records as the PC keyboard and mouse
// driver would have delivered them.
#include "console/windows/input_records.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Virtual keys and make codes of the keys below.
constexpr std::uint16_t vkEscape = 0x1B, vkReturn = 0x0D, vkUp = 0x26, vkNext = 0x22, vkF1 = 0x70,
                        vkA = 0x41, vkX = 0x58, vkMenu = 0x12, vkShift = 0x10, vkControl = 0x11,
                        vkNumpad1 = 0x61, vkNumpad3 = 0x63, vkHome = 0x24;

KeyRecord press(std::uint16_t virtualKey, std::uint16_t scanCode, char16_t ch) {
  return {.down = true, .virtualKey = virtualKey, .scanCode = scanCode, .ch = ch};
}

KeyRecord withAlt(KeyRecord key) {
  key.alt = true;
  return key;
}

struct KeyCase {
  const char* what;
  KeyRecord key;
  std::string bytes;
};

TEST(ConsoleKeyRecords, BecomeThePcBytes) {
  KeyRecord ctrlA = press(vkA, 0x1E, u'\x01');
  ctrlA.ctrl = true;
  KeyRecord repeated = press(vkNext, 0x51, 0);
  repeated.repeat = 3;
  KeyRecord released = press(vkA, 0x1E, u'a');
  released.down = false;
  KeyRecord altGr = withAlt(press(0xDB, 0x1A, u'{'));
  altGr.ctrl = true;
  KeyRecord greyHome = press(vkHome, 0x47, 0);
  greyHome.enhanced = true;
  const KeyCase cases[] = {
      {"letter", press(vkA, 0x1E, u'a'), "a"},
      {"Enter", press(vkReturn, 0x1C, u'\r'), "\r"},
      {"Ctrl-A", ctrlA, "\x01"},
      {"a character beyond ASCII in code page 437", press(0, 0, u'ü'), "\x81"},
      {"a box corner", press(0, 0, u'╔'), "\xC9"},
      {"a character code page 437 lacks", press(0, 0, u'€'), ""},
      {"Up", press(vkUp, 0x48, 0), std::string("\0\x48", 2)},
      {"PgDn", press(vkNext, 0x51, 0), std::string("\0\x51", 2)},
      {"F1", press(vkF1, 0x3B, 0), std::string("\0\x3B", 2)},
      {"the grey Home", greyHome, std::string("\0\x47", 2)},
      {"PgDn held down, three repeats", repeated, std::string("\0\x51\0\x51\0\x51", 6)},
      {"Esc with its character", press(vkEscape, 0x01, u'\x1b'), "\x1b"},
      {"Esc without one", press(vkEscape, 0x01, 0), "\x1b"},
      {"Alt+X, an extended key", withAlt(press(vkX, 0x2D, u'x')), std::string("\0\x2D", 2)},
      {"AltGr's character", altGr, "{"},
      {"a key released", released, ""},
      {"Alt alone", withAlt(press(vkMenu, 0x38, 0)), ""},
      {"Shift alone", press(vkShift, 0x2A, 0), ""},
      {"Ctrl alone", press(vkControl, 0x1D, 0), ""},
      {"a key without a make code", press(0xFF, 0, 0), ""},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(pcKeyBytes(c.key), c.bytes) << c.what;
}

// Alt held, 1 then 3 on the keypad, Alt let go: the character 13 arrives
// with the release, and the digits give nothing meanwhile.
TEST(ConsoleKeyRecords, AltKeypadCharacterArrivesWithAltsRelease) {
  const KeyRecord altDown = withAlt(press(vkMenu, 0x38, 0));
  const KeyRecord one = withAlt(press(vkNumpad1, 0x4F, 0));
  const KeyRecord three = withAlt(press(vkNumpad3, 0x51, 0));
  KeyRecord altUp = press(vkMenu, 0x38, u'\r');
  altUp.down = false;
  std::string bytes;
  for (const KeyRecord& key : {altDown, one, three, altUp}) bytes += pcKeyBytes(key);
  EXPECT_EQ(bytes, "\r");
}

TEST(ConsoleMouseRecords, AddUpToRowsOfVerticalMotion) {
  MouseRows rows;
  EXPECT_EQ(rows.absorb({.row = 10, .moved = true}), 0)
      << "the first position is where counting starts";
  EXPECT_EQ(rows.absorb({.row = 13, .moved = true}), 3);
  EXPECT_EQ(rows.absorb({.row = 11, .moved = true}), -2);
  EXPECT_EQ(rows.absorb({.row = 11}), 0) << "a click moves nothing";
  // The wheel: a notch towards the user is a row down, away a row up.
  EXPECT_EQ(rows.absorb({.row = 11, .wheeled = true, .wheelDelta = -120}), 1);
  EXPECT_EQ(rows.absorb({.row = 11, .wheeled = true, .wheelDelta = 240}), -2);
  // A fine-grained wheel's steps add up to whole notches.
  EXPECT_EQ(rows.absorb({.row = 11, .wheeled = true, .wheelDelta = -60}), 0);
  EXPECT_EQ(rows.absorb({.row = 11, .wheeled = true, .wheelDelta = -60}), 1);
  EXPECT_EQ(rows.absorb({.row = 11, .wheeled = true, .wheelDelta = 40}), 0);
  EXPECT_EQ(rows.absorb({.row = 11, .wheeled = true, .wheelDelta = -40}), 0);
  // Pointer motion after the wheel counts from where the pointer was.
  EXPECT_EQ(rows.absorb({.row = 12, .moved = true}), 1);
}

}  // namespace

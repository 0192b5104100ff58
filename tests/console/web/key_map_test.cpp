// What each key pressed in the browser gives the console.
#include <gtest/gtest.h>

#include <string>

#include "console/web/key_map.h"

namespace {

// The braces pick the constructor that takes a list of characters, so the leading NUL stays in the
// string and its size is 2.
std::string extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

TEST(KeyMap, TheReadersKeysGiveThePcsBytes) {
  const std::pair<const char*, std::string> cases[] = {
      {"Enter", "\r"},
      {"Escape", "\x1b"},
      {"Backspace", "\b"},
      {"Tab", "\t"},
      {"F1", extended(59)},
      {"F2", extended(60)},
      {"Home", extended(71)},
      {"ArrowUp", extended(72)},
      {"PageUp", extended(73)},
      {"ArrowLeft", extended(75)},
      {"ArrowRight", extended(77)},
      {"End", extended(79)},
      {"ArrowDown", extended(80)},
      {"PageDown", extended(81)},
      {"Delete", extended(83)},
      {"a", "a"},
      {"Z", "Z"},
      {" ", " "},
      {"~", "~"},
      {"é", "\x82"},
      {"Ä", "\x8E"},
      {"£", "\x9C"},
      {"ß", "\xE1"},
  };
  for (const auto& [key, bytes] : cases) EXPECT_EQ(pcKeyBytes({key}), bytes) << key;
}

// An empty result leaves the key to the browser. The flags after the name are Ctrl, Alt and Cmd in
// that order, so x gives 0x18 with Ctrl but nothing with Alt alone.
TEST(KeyMap, CtrlXAbortsPrintingAndOtherShortcutsStayTheBrowsers) {
  EXPECT_EQ(pcKeyBytes({"x", true}), "\x18");
  EXPECT_EQ(pcKeyBytes({"X", true}), "\x18");
  const BrowserKey leftAlone[] = {
      {"c", true},                 // copy
      {"w", true},                 // close the tab
      {"F1", true},                // Ctrl-F1
      {"ArrowLeft", false, true},  // Alt-Left: back
      {"r", false, false, true},   // Cmd-R: reload
      {"x", false, true},          // Alt-X
  };
  for (const BrowserKey& key : leftAlone) EXPECT_EQ(pcKeyBytes(key), "") << key.key;
}

// Browsers may report AltGr as Ctrl and Alt held together, so the pair must not count as a
// shortcut, or @ and the backslash could not be typed on many layouts.
TEST(KeyMap, CtrlAndAltTogetherTypeTheCharacterAsAltGrDoes) {
  EXPECT_EQ(pcKeyBytes({"@", true, true}), "@");
  EXPECT_EQ(pcKeyBytes({"\\", true, true}), "\\");
}

TEST(KeyMap, KeysWithoutAPcByteAreNotTaken) {
  // U+263A is the picture of byte 0x01, but sending that byte would mean Ctrl-A, so it gives
  // nothing.
  for (const char* key :
       {"F3", "F5", "F6", "F11", "F12", "Shift", "Control", "Insert", "Unidentified", "€", "ab", "",
        "\x7F", "\x01", "\xE2\x98\xBA" /* U+263A, a picture */})
    EXPECT_EQ(pcKeyBytes({key}), "") << key;
}

}  // namespace

// Text from outside, shown in a message, can neither act on the terminal nor
// run off the line.
#include "common/harmless_text.h"

#include <gtest/gtest.h>

namespace {

TEST(HarmlessText, ControlBytesShowAsCodesAndLongTextIsCut) {
  const std::string sixtyFour(64, 'a');
  const struct {
    std::string text, shown;
  } cases[] = {
      {"xterm-256color", "xterm-256color"},
      {"xterm\x1b]0;T\a\x1b[?1049h", "xterm\\x1B]0;T\\x07\\x1B[?1049h"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x7f\x9b\xc3\xa9\r\n", "\\x7F\\x9B\\xC3\\xA9\\x0D\\x0A"},
      {sixtyFour, sixtyFour},
      {sixtyFour + "b", sixtyFour + "..."},
      {std::string(100, '\x1b'),
       [] {
         std::string codes;
         for (int at = 0; at < 64; ++at) codes += "\\x1B";
         return codes + "...";
       }()},
      {"", ""},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(harmlessText(text), shown) << shown;
}

// A file's name keeps its letters in any language and its whole length; only
// what could act on a terminal, or is no text at all, becomes a code.
TEST(HarmlessText, NamesKeepTheirTextAndLoseTheirControls) {
  const std::string long_name = std::string(200, 'a') + ".txt";
  const struct {
    std::string name, shown;
  } cases[] = {
      {"Handbuch-f\xC3\xBCr.txt", "Handbuch-f\xC3\xBCr.txt"},
      {"doc\x1b]2;PWNED\a\x1b[31mred.txt", "doc\\x1B]2;PWNED\\x07\\x1B[31mred.txt"},
      {"a\nb\x7f", "a\\x0Ab\\x7F"},
      {"\xC2\x9B"
       "31m",
       "\\xC2\\x9B31m"},                 // C1's CSI, written in UTF-8
      {"bad\xFF\xC3", "bad\\xFF\\xC3"},  // no UTF-8, and a sequence cut off
      {long_name, long_name},
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(harmlessName(name), shown) << shown;
}

}  // namespace

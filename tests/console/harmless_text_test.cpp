// Text from outside, shown in a message, can neither act on the terminal nor
// run off the line.
#include "console/harmless_text.h"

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

}  // namespace

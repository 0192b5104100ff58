/*
 * These tests cover the key filter beneath the field editor: a matcher that looks a byte up in a
 * pattern of single characters and ranges, the reader that drops keys until one matches, and a
 * check for unprintable text. The matcher's result is a position counted from 1, with 0 for no
 * match. The reader applies one pattern to ordinary bytes and another to the codes that follow a
 * zero byte.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/scripted_kit.h"
#include "textwin/textwin.h"

namespace {

// The pattern in a buffer of exactly its length, so that a read outside it
// is caught.
std::int16_t matchExact(std::uint8_t c, const std::string& pattern) {
  std::vector<char> exact(pattern.begin(), pattern.end());
  exact.push_back('\0');
  return keySetMatch(c, exact.data());
}

TEST(KeySetMatch, PositionsOfBytesAndRanges) {
  // A bound gives its own position, while a byte strictly inside a range gives the position of the
  // first dot. In ";..@HIPQ", 59 gives 1, 60 gives 2 and 64 gives 4. With signed bounds "\xf0..~"
  // runs from -16 to 126, so 0xf8, which is -8, matches and 0x80, which is -128, does not.
  struct Case {
    std::string pattern;
    int c;
    std::int16_t want;
  } cases[] = {
      {" ..~", ' ', 1},
      {" ..~", '~', 4},
      {" ..~", 'a', 2},
      {" ..~", 31, 0},
      {" ..~", 127, 0},
      {" ..~", 128, 0},
      {" ..~", 255, 0},
      {" ..~", '.', 2},
      {";..@HIPQ", 59, 1},
      {";..@HIPQ", 60, 2},
      {";..@HIPQ", 63, 2},
      {";..@HIPQ", 64, 4},
      {";..@HIPQ", 65, 0},
      {";..@HIPQ", 'H', 5},
      {";..@HIPQ", 'Q', 8},
      {";..@HIPQ", 'J', 0},
      // Dots that are no range marker are members.
      {"A..", '.', 2},
      {"A..", 'A', 1},
      {"A..", 'B', 0},
      {"A.", '.', 2},
      {"..A", '.', 1},
      {"..A", 'A', 3},
      {"..A", '-', 0},
      {"...A", '@', 2},
      // Bounds compare as signed bytes.
      {"\x80..\xff", 0x90, 2},
      {"\x80..\xff", 'a', 0},
      {"\xf0..~", 'a', 2},
      {"\xf0..~", 0xf8, 2},
      {"\xf0..~", 0x80, 0},
      // The upper bound of one range may be the lower bound of the next.
      {"a..c..e", 'b', 2},
      {"a..c..e", 'c', 4},
      {"a..c..e", 'd', 5},
      {"a..c..e", 'e', 7},
      // The first match wins.
      {"ab..z", 'b', 2},
      {"ab..z", 'c', 3},
      {"", 'a', 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(matchExact(static_cast<std::uint8_t>(c.c), c.pattern), c.want)
        << '"' << c.pattern << "\" " << c.c;
}

TEST(KeySetMatch, TheFieldsKeySets) {
  // Zero is left out because it ends a pattern and announces an extended key.
  for (int c = 1; c < 256; ++c) {
    const bool printable = c >= 32 && c <= 126;
    EXPECT_EQ(keySetMatch(c, fieldCharKeys) != 0, printable || c == 13 || c == 8 || c == 27) << c;
    EXPECT_EQ(keySetMatch(c, fieldEndKeys) != 0, c == 13 || c == 27) << c;
    const bool exit = (c >= 59 && c <= 64) || c == 72 || c == 73 || c == 80 || c == 81;
    EXPECT_EQ(keySetMatch(c, fieldExitKeys) != 0, exit) << c;
    // No code is in both the exit and the edit set, and Ins, 82, is in neither.
    const bool edit = c == 71 || c == 75 || c == 77 || c == 79 || c == 83;
    EXPECT_EQ(keySetMatch(c, fieldEditKeys) != 0, edit) << c;
  }
}

// Each script ends in the key that is to be accepted; everything before it
// must be dropped without a sound.
TEST(ReadFilteredKey, AcceptsOnlyKeysOfTheSetForTheirKind) {
  struct Case {
    const char* what;
    std::vector<int> bytes;
    const char* ordinary;
    const char* extended;
    bool upperCase;
    // Ordinary keys come back as their byte and extended ones as their code plus 100, so 'H' gives
    // 72 and Up gives 172.
    KeyCode want;
  } cases[] = {
      {"upper-cased letter", {'h'}, "H", "", true, 72},
      {"letter as typed", {'h', 'H'}, "H", "", false, 72},
      {"only letters are upper-cased",
       {0xe1, '1'},
       "\xc1"
       "1",
       "",
       true,
       '1'},
      {"extended Up against an ordinary H", {0, 72, 13}, "H\r", "", false, 13},
      {"ordinary H against an extended H", {'H', 0, 72}, "\r", "H", false, 172},
      {"empty extended set", {0, 59, 0, 80, 'x'}, "x", "", false, 'x'},
      {"F7 outside the exit keys", {0, 65, 0, 64}, "", fieldExitKeys, false, 164},
      {"F1 through the exit keys", {0, 59}, "", fieldExitKeys, false, 159},
      {"codes above 126", {127, 128, 200, 255, '~'}, fieldCharKeys, "", false, '~'},
      {"Tab and control keys", {9, 1, 31, 8}, fieldCharKeys, fieldEditKeys, false, 8},
  };
  for (const Case& c : cases) {
    ScriptedConsole device;
    freshKit(device);
    // Extended keys are queued here as their two raw bytes, 0 and then the code.
    for (int byte : c.bytes) device.key(byte);
    EXPECT_EQ(readFilteredKey(c.ordinary, c.extended, c.upperCase), c.want) << c.what;
    // An empty script shows that a dropped extended key lost both its bytes; a code left behind
    // would be read as an ordinary character.
    EXPECT_TRUE(device.scriptDone()) << c.what;
    EXPECT_EQ(device.bells, 0) << c.what;
  }
}

TEST(HasNonPrintable, OnlyBytesFromSpaceToTilde) {
  struct Case {
    const char* text;
    bool want;
  } cases[] = {
      {"", false},       {"Hello World 42 ~", false}, {"tab\there", true},
      {"del\x7f", true}, {"box \xc4", true},          {"\x01", true},
      {"\xff", true},
  };
  for (const Case& c : cases) EXPECT_EQ(hasNonPrintable(c.text), c.want) << c.text;
}

}  // namespace

/*
 * These tests run a one-line field editor through scripted key presses and judge it by the text
 * buffer, the drawn cells, the bell count and the cursor. The fixture opens one dialog, and its
 * edit helper loads the buffer, queues the whole script, runs the editor and checks that no key is
 * left over. The console subclass notes the cursor before each byte is handed out, which is how a
 * test learns the cursor position during an edit. Keys and screen cells are shared by the edits of
 * one test, so loops rely on each edit using up its own script.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/scripted_kit.h"
#include "textwin/textwin.h"

namespace {

// Where the console cursor stood, and in what shape, each time the field
// waited for a key.
class CursorWatchingConsole : public ScriptedConsole {
 public:
  struct Wait {
    int column, row;
    CursorShape shape;
  };
  // Holds one entry per byte read, not per key: an extended key arrives as two bytes and so leaves
  // two entries.
  std::vector<Wait> waits;

  // The cursor is noted before the byte is delivered, so an entry shows the result of the keys
  // before it and not of the key being read.
  int readByte() override {
    const ConsoleState& state = consoleState();
    waits.push_back({state.cursorColumn, state.cursorRow, state.cursorShape});
    return ScriptedConsole::readByte();
  }
};

// Extended keys in a script, told apart from ordinary bytes.
constexpr int extended = 1000;
// The offset lies above any byte value, so one int list can mix both kinds. F1 is 1059 here,
// script() turns it back into extended code 59, and the editor reports it as 159.
constexpr int F1 = extended + 59, F2 = extended + 60, F3 = extended + 61, F4 = extended + 62,
              F5 = extended + 63, F6 = extended + 64, F7 = extended + 65, Home = extended + 71,
              Up = extended + 72, PgUp = extended + 73, Left = extended + 75, Right = extended + 77,
              End = extended + 79, Down = extended + 80, PgDn = extended + 81, Ins = extended + 82,
              Del = extended + 83;
constexpr int Enter = 13, Esc = 27, Backspace = 8, Tab = 9;

// The high digit is the background, 4, and the low digit the foreground, 14.
constexpr TextAttr fieldAttr = 0x4E;  // yellow on red
constexpr std::uint8_t fill = 176;

// The search dialog's field: window column 5, row 2 of a 40-wide dialog
// centred at x 20, so screen columns from 25 on, screen row 12.
constexpr int firstColumn = 25;
constexpr int fieldRow = 12;

class FieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freshKit(device);
    createWindow(&dialog, 0, 10, 40, 5, 0, 7, 0, 0);
    openPanel(&dialog, 0);
  }

  // Queues keys without running anything. Since the editor reads until a key ends the edit, a
  // script must contain such a key.
  void script(const std::vector<int>& keys) {
    for (int key : keys)
      if (key >= extended)
        device.extendedKey(key - extended);
      else
        device.key(key);
  }

  // Edits `text` in a buffer of 81 bytes with the given keys.
  bool edit(const std::string& initial, const std::vector<int>& keys, std::int16_t width = 32,
            bool padResult = false) {
    // The filler makes the bytes behind the terminator nonzero, so a result that lost its
    // terminator would compare as too long. The initial text may have at most 80 characters to fit
    // with its terminator.
    std::memset(text, 'Z', sizeof text);
    std::strcpy(text, initial.c_str());
    script(keys);
    const bool result = editField(&dialog, text, 5, 2, width, padResult);
    // Keys left over would mean that the edit ended early, and they would also leak into the next
    // edit of a looping test.
    EXPECT_TRUE(device.scriptDone());
    return result;
  }

  // The cursor position p while the field waited for its last key.
  int lastPosition() const { return device.waits.back().column - firstColumn; }

  // A width one larger than the field's also takes in the cell just after it.
  std::string shown(int width = 32) {
    return rowText(fieldRow, firstColumn, firstColumn + width - 1);
  }

  CursorWatchingConsole device;
  TextWindow dialog;
  char text[81];
};

// The text must not be longer than the width, because the subtraction is unsigned. "J" becomes J
// and 31 fill characters.
std::string withFill(const std::string& s, int width = 32) {
  return s + std::string(width - s.size(), static_cast<char>(fill));
}

TEST_F(FieldTest, FirstCharacterReplacesTheText) {
  // Hidden beforehand, so that the test can tell the normal shape during the edit from the old
  // shape being put back after it.
  consoleCursorShape(cursorHidden);
  EXPECT_TRUE(edit("hello", {'J', Enter}));
  EXPECT_STREQ(text, "J");
  ASSERT_EQ(device.waits.size(), 2u);
  EXPECT_EQ(device.waits[0].column, firstColumn) << "the cursor starts on the h";
  EXPECT_EQ(device.waits[0].row, fieldRow);
  EXPECT_EQ(device.waits[0].shape, cursorNormal);
  EXPECT_EQ(lastPosition(), 1);
  EXPECT_EQ(shown(), withFill("J"));
  for (int column = firstColumn; column < firstColumn + 32; ++column)
    EXPECT_EQ(attrAt(column, fieldRow), fieldAttr);
  EXPECT_EQ(lastFieldKey, 13);
  EXPECT_EQ(consoleState().cursorShape, cursorHidden);
  // The field is drawn in its own colours, and the dialog must have its own attribute back for
  // later writes.
  EXPECT_EQ(dialog.attr, 0x70);
  EXPECT_EQ(attrAt(firstColumn - 1, fieldRow), 0x70) << "nothing drawn before the field";
}

TEST_F(FieldTest, FieldIsDrawnInTheFieldColoursAndFill) {
  // Only the background changes, so 0x4E becomes 0x1E.
  fieldBg = 1;
  defaultFill = '_';
  EXPECT_FALSE(edit("hello", {Esc}, 8));
  // Nine cells are read for a field of eight: the ninth is a plain dialog blank, so the fill stops
  // at the field's width.
  EXPECT_EQ(shown(9), "hello___ ");
  EXPECT_EQ(attrAt(firstColumn, fieldRow), 0x1E);
  EXPECT_EQ(attrAt(firstColumn + 8, fieldRow), 0x70);
}

TEST_F(FieldTest, KeysThatEndTheEditAtOnce) {
  // An extended key is reported as its code plus 100, for instance Up as 72 + 100 = 172. Esc is
  // the one key here that gives false.
  struct Case {
    int key;
    bool result;
    std::uint8_t lastKey;
  } cases[] = {
      {Enter, true, 13}, {Esc, false, 27},  {F1, true, 159},   {F2, true, 160},
      {F3, true, 161},   {F4, true, 162},   {F5, true, 163},   {F6, true, 164},
      {Up, true, 172},   {PgUp, true, 173}, {Down, true, 180}, {PgDn, true, 181},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(edit("hello", {c.key}), c.result) << c.key;
    EXPECT_STREQ(text, "hello") << c.key;
    EXPECT_EQ(lastFieldKey, c.lastKey) << c.key;
    EXPECT_EQ(shown(), withFill("hello")) << c.key;
  }
  EXPECT_EQ(device.bells, 0);
}

TEST_F(FieldTest, ExitKeyCharactersTypedFirstAreText) {
  // These characters have the same numbers as the extended exit keys: ';' is 59 like F1 and 'H' is
  // 72 like Up. Only the leading zero byte of an extended key tells them apart.
  for (char c : std::string(";<?@HIPQ")) {
    EXPECT_TRUE(edit("hello", {c, Enter})) << c;
    EXPECT_EQ(text, std::string(1, c));
  }
}

// End is the first key and already counts as editing, so the exit keys after it no longer leave
// the field. The remaining keys belong to no key set and are dropped without a bell.
TEST_F(FieldTest, LaterExitKeysAndForeignKeysDoNothing) {
  EXPECT_TRUE(
      edit("hello", {End, F1, Up, PgUp, Down, PgDn, F6, F7, Tab, Ins, 1, 31, 127, 200, Enter}));
  EXPECT_STREQ(text, "hello");
  EXPECT_EQ(lastPosition(), 5);
  EXPECT_EQ(lastFieldKey, 13);
  EXPECT_EQ(device.bells, 0);
}

TEST_F(FieldTest, UnprintableTextIsEmptiedInTheCallersBuffer) {
  for (const char* unprintable : {"tab\there", "box \xc4\xc4"}) {
    // Esc normally leaves the caller's text alone, so the empty result shows that the buffer was
    // cleared before the editing began.
    EXPECT_FALSE(edit(unprintable, {Esc})) << unprintable;
    EXPECT_STREQ(text, "") << unprintable;
    EXPECT_EQ(shown(), withFill("")) << unprintable;
  }
}

TEST_F(FieldTest, EditingKeys) {
  const std::string forty = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
  const std::string thirtyTwo = forty.substr(0, 32);
  // The position is the cursor's offset in the field, from 0 to 31 at width 32. In the first case
  // three Rights put the cursor on d, and Backspace removes c and steps back to 2. A first typed
  // character cuts the text at the cursor: two Rights and X turn "abcdef" into "abX". On a
  // 40-character text End stops at 31, and Del there removes that one character and keeps the
  // eight behind it.
  struct Case {
    const char* what;
    std::string initial;
    std::vector<int> keys;
    std::string want;
    int position;
    int bells;
  } cases[] = {
      {"Backspace in the middle", "abcdef", {Right, Right, Right, Backspace, Enter}, "abdef", 2, 0},
      {"Del in the middle", "abcdef", {Right, Right, Right, Del, Enter}, "abcef", 3, 0},
      {"Del at the end", "abcdef", {End, Del, Enter}, "abcdef", 6, 0},
      {"typing ends the text", "abcdef", {Right, Right, 'X', Enter}, "abX", 3, 0},
      {"Home", "abc", {End, Home, 'Z', Enter}, "Z", 1, 0},
      {"End on a short text", "abc", {End, Enter}, "abc", 3, 0},
      {"End on a full text", thirtyTwo, {End, Enter}, thirtyTwo, 31, 0},
      {"End on a longer text", forty, {End, Enter}, forty, 31, 0},
      {"Backspace at the start", "abc", {Backspace, Enter}, "abc", 0, 1},
      {"Left at the start", "abc", {Right, Left, Left, Enter}, "abc", 0, 1},
      {"Right after the last character", "ab", {Right, Right, Right, Enter}, "ab", 2, 1},
      {"Right on the last cell", forty, {End, Right, Enter}, forty, 31, 1},
      {"Del on the last cell of a longer text",
       forty,
       {End, Del, Enter},
       forty.substr(0, 31) + forty.substr(32),
       31,
       0},
  };
  for (const Case& c : cases) {
    // The device lives through all the cases, so the count has to start over for each.
    device.bells = 0;
    EXPECT_TRUE(edit(c.initial, c.keys)) << c.what;
    EXPECT_EQ(text, c.want) << c.what;
    EXPECT_EQ(lastPosition(), c.position) << c.what;
    EXPECT_EQ(device.bells, c.bells) << c.what;
  }
}

TEST_F(FieldTest, TypingPastTheLastCellReplacesTheLastCharacter) {
  const std::string typed = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
  std::vector<int> keys(typed.begin(), typed.end());
  keys.push_back(Enter);
  EXPECT_TRUE(edit("", keys));
  // The first 31 characters fill cells 0 to 30; the other nine all land in cell 31, each replacing
  // the one before, and D comes last.
  EXPECT_EQ(text, typed.substr(0, 31) + "D");
  EXPECT_EQ(lastPosition(), 31);
  EXPECT_EQ(shown(), text);
  EXPECT_EQ(device.bells, 0);
}

TEST_F(FieldTest, LongerTextIsShownWholeAndKept) {
  const std::string forty = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
  EXPECT_TRUE(edit(forty, {Enter}));
  EXPECT_EQ(text, forty);
  // The text covers columns 25 to 64, beyond the field's last column, 56, and the dialog's right
  // border, 61. Column 65 is still blank.
  EXPECT_EQ(rowText(fieldRow, firstColumn, firstColumn + 40), forty + " ");
}

TEST_F(FieldTest, EscDropsTheEdit) {
  EXPECT_FALSE(edit("hello", {'x', 'y', Esc}));
  EXPECT_STREQ(text, "hello");
  EXPECT_EQ(shown(), withFill("xy")) << "the field stays as last drawn";
  // The ending key is recorded even though the edit is dropped.
  EXPECT_EQ(lastFieldKey, 27);
  EXPECT_EQ(consoleState().cursorShape, cursorHidden);
}

TEST_F(FieldTest, PaddedResultWhateverEndsTheEdit) {
  // Padding fills up to the width of 6 with blanks, after Esc too, and never shortens: eight
  // characters stay eight. The buffer must therefore hold the width plus a terminator.
  struct Case {
    std::string initial;
    std::vector<int> keys;
    bool result;
    const char* want;
  } cases[] = {
      {"abc", {Enter}, true, "abc   "},        {"abc", {Esc}, false, "abc   "},
      {"abc", {F1}, true, "abc   "},           {"abc", {End, 'd', Enter}, true, "abcd  "},
      {"abcdefgh", {Enter}, true, "abcdefgh"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(edit(c.initial, c.keys, 6, true), c.result) << c.initial;
    EXPECT_STREQ(text, c.want) << c.initial;
  }
}

// Widths and texts the field cannot hold are refused before anything is
// drawn or read.
TEST_F(FieldTest, RefusesWhatItCannotHold) {
  struct Case {
    std::string initial;
    std::int16_t width;
  } cases[] = {{"abc", 0}, {"abc", -1}, {"abc", 81}, {std::string(81, 'a'), 32}};
  std::vector<std::uint8_t> before(std::begin(videoCells.bytes), std::end(videoCells.bytes));
  for (const Case& c : cases) {
    // The buffer is exactly as long as its text, so padding it would write past its end.
    std::vector<char> buffer(c.initial.begin(), c.initial.end());
    buffer.push_back('\0');
    // A waiting key shows whether a refused call reads anything. It is taken out again below, so
    // that the next case starts with an empty script.
    device.key(Enter);
    EXPECT_FALSE(editField(&dialog, buffer.data(), 5, 2, c.width, true)) << c.width;
    EXPECT_EQ(std::string(buffer.data()), c.initial) << c.width;
    EXPECT_FALSE(device.scriptDone()) << c.width;
    device.readByte();
  }
  EXPECT_EQ(std::vector<std::uint8_t>(std::begin(videoCells.bytes), std::end(videoCells.bytes)),
            before);
  EXPECT_EQ(lastFieldKey, 0);
}

}  // namespace

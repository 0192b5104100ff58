#include "console/terminal/model/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const DecoderSettings usual{};
constexpr unsigned settled = 100;  // the usual escape delay has passed

std::string decode(std::string_view bytes, unsigned idleMs = settled) {
  return decodeAll(bytes, idleMs, usual).keys;
}

std::string ext(int scanCode) { return {'\0', static_cast<char>(scanCode)}; }

struct Sequence {
  const char* terminal;
  const char* bytes;
  std::string keys;
};

// What the terminals send for the extended keys, and the PC's bytes for them.
const Sequence sequences[] = {
    {"xterm", "\x1bOP", ext(59)},
    {"xterm", "\x1bOQ", ext(60)},
    {"xterm", "\x1bOR", ext(61)},
    {"xterm", "\x1bOS", ext(62)},
    {"xterm", "\x1b[15~", ext(63)},
    {"xterm", "\x1b[17~", ext(64)},
    {"xterm", "\x1b[18~", ext(65)},
    {"xterm", "\x1b[19~", ext(66)},
    {"xterm", "\x1b[20~", ext(67)},
    {"xterm", "\x1b[21~", ext(68)},
    {"xterm", "\x1b[23~", ext(133)},
    {"xterm", "\x1b[24~", ext(134)},
    {"xterm", "\x1b[A", ext(72)},
    {"xterm", "\x1b[B", ext(80)},
    {"xterm", "\x1b[C", ext(77)},
    {"xterm", "\x1b[D", ext(75)},
    {"xterm", "\x1b[H", ext(71)},
    {"xterm", "\x1b[F", ext(79)},
    {"xterm", "\x1b[2~", ext(82)},
    {"xterm", "\x1b[3~", ext(83)},
    {"xterm", "\x1b[5~", ext(73)},
    {"xterm", "\x1b[6~", ext(81)},
    {"xterm app", "\x1bOA", ext(72)},
    {"xterm app", "\x1bOB", ext(80)},
    {"xterm app", "\x1bOC", ext(77)},
    {"xterm app", "\x1bOD", ext(75)},
    {"xterm app", "\x1bOH", ext(71)},
    {"xterm app", "\x1bOF", ext(79)},
    {"xterm ctrl", "\x1b[1;5A", ext(72)},
    {"xterm shift", "\x1b[1;2P", ext(59)},
    {"xterm ctrl", "\x1b[5;5~", ext(73)},
    {"xterm ctrl", "\x1bO5P", ext(59)},
    {"tmux/screen", "\x1b[1~", ext(71)},
    {"tmux/screen", "\x1b[4~", ext(79)},
    {"vt220", "\x1b[11~", ext(59)},
    {"vt220", "\x1b[12~", ext(60)},
    {"vt220", "\x1b[13~", ext(61)},
    {"vt220", "\x1b[14~", ext(62)},
    {"linux", "\x1b[[A", ext(59)},
    {"linux", "\x1b[[B", ext(60)},
    {"linux", "\x1b[[C", ext(61)},
    {"linux", "\x1b[[D", ext(62)},
    {"linux", "\x1b[[E", ext(63)},
    {"rxvt", "\x1b[7~", ext(71)},
    {"rxvt", "\x1b[8~", ext(79)},
    {"rxvt ctrl", "\x1b[5^", ext(73)},
    {"rxvt shift", "\x1b[3$", ext(83)},
    {"rxvt shift", "\x1b[a", ext(72)},
    {"rxvt ctrl", "\x1bOd", ext(75)},
    {"keypad", "\x1bOM", "\r"},
    {"keypad", "\x1bOp", "0"},
    {"keypad", "\x1bOy", "9"},
    {"keypad", "\x1bOk", "+"},
};

TEST(KeyDecoder, ExtendedKeysOfEveryTerminalFamily) {
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(std::string(sequence.terminal) + " " + (sequence.bytes + 1));
    const std::string_view bytes = sequence.bytes;
    // Whole, and again with the delay not yet passed: a complete sequence
    // never waits for the Esc rule.
    EXPECT_EQ(decode(bytes), sequence.keys);
    const Decoded early = decodeAll(bytes, 0, usual);
    EXPECT_EQ(early.keys, sequence.keys);
    EXPECT_EQ(early.consumed, bytes.size());
  }
}

TEST(KeyDecoder, OrdinaryKeysAsThePcDeliversThem) {
  const struct {
    std::string bytes, keys;
  } cases[] = {
      {"a", "a"},
      {"\r", "\r"},
      {"\t", "\t"},
      {"\x18", "\x18"},  // Ctrl-X
      {"\x7f", "\b"},
      {"\b", "\b"},  // Backspace
      {"\x03", "\x03"},
      {"\x1a", "\x1a"},
      {"\x1c", "\x1c"},                // Ctrl-C, -Z, -backslash
      {std::string(1, '\0'), ext(3)},  // Ctrl-@
      {"\xc3\xa9", "\x82"},
      {"\xc3\xbc", "\x81"},
      {"\xc2\xa3", "\x9c"},      // é ü £
      {"\xe2\x94\x80", "\xc4"},  // ─
      {"\xe2\x82\xac", ""},      // € is not in the page
      {"\xe2\x98\xba", ""},      // ☺ is no Ctrl-A
      {"\x80", ""},
      {"\xc3", ""},  // broken UTF-8 dropped
  };
  for (const auto& [bytes, keys] : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(decode(bytes), keys);
  }
}

TEST(KeyDecoder, KeysStayInTheirOrder) {
  EXPECT_EQ(decode("ab\x1b[Bc\x1bOP\r"), "ab" + ext(80) + "c" + ext(59) + "\r");
}

// The Esc rule, with the time since the last byte as the input.
TEST(KeyDecoder, LoneEscWaitsForTheDelayThenArrives) {
  const struct {
    unsigned idleMs;
    std::string keys;
    std::size_t consumed;
  } cases[] = {{0, "", 0}, {99, "", 0}, {100, "\x1b", 1}, {5000, "\x1b", 1}};
  for (const auto& [idleMs, keys, consumed] : cases) {
    SCOPED_TRACE(idleMs);
    const Decoded decoded = decodeAll("\x1b", idleMs, usual);
    EXPECT_EQ(decoded.keys, keys);
    EXPECT_EQ(decoded.consumed, consumed);
  }
}

TEST(KeyDecoder, EscDelayComesFromTheUsersSetting) {
  const struct {
    const char* setting;
    unsigned delayMs;
  } cases[] = {{nullptr, 100}, {"", 100},     {"25", 25},         {"0", 0},
               {"abc", 100},   {"30ms", 100}, {"99999999", 10000}};
  for (const auto& [setting, delayMs] : cases) {
    SCOPED_TRACE(setting ? setting : "unset");
    EXPECT_EQ(escapeDelayFrom(setting), delayMs);
  }
  const DecoderSettings quick{25, true};
  EXPECT_EQ(decodeAll("\x1b", 24, quick).keys, "");
  EXPECT_EQ(decodeAll("\x1b", 25, quick).keys, "\x1b");
}

// A sequence that comes in pieces over a slow line joins while each piece
// arrives within the delay of the one before.
TEST(KeyDecoder, SequenceArrivingInPiecesJoins) {
  std::string pending;
  std::string keys;
  for (char byte : std::string_view("\x1b[15~")) {
    pending += byte;
    const Decoded decoded = decodeAll(pending, 99, usual);
    keys += decoded.keys;
    pending.erase(0, decoded.consumed);
  }
  EXPECT_EQ(keys, ext(63));
  EXPECT_TRUE(pending.empty());
}

// Esc and a key within the delay is that key with Alt: the PC's extended
// key for it, or nothing where the PC has none; never the Esc key.
TEST(KeyDecoder, EscBeforeAnotherKeyIsAnAltKey) {
  const struct {
    std::string bytes, keys;
  } cases[] = {
      {"\x1bx", ext(0x2D)},
      {"\x1bX", ext(0x2D)},  // shifted or not
      {"\x1bq", ext(0x10)},
      {"\x1bp", ext(0x19)},
      {"\x1b"
       "a",
       ext(0x1E)},
      {"\x1bl", ext(0x26)},
      {"\x1bz", ext(0x2C)},
      {"\x1bm", ext(0x32)},
      {"\x1b"
       "1",
       ext(0x78)},
      {"\x1b"
       "0",
       ext(0x81)},
      {"\x1b=", ext(0x83)},
      {"\x1b]", ext(0x1B)},
      {"\x1b`", ext(0x29)},
      {"\x1b\\", ext(0x2B)},
      {"\x1b/", ext(0x35)},
      {"\x1b\x7f", ext(0x0E)},
      {"\x1b\r", ext(0x1C)},
      {"\x1b\t", ext(0xA5)},
      {"\x1b!", ""},
      {"\x1b ", ""},
      {"\x1b\x03", ""},                   // no PC key
      {"\x1b\xc3\xa9x", "x"},             // Alt and a character beyond ASCII, whole
      {"\x1bxy", ext(0x2D) + "y"},        // the key after the chord is a key of its own
      {"\x1b\x1bx", "\x1b" + ext(0x2D)},  // Esc twice: the first is the Esc key
      {"\x1b\x1b[A", "\x1b" + ext(72)},
  };
  for (const auto& [bytes, keys] : cases) {
    SCOPED_TRACE(bytes.substr(1));
    const Decoded decoded = decodeAll(bytes, 0, usual);
    EXPECT_EQ(decoded.keys, keys);
    EXPECT_EQ(decoded.consumed, bytes.size());
  }
  // A character cut off after the Esc waits for the rest within the delay.
  EXPECT_EQ(decodeAll("\x1b\xc3", 0, usual).consumed, 0u);
  EXPECT_EQ(decodeAll("\x1b\xc3", settled, usual).consumed, 2u);
  EXPECT_EQ(decodeAll("\x1b\xc3", settled, usual).keys, "");
}

TEST(KeyDecoder, UnknownOrBrokenSequencesAreDroppedWhole) {
  const struct {
    std::string bytes, keys;
  } cases[] = {
      {"\x1b[99~", ""},                              // no such key
      {"\x1b[200~hi", "hi"},                         // bracketed paste marker around typed text
      {"\x1b[I", ""},                                // focus report
      {"\x1b[?1;2c", ""},                            // a terminal's answer to a question
      {"\x1b[1;5Z", ""},                             // unknown final byte
      {"\x1b[[Z", ""},                               // Linux console, unknown
      {"\x1bOz", ""},                                // SS3, unknown
      {"\x1b[12", ""},                               // unfinished when the delay ran out
      {"\x1b[1\x1b[A", ext(72)},                     // broken by the next sequence
      {"\x1b[1\r", "\r"},                            // broken by a control key
      {"\x1b[" + std::string(40, '1') + "~x", "x"},  // runaway parameters
  };
  for (const auto& [bytes, keys] : cases) {
    SCOPED_TRACE(bytes.substr(1));
    const Decoded decoded = decodeAll(bytes, settled, usual);
    EXPECT_EQ(decoded.keys, keys);
    EXPECT_EQ(decoded.consumed, bytes.size());
  }
}

TEST(KeyDecoder, UnfinishedSequenceWaitsWithinTheDelay) {
  for (std::string_view bytes : {"\x1b[", "\x1b[1", "\x1b[1;5", "\x1bO", "\x1b[[", "\x1b[<0;1"}) {
    SCOPED_TRACE(bytes.substr(1));
    const Decoded decoded = decodeAll(bytes, 50, usual);
    EXPECT_EQ(decoded.consumed, 0u);
    EXPECT_EQ(decoded.keys, "");
  }
  EXPECT_EQ(decodeAll("a\x1b[1", 50, usual).consumed, 1u);
}

TEST(KeyDecoder, MouseReportsAreTakenApartFromKeys) {
  const Decoded decoded = decodeAll("x\x1b[<64;10;5My\x1b[M`!!", 0, usual);
  EXPECT_EQ(decoded.keys, "xy");
  ASSERT_EQ(decoded.mouse.size(), 2u);
  EXPECT_EQ(decoded.mouse[0].buttons, 64);
  EXPECT_EQ(decoded.mouse[0].column, 10);
  EXPECT_EQ(decoded.mouse[0].row, 5);
  EXPECT_EQ(decoded.mouse[1].buttons, 64);
  EXPECT_EQ(decoded.mouse[1].row, 1);
}

TEST(KeyDecoder, HighBytesOutsideUtf8AreDropped) {
  const DecoderSettings narrow{100, false};
  EXPECT_EQ(decodeAll("a\xe9z", settled, narrow).keys, "az");
}

}  // namespace

// Keys and the mouse through a real terminal: the bytes a terminal sends
// arrive in the program as a PC keyboard would deliver them.
#include <gtest/gtest.h>

#include "probe_session.h"

namespace {

struct KeyCase {
  const char* bytes;
  const char* logged;  // the console bytes, as the probe logs them
};

struct TerminalFamily {
  const char* term;
  std::vector<KeyCase> keys;
};

const TerminalFamily families[] = {
    {"xterm-256color",
     {{"\x1bOP", "00 3b"},    {"\x1bOS", "00 3e"},  {"\x1b[15~", "00 3f"}, {"\x1b[21~", "00 44"},
      {"\x1b[A", "00 48"},    {"\x1b[B", "00 50"},  {"\x1b[C", "00 4d"},   {"\x1b[D", "00 4b"},
      {"\x1b[H", "00 47"},    {"\x1b[F", "00 4f"},  {"\x1bOH", "00 47"},   {"\x1bOF", "00 4f"},
      {"\x1b[5~", "00 49"},   {"\x1b[6~", "00 51"}, {"\x1b[2~", "00 52"},  {"\x1b[3~", "00 53"},
      {"\x1b[1;5B", "00 50"}, {"\r", "0d"},         {"\t", "09"},          {"\x7f", "08"},
      {"\x18", "18"},         {"\xc3\xa9", "82"}}},
    {"screen",
     {{"\x1b[1~", "00 47"},
      {"\x1b[4~", "00 4f"},
      {"\x1bOA", "00 48"},
      {"\x1bOB", "00 50"},
      {"\x1bOP", "00 3b"},
      {"\x1b[11~", "00 3b"},
      {"\x1b[20~", "00 43"},
      {"\x1b[5~", "00 49"},
      {"\x08", "08"}}},
    {"linux",
     {{"\x1b[[A", "00 3b"},
      {"\x1b[[B", "00 3c"},
      {"\x1b[[E", "00 3f"},
      {"\x1b[17~", "00 40"},
      {"\x1b[1~", "00 47"},
      {"\x1b[4~", "00 4f"},
      {"\x1b[A", "00 48"},
      {"\x1b[6~", "00 51"},
      {"\x1b[3~", "00 53"}}},
};

// Each family's keys under its own TERM, one after another; an unknown
// sequence between them leaves nothing behind.
TEST(TerminalInput, KeySequencesOfEachTerminalFamily) {
  for (const TerminalFamily& family : families) {
    SCOPED_TRACE(family.term);
    PtySession session;
    PtySession::Options options;
    options.env["TERM"] = family.term;
    ASSERT_TRUE(startReadyProbe(session, options)) << session.screenText();
    std::string log;
    for (const KeyCase& key : family.keys) {
      session.send(key.bytes);
      session.send("\x1b[99~");
      log += std::string(key.logged) + " ";
      ASSERT_TRUE(waitForLog(session, log))
          << "after " << (key.bytes + (key.bytes[0] == 0x1b)) << ": " << probeLog(session);
    }
    quitProbe(session);
  }
}

TEST(TerminalInput, LoneEscArrivesWithoutAnotherKey) {
  PtySession session;
  ASSERT_TRUE(startReadyProbe(session));
  session.send("\x1b");
  EXPECT_TRUE(waitForLog(session, "1b "));
  // A sequence after it is a key of its own.
  session.send("\x1b[B");
  EXPECT_TRUE(waitForLog(session, "1b 00 50 "));
  quitProbe(session);
}

// With a long escape delay a sequence whose bytes come apart (a slow line)
// still joins: the Esc is held while the rest is on its way.
TEST(TerminalInput, SequenceInPiecesJoinsWithinTheUsersEscDelay) {
  PtySession session;
  PtySession::Options options;
  options.env["ESCDELAY"] = "60000";
  ASSERT_TRUE(startReadyProbe(session, options));
  session.send("\x1b");
  pauseFor(session, std::chrono::milliseconds(300));
  session.send("a");  // within the delay: Alt-a
  ASSERT_TRUE(waitForLog(session, "00 1e "));
  // Spaced out so that the program reads each piece on its own.
  for (const char* piece : {"\x1b[", "1", "5~"}) {
    session.send(piece);
    pauseFor(session, std::chrono::milliseconds(300));
  }
  EXPECT_TRUE(waitForLog(session, "00 1e 00 3f "));
  quitProbe(session);
}

TEST(TerminalInput, KeysTypedDuringADelayStayQueuedInOrder) {
  PtySession session;
  ASSERT_TRUE(startReadyProbe(session));
  session.send("d");
  ASSERT_TRUE(waitForStatus(session, "delaying"));
  session.send("1");
  session.send("\x1b[A");
  session.send("2");
  ASSERT_TRUE(waitForStatus(session, "delay done"));
  EXPECT_TRUE(waitForLog(session, "64 31 00 48 32 "));
  quitProbe(session);
}

// Each change of size wakes the wait for a key (the screen is drawn
// again), and after each the program sleeps in that wait again, not
// spinning; the standard input, whose blocking it shares with the shell,
// is never made non-blocking; the next key still comes.
TEST(TerminalInput, SignalsWakeTheWaitForAKeyWhichThenSleepsAgain) {
  PtySession session;
  ASSERT_TRUE(startReadyProbe(session));
  for (int turn = 0; turn < 4; ++turn) {
    SCOPED_TRACE(turn);
    const std::size_t before = session.written().size();
    session.resize(turn % 2 == 0 ? 100 : 80, 25);
    ASSERT_TRUE(session.waitUntil([&] { return session.written().size() > before; }));
    EXPECT_TRUE(session.waitAsleepForInput());
    EXPECT_FALSE(session.nonBlocking(STDIN_FILENO));
  }
  session.send("a");
  EXPECT_TRUE(waitForLog(session, "61 "));
  quitProbe(session);
}

TEST(TerminalInput, BellRingsOnce) {
  PtySession session;
  ASSERT_TRUE(startReadyProbe(session));
  session.send("b");
  ASSERT_TRUE(waitForStatus(session, "bell rung"));
  EXPECT_TRUE(session.waitUntil([&] { return session.bells() == 1; }));
  quitProbe(session);
  EXPECT_EQ(session.bells(), 1);
}

TEST(TerminalInput, MouseWheelAndVerticalMotionCountRows) {
  PtySession session;
  ASSERT_TRUE(startReadyProbe(session));
  EXPECT_FALSE(session.mouseReporting());
  session.send("m");
  ASSERT_TRUE(waitForStatus(session, "mouse on"));
  ASSERT_TRUE(session.waitUntil([&] { return session.mouseReporting(); }));
  EXPECT_NE(session.written().find("\x1b[?1003h"), std::string::npos);
  EXPECT_NE(session.written().find("\x1b[?1006h"), std::string::npos);
  session.send("\x1b[<65;10;10M");  // wheel towards the user
  EXPECT_TRUE(waitForLog(session, "6d m+1 "));
  session.send("\x1b[<64;10;10M");  // and away
  EXPECT_TRUE(waitForLog(session, "6d m+1 m-1 "));
  session.send("\x1b[<35;10;10M");  // the pointer, first seen
  session.send("\x1b[<35;30;10M");  // sideways: nothing
  session.send("\x1b[<35;30;13M");  // three rows down
  EXPECT_TRUE(waitForLog(session, "6d m+1 m-1 m+3 "));
  quitProbe(session);
  EXPECT_FALSE(session.mouseReporting());
}

// Reports of cells no terminal has would add up past the limits of the
// count and turn a step down into a step up.
TEST(TerminalInput, AbsurdMousePositionsLeaveTheCountInRange) {
  PtySession session;
  ASSERT_TRUE(startReadyProbe(session));
  session.send("m");
  ASSERT_TRUE(waitForStatus(session, "mouse on"));
  session.send("\x1b[<35;1;0M\x1b[<35;1;2147483647M\x1b[<65;1;1M");
  EXPECT_TRUE(waitForLog(session, "6d m+1 ")) << probeLog(session);
  quitProbe(session);
}

TEST(TerminalInput, NoMouseOnATerminalThatCannotReportOne) {
  PtySession session;
  PtySession::Options options;
  options.env["TERM"] = "vt100";
  ASSERT_TRUE(startReadyProbe(session, options));
  session.send("m");
  EXPECT_TRUE(waitForStatus(session, "no mouse"));
  quitProbe(session);
  EXPECT_EQ(session.written().find("\x1b[?1003h"), std::string::npos);
}

}  // namespace

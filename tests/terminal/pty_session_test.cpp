// The harness itself: what a program writes reaches the emulated screen as a
// terminal would show it, however the program's writes cut the output.
#include <gtest/gtest.h>

#include "pty_session.h"

namespace {

// A character whose bytes come in two writes, the second after the first
// has been read: the box line U+2500 is E2 94 80.
TEST(PtySession, CharacterSplitBetweenWritesShowsWhole) {
  PtySession session;
  session.start({"/bin/sh", "-c", "printf 'a\\342\\224'; sleep 0.3; printf '\\200b'"});
  ASSERT_EQ(session.waitExit(), 0);
  EXPECT_EQ(session.rowText(1), "a─b");
}

}  // namespace

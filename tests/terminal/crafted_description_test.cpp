// The reader on a terminal whose description is made here: a mode the
// description cannot end is never used, and in UTF-8 the reader writes
// nothing but UTF-8, whatever the description's line-drawing set takes.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "pty_session.h"
#include "support/scratch_directory.h"
#include "support/utf8_bytes.h"

namespace {

// The reader on a terminal whose description is made here.
class CraftedDescription : public testing::Test {
 protected:
  void compile(const std::string& source) {
    std::ofstream(scratch.path() / "source") << source;
    const std::string command = "tic -x -o '" + scratch.path().string() + "' '" +
                                (scratch.path() / "source").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  void start(const std::string& type) {
    PtySession::Options options;
    options.env = {{"TERM", type}, {"TERMINFO", scratch.path().string()}, {"LANG", "C.UTF-8"}};
    options.unsetEnv = {"LC_ALL", "LC_CTYPE"};
    session.start({DOXVIEW_PROGRAM}, options);
    ASSERT_TRUE(session.waitForText("Create ASCII DoX")) << session.screenText();
  }

  ScratchDirectory scratch{"crafted"};
  PtySession session;
};

// No rmcup, no cnorm: the reader stays on the normal screen with its cursor
// shown, as it could give neither back.
TEST_F(CraftedDescription, NoAlternateScreenOrHiddenCursorWithoutTheirEnds) {
  compile(
      "broken|xterm-256color without rmcup and cnorm,\n\trmcup@, cnorm@, use=xterm-256color,\n");
  start("broken");
  EXPECT_FALSE(session.alternateScreen());
  session.signal(SIGTERM);
  EXPECT_EQ(session.waitExit(), 128 + SIGTERM);
  EXPECT_FALSE(session.alternateScreen());
  EXPECT_TRUE(session.cursor().visible);
  EXPECT_EQ(session.written().find("\x1b[?1049h"), std::string::npos);
  EXPECT_EQ(session.written().find("\x1b[?25l"), std::string::npos);
}

// The cygwin console's line-drawing set takes the PC's own bytes: in UTF-8
// the box lines go out as UTF-8 instead.
TEST_F(CraftedDescription, EightBitLineDrawingDrawsInUtf8) {
  compile(
      "pcboxes|xterm-256color with the PC's own box lines,\n"
      "\tsmacs=\\E[11m, rmacs=\\E[10m, acsc=q\\304x\\263l\\332k\\277m\\300j\\331,\n"
      "\tuse=xterm-256color,\n");
  start("pcboxes");
  session.send("\r");
  ASSERT_TRUE(session.waitForText("% Read")) << session.screenText();
  session.signal(SIGTERM);
  EXPECT_EQ(session.waitExit(), 128 + SIGTERM);
  EXPECT_TRUE(onlyUtf8(session.written()));
  EXPECT_EQ(session.written().find("\x1b[11m"), std::string::npos);
  EXPECT_NE(session.written().find("\xe2\x94\x80"), std::string::npos) << "a box line, ─";
}

}  // namespace

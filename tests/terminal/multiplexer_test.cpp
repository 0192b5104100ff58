// The reader inside the terminal multiplexers, which stand between it and
// the terminal with screens of their own: the end looks as on the terminal
// itself, the thank-you line above the shell's next line and nothing of the
// reader's screen left around it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pty_session.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

struct MultiplexerCase {
  const char* name;
  const char* program;
  const char* config;
  std::vector<std::string> (*argv)(const fs::path& directory, const std::string& command);
};

std::vector<std::string> screenArgv(const fs::path& directory, const std::string& command) {
  return {"/usr/bin/screen", "-c", (directory / "config").string(), "/bin/sh", "-c", command};
}

std::vector<std::string> tmuxArgv(const fs::path& directory, const std::string& command) {
  return {"/usr/bin/tmux",
          "-S",
          (directory / "socket").string(),
          "-f",
          (directory / "config").string(),
          "new-session",
          command};
}

const MultiplexerCase multiplexers[] = {
    // GNU screen's alternate screen is off unless asked for.
    {"GNU screen", "/usr/bin/screen", "startup_message off\nterm screen\n", screenArgv},
    {"tmux", "/usr/bin/tmux", "set -g default-terminal tmux-256color\nset -g status off\n",
     tmuxArgv},
};

class Multiplexer : public testing::TestWithParam<MultiplexerCase> {
 protected:
  void TearDown() override { session.hangUp(); }

  ScratchDirectory scratch{"mux"};
  const fs::path& directory = scratch.path();
  PtySession session;
};

TEST_P(Multiplexer, EndLeavesTheThankYouLineAboveTheShellsNextLine) {
  const MultiplexerCase& mux = GetParam();
  if (!fs::exists(mux.program)) GTEST_SKIP() << mux.name << " is not installed";
  std::ofstream(directory / "config") << mux.config;
  fs::create_directory(directory / "sockets");
  chmod((directory / "sockets").c_str(), 0700);
  PtySession::Options options;
  options.env["SCREENDIR"] = (directory / "sockets").string();
  options.env["HOME"] = directory.string();
  options.unsetEnv = {"TMUX", "STY"};
  // The shell has written a few lines before; after the reader it writes its
  // next line and waits, so that the window stays.
  const std::string command = "cd '" + directory.string() + "' && seq 1 3 && '" + DOXVIEW_PROGRAM +
                              "'; echo next; exec sleep 60";
  session.start(mux.argv(directory, command), options);
  ASSERT_TRUE(session.waitForText("Create ASCII DoX")) << session.screenText();
  session.send("\x1b[B");
  ASSERT_TRUE(session.waitUntil([&] { return session.cell(28, 19).bg.isIndex(4); }))
      << session.screenText();
  session.send("\r");
  ASSERT_TRUE(session.waitForText("[ Press any key to continue ]")) << session.screenText();
  session.send("k");
  ASSERT_TRUE(session.waitForText("Thanks for reading")) << session.screenText();
  session.send("q");
  ASSERT_TRUE(session.waitForText("next")) << session.screenText();

  int thanks = 0;
  for (int row = 1; row <= 25; ++row)
    if (session.rowText(row) == "Thanks for choosing KOV/Velocitra!") thanks = row;
  ASSERT_NE(thanks, 0) << session.screenText();
  EXPECT_EQ(session.rowText(thanks + 1), "next") << session.screenText();
  EXPECT_TRUE(session.cell(1, thanks).fg.isIndex(11));
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      if (row != thanks) {
        ASSERT_EQ(session.cell(column, row).bg.kind, PtyColour::defaultColour)
            << column << "," << row << "\n"
            << session.screenText();
      }
}

INSTANTIATE_TEST_SUITE_P(Terminal, Multiplexer, testing::ValuesIn(multiplexers),
                         [](const testing::TestParamInfo<MultiplexerCase>& info) {
                           return std::string(info.param.name) == "tmux" ? "Tmux" : "GnuScreen";
                         });

}  // namespace

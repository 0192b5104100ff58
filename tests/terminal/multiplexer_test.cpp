// The reader inside the terminal multiplexers, which stand between it and
// the terminal with screens of their own: the end looks as on the terminal
// itself, the thank-you line above the shell's next line and nothing of the
// reader's screen left around it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document_page.h"
#include "pty_session.h"
#include "screen_reading.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

struct MultiplexerCase {
  const char* name;
  const char* testName;
  const char* program;
  const char* config;
  std::vector<std::string> (*argv)(const fs::path& directory, const std::string& command);
  // The command that ends the multiplexer's server, which outlives its
  // client: a hang-up only detaches the client, and the reader in the
  // window would go on running for good.
  std::string (*end)(const fs::path& directory);
};

std::vector<std::string> screenArgv(const fs::path& directory, const std::string& command) {
  return {"/usr/bin/screen", "-S", "doxview", "-c", (directory / "config").string(),
          "/bin/sh",         "-c", command};
}

std::string screenEnd(const fs::path& directory) {
  return "SCREENDIR='" + (directory / "sockets").string() + "' /usr/bin/screen -S doxview -X quit";
}

std::string tmuxEnd(const fs::path& directory) {
  return "/usr/bin/tmux -S '" + (directory / "socket").string() + "' kill-server";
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
    {"GNU screen", "GnuScreen", "/usr/bin/screen", "startup_message off\nterm screen\n", screenArgv,
     screenEnd},
    // The type GNU screen gives its windows on a 256-colour terminal, whose
    // description allows the line-drawing set in UTF-8.
    {"GNU screen as screen.xterm-256color", "GnuScreenXterm", "/usr/bin/screen",
     "startup_message off\nterm screen.xterm-256color\n", screenArgv, screenEnd},
    {"tmux", "Tmux", "/usr/bin/tmux", "set -g default-terminal tmux-256color\nset -g status off\n",
     tmuxArgv, tmuxEnd},
};

class Multiplexer : public testing::TestWithParam<MultiplexerCase> {
 protected:
  // The server goes with the test, whatever its outcome, and the reader in
  // its window with it.
  void TearDown() override {
    // The test may have ended the server already; then this finds none.
    if (started_) std::system((GetParam().end(directory) + " >/dev/null 2>&1").c_str());
    session.hangUp();
  }

  // The multiplexer with its own configuration alone, running `command` in
  // the reader's directory.
  void startIn(const MultiplexerCase& mux, const std::string& command) {
    std::ofstream(directory / "config") << mux.config;
    fs::create_directory(directory / "sockets");
    chmod((directory / "sockets").c_str(), 0700);
    PtySession::Options options;
    options.env["SCREENDIR"] = (directory / "sockets").string();
    options.env["HOME"] = directory.string();
    options.unsetEnv = {"TMUX", "STY"};
    session.start(mux.argv(directory, "cd '" + directory.string() + "' && " + command), options);
    started_ = true;
  }

  // Sends a lone Esc and waits for what it does; how long that took.
  std::chrono::milliseconds escUntil(const std::function<bool()>& done) {
    const auto sent = std::chrono::steady_clock::now();
    session.send("\x1b");
    EXPECT_TRUE(session.waitUntil(done, std::chrono::seconds(3))) << session.screenText();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 sent);
  }

  ScratchDirectory scratch{"mux"};
  const fs::path& directory = scratch.path();
  PtySession session;
  bool started_ = false;
};

TEST_P(Multiplexer, EndLeavesTheThankYouLineAboveTheShellsNextLine) {
  const MultiplexerCase& mux = GetParam();
  if (!fs::exists(mux.program)) GTEST_SKIP() << mux.name << " is not installed";
  // The shell has written a few lines before; after the reader it writes its
  // next line and waits, so that the window stays.
  startIn(mux, "seq 1 3 && '" + std::string(DOXVIEW_PROGRAM) + "'; echo next; exec sleep 60");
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

// Box lines pass through the multiplexer as the document has them, in
// whichever form the type it gives the reader calls for.
TEST_P(Multiplexer, BoxLinesShowAsTheDocumentHasThem) {
  const MultiplexerCase& mux = GetParam();
  if (!fs::exists(mux.program)) GTEST_SKIP() << mux.name << " is not installed";
  const std::optional<DocumentPage> page = firstBoxPage();
  ASSERT_TRUE(page.has_value()) << "the document draws no box";
  startIn(mux, "'" + std::string(DOXVIEW_PROGRAM) + "'; exec sleep 60");
  EXPECT_TRUE(viewerTurnsTo(session, *page)) << session.screenText();
}

// Esc is the only way out of the question, the search dialog and the
// viewer: pressed once, with no key after it, it acts as soon as the
// multiplexer has waited out its own time for the terminal's sequences
// (GNU screen's maptimeout, tmux's escape-time) and the reader its delay.
TEST_P(Multiplexer, ALoneEscActsWithoutAnotherKey) {
  const MultiplexerCase& mux = GetParam();
  if (!fs::exists(mux.program)) GTEST_SKIP() << mux.name << " is not installed";
  startIn(mux, "'" + std::string(DOXVIEW_PROGRAM) + "'; exec sleep 60");
  ASSERT_TRUE(session.waitForText("Use our own viewer")) << session.screenText();
  session.send("\r");
  ASSERT_TRUE(session.waitForText("% Read")) << session.screenText();
  session.send("\x1bOP");  // F1
  ASSERT_TRUE(session.waitUntil([&] {
    return session.screenText().find("Enter text string") != std::string::npos &&
           session.cursor().visible;
  })) << session.screenText();
  const int fieldRow = session.cursor().row;
  session.send("zz\r");
  ASSERT_TRUE(session.waitUntil([&] { return session.cursor().row != fieldRow; }));

  const std::chrono::milliseconds question =
      escUntil([&] { return session.cursor().row == fieldRow; });
  const std::chrono::milliseconds dialog =
      escUntil([&] { return session.screenText().find("Enter text string") == std::string::npos; });
  const std::chrono::milliseconds viewer =
      escUntil([&] { return session.screenText().find("% Read") == std::string::npos; });
  for (const auto& [what, took] : {std::pair{"question", question}, std::pair{"dialog", dialog},
                                   std::pair{"viewer", viewer}}) {
    RecordProperty(std::string("esc_ms_") + what, static_cast<int>(took.count()));
    EXPECT_LT(took, std::chrono::seconds(1)) << what;
  }
  session.send("k");
  EXPECT_TRUE(session.waitForText("Thanks for choosing")) << session.screenText();
}

INSTANTIATE_TEST_SUITE_P(Terminal, Multiplexer, testing::ValuesIn(multiplexers),
                         [](const testing::TestParamInfo<MultiplexerCase>& info) {
                           return std::string(info.param.testName);
                         });

}  // namespace

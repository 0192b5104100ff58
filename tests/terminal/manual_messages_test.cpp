// The built-in manual's table of messages against what the reader writes:
// every message the reader ends with is in the table, word for word, and
// the table holds no message the reader never writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pty_session.h"
#include "screen_reading.h"
#include "shell/embedded_document.h"
#include "support/manual_messages.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const std::string manualPath = std::string(DOXVIEW_SOURCE_DIR) + "/data/manual.txt";

// Written by the window kit when its panels or the memory run out, which no
// run from outside can bring about; the scripted runs of tests/shell end
// with them and hold them against the table (ManualMessages there).
const std::vector<std::string> keptForTheKit = {"ERROR: Unknown error!",
                                                "ERROR: Not enuff memory!"};

// A copy of the reader whose document area says it holds a stream that is
// none: the reader finds it damaged at start-up.
std::string damagedReader(const fs::path& directory) {
  std::ifstream in(DOXVIEW_PROGRAM, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  const std::string head(reinterpret_cast<const char*>(documentArea.head), areaTagSize);
  const std::size_t at = bytes.find(head);
  if (at == std::string::npos || bytes.find(head, at + 1) != std::string::npos) return "";
  const std::uint32_t length = narrowImageSize + 1;
  for (int i = 0; i < 4; ++i)
    bytes[at + areaTagSize + areaNumberSize + i] = static_cast<char>(length >> (8 * i));
  bytes[at + areaContentOffset] = bytes[at + areaContentOffset + 1] = 0;
  const fs::path path = directory / "damaged";
  std::ofstream(path, std::ios::binary) << bytes;
  fs::permissions(path, fs::perms::owner_all);
  return path.string();
}

// The one line the reader ended with: on the error output before it takes
// the terminal, or alone on the screen it hands back.
std::string endingLine(PtySession& session) {
  EXPECT_EQ(session.waitExit(), 255) << session.screenText();
  const std::string& written = session.written();
  return written.starts_with("doxview: ") ? written.substr(0, written.find('\r'))
                                          : session.rowText(1);
}

TEST(ManualMessages, TableHoldsWhatTheReaderWritesAndNothingElse) {
  const std::vector<std::string> table = manualMessages(manualPath);
  ASSERT_FALSE(table.empty()) << manualPath;
  ScratchDirectory directory{"messages", ScratchDirectory::entered};
  std::vector<std::string> written = keptForTheKit;

  const struct {
    const char* term;  // nothing: TERM unset
    bool stdinNotTerminal;
  } refusals[] = {{nullptr, false}, {"", false}, {"dumb", false}, {"xterm", true}};
  for (const auto& [term, stdinNotTerminal] : refusals) {
    PtySession session;
    const PtySession::Options options = PtySession::Options::refusal(term, stdinNotTerminal);
    session.start({DOXVIEW_PROGRAM}, options);
    written.push_back(endingLine(session));
  }
  {
    PtySession session;
    session.start({"/bin/sh", "-c", std::string("exec '") + DOXVIEW_PROGRAM + "' > output"});
    written.push_back(endingLine(session));
  }
  // The export's two failures: a directory in the way, then the file size
  // limit part way through the writing.
  fs::create_directory("ASCII.DOX");
  for (const std::string limit : {"", "ulimit -f 4 && "}) {
    if (!limit.empty()) fs::remove("ASCII.DOX");
    PtySession session;
    session.start({"/bin/sh", "-c", limit + "exec '" + DOXVIEW_PROGRAM + "'"});
    ASSERT_TRUE(session.waitForText("Create ASCII DoX")) << session.screenText();
    session.send("\x1b[B");
    ASSERT_TRUE(session.waitUntil([&] {
      return session.cell(28, 19).bg.isIndex(terminalColour::blue);
    })) << session.screenText();
    session.send("\r");
    written.push_back(endingLine(session));
  }
  const std::string damaged = damagedReader(directory.path());
  ASSERT_NE(damaged, "");
  {
    PtySession session;
    session.start({damaged});
    written.push_back(endingLine(session));
  }

  for (const std::string& line : written)
    EXPECT_TRUE(std::any_of(table.begin(), table.end(),
                            [&](const std::string& m) { return fillsMessage(m, line); }))
        << "the manual's table lacks: " << line;
  for (const std::string& message : table)
    EXPECT_TRUE(std::any_of(written.begin(), written.end(),
                            [&](const std::string& w) { return fillsMessage(message, w); }))
        << "the reader never writes: " << message;
}

// The table's reading itself: lines of one message joined, placeholders
// standing for any text but nothing else.
TEST(ManualMessages, PlaceholdersStandForTheReadersWords) {
  EXPECT_TRUE(fillsMessage("ERROR: Cannot write ASCII.DOX: reason",
                           "ERROR: Cannot write ASCII.DOX: File too large"));
  EXPECT_FALSE(fillsMessage("ERROR: Cannot write ASCII.DOX: reason",
                            "ERROR: Cannot create ASCII.DOX: File too large"));
  EXPECT_TRUE(
      fillsMessage("doxview: TERM is \"name\", which (x)", "doxview: TERM is \"a.b\", which (x)"));
  EXPECT_FALSE(fillsMessage("ERROR: Not enuff memory!", "ERROR: Not enuff memory"));
}

}  // namespace

// The reader under abuse on a real terminal: a megabyte of random bytes
// typed into the viewer and into the search field, a storm of resizes while
// paging, and whole runs under valgrind's memcheck. Each ends with a clean
// sequence of keys that must lead to a known screen and out, so a reader
// that hangs, falls over or stops hearing Esc fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "console/terminal/model/escape_sequences.h"
#include "console/terminal/model/key_decoder.h"
#include "pty_session.h"
#include "support/scratch_directory.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

const std::string viewerStatus =
    " Quit ESC│Search F1│Print F2│ Scroll [Mouse ↑ ↓ PgUp-PgDn Home-End] │% Read ";

// No spooler programs on the path: a print key met among random bytes finds
// the printer not ready instead of printing on this machine.
PtySession::Options readerOptions() {
  PtySession::Options options;
  options.env["PATH"] = "/nonexistent";
  return options;
}

// Waits until nothing has been written for `quiet`.
void settle(PtySession& session, milliseconds quiet) {
  std::size_t before;
  do {
    before = session.written().size();
    session.waitUntil([] { return false; }, quiet);
  } while (session.written().size() != before);
}

// What a random stream leaves out, as the terminal's decoder reads it.
struct Leaving {
  bool enter;  // CR and the keypad's Enter, which would close the search field
  // F1 and F2: their dialogs have tests of their own, and each ends in a
  // message box that waits 1.5 s.
  bool dialogKeys;
};

// The viewer takes an ordinary byte for the extended key with the same code
// (100 + its scan code): a typed U+0192 or U+00E1 (bytes 159 and 160) opens
// the dialogs too.
bool leftOut(const std::string& key, Leaving leaving) {
  static const std::string esc = "\x1b", enter = "\r";
  static const std::string dialogKeys[] = {{'\0', static_cast<char>(scan::f1)},
                                           {'\0', static_cast<char>(scan::f2)},
                                           {static_cast<char>(100 + scan::f1)},
                                           {static_cast<char>(100 + scan::f2)}};
  return key == esc || (leaving.enter && key == enter) ||
         (leaving.dialogKeys &&
          std::find(std::begin(dialogKeys), std::end(dialogKeys), key) != std::end(dialogKeys));
}

// Random bytes in which every Esc starts a sequence (Esc [ or Esc O), so that
// keys, broken and unknown sequences and mouse reports all occur; then every
// piece the decoder reads as the Esc key, which would end the program, or as
// a key `leaving` names, is taken out again.
std::string randomKeys(std::size_t size, Leaving leaving, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string raw;
  while (raw.size() < 2 * size) {  // enough for `size` once the pieces are out
    // The terminal's keys for interrupt, quit and suspend are signals
    // wherever they stand, never keys.
    const char next = static_cast<char>(byte(random));
    if (next == '\x03' || next == '\x1c' || next == '\x1a') continue;
    raw += next;
    if (raw.back() == '\x1b') raw += byte(random) & 1 ? '[' : 'O';
  }
  std::string keys;
  const DecoderSettings settings;
  for (std::size_t at = 0; keys.size() < size;) {
    const DecodeStep step =
        decodeStep(std::string_view(raw).substr(at), settings.escapeDelayMs, settings);
    if (!leftOut(step.keys, leaving)) keys.append(raw, at, step.consumed);
    at += step.consumed;
  }
  return keys;
}

// Types `keys` from a thread of its own while this one reads the screen, so
// that neither side of the terminal blocks the other.
void typeAll(PtySession& session, const std::string& keys) {
  std::atomic<bool> sent = false;
  std::thread typist([&] {
    session.send(keys);
    sent = true;
  });
  const bool done = session.waitUntil([&] { return sent.load(); }, seconds(300));
  if (!done) {
    // A reader that stopped reading leaves the typist stuck in its write
    // until the terminal is gone.
    session.signal(SIGKILL);
    session.hangUp();
  }
  typist.join();
  ASSERT_TRUE(done) << "the reader stopped reading its keys";
}

// Every dialog and box is a light grey panel over the page, whose rows are
// blue and red only; the words of a dialog may stand in the document too.
bool dialogShown(const PtySession& session) {
  for (int row = 4; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      if (session.cell(column, row).bg.isIndex(7)) return true;
  return false;
}

bool statusShown(const PtySession& session) {
  return session.rowText(2).rfind(viewerStatus, 0) == 0;
}

// Esc has left the viewer: the closing picture is up.
bool viewerLeft(const PtySession& session) {
  return session.rowText(2).find("Read") == std::string::npos;
}

// Opens the viewer from the start screen and waits until its first page
// stands complete; returns that screen.
std::string openViewer(PtySession& session, const PtySession::Options& options) {
  session.start({DOXVIEW_PROGRAM}, options);
  EXPECT_TRUE(session.waitForText("Use our own viewer")) << session.screenText();
  session.send("\r");
  EXPECT_TRUE(session.waitUntil([&] { return statusShown(session); })) << session.screenText();
  settle(session, milliseconds(300));  // the page itself may come in a later read
  return session.screenText();
}

// No random stream holds the Esc key, so the first Esc after one is the
// first the reader can see: it shows once the reader has caught up with
// every key before it. Reading the keys may take long; waiting is no test.
constexpr auto catchingUp = seconds(300);

// From the closing picture, a key ends the run with the thank-you line.
void leaveClosingPicture(PtySession& session) {
  session.send("q");
  ASSERT_EQ(session.waitExit(seconds(20)), 0) << session.screenText();
  EXPECT_NE(session.rowText(1).find("Thanks for choosing"), std::string::npos)
      << session.screenText();
}

constexpr std::size_t megabyte = 1 << 20;

TEST(TerminalAbuse, MegabyteOfRandomKeysInTheViewer) {
  PtySession session;
  openViewer(session, readerOptions());
  typeAll(session, randomKeys(megabyte, {.enter = false, .dialogKeys = true}, 1));
  session.send("\x1b");
  ASSERT_TRUE(session.waitUntil([&] { return viewerLeft(session); }, catchingUp))
      << session.screenText();
  leaveClosingPicture(session);
}

// The field is opened and given a printable key first, so that none of the
// random keys is a first key that closes it at once; without CR and Esc it
// stays open for the whole megabyte.
TEST(TerminalAbuse, MegabyteOfRandomKeysInTheSearchField) {
  PtySession session;
  openViewer(session, readerOptions());
  session.send("\x1bOP");
  ASSERT_TRUE(session.waitForText("Enter text string to search for:"));
  session.send("x");
  typeAll(session, randomKeys(megabyte, {.enter = true, .dialogKeys = false}, 2));
  // Esc closes the field and the viewer shows its page again (a line on,
  // when the random keys held mouse motion, which waits for the viewer).
  session.send("\x1b");
  ASSERT_TRUE(
      session.waitUntil([&] { return statusShown(session) && !dialogShown(session); }, catchingUp))
      << session.screenText();
  session.send("\x1b");
  ASSERT_TRUE(session.waitUntil([&] { return viewerLeft(session); })) << session.screenText();
  leaveClosingPicture(session);
}

// Sizes wider, taller and smaller than the screen, 200 of them in two
// seconds, with page keys among them: once the terminal is 80x25 again it
// shows the page the keys lead to, as it showed it before the storm.
TEST(TerminalAbuse, ResizeStormWhilePaging) {
  PtySession session;
  const std::string firstScreen = openViewer(session, readerOptions());
  const std::string pageDown = "\x1b[6~", pageUp = "\x1b[5~";
  for (int page = 0; page < 3; ++page) session.send(pageDown);
  ASSERT_TRUE(session.waitUntil([&] { return session.screenText() != firstScreen; }));
  settle(session, milliseconds(300));
  const std::string expected = session.screenText();
  for (int page = 0; page < 3; ++page) session.send(pageUp);
  ASSERT_TRUE(session.waitUntil([&] { return session.screenText() == firstScreen; }));

  const int sizes[][2] = {{100, 30}, {80, 25}, {60, 20}, {132, 43}, {79, 25}, {80, 24}, {81, 26}};
  const std::string keys[] = {pageDown, pageDown, pageUp, pageDown, pageDown};
  for (int resize = 0; resize < 200; ++resize) {
    const auto& size = sizes[resize % std::size(sizes)];
    session.resize(size[0], size[1]);
    if (resize % 40 == 20) session.send(keys[resize / 40]);
    session.waitUntil([] { return false; }, milliseconds(10));
  }
  session.resize(80, 25);
  EXPECT_TRUE(session.waitUntil([&] { return session.screenText() == expected; }))
      << session.screenText();
  session.send("\x1b");
  ASSERT_TRUE(session.waitUntil([&] { return viewerLeft(session); })) << session.screenText();
  leaveClosingPicture(session);
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The reader under memcheck in `directory`; memcheck's findings go to a log
// there, not onto the screen, and any error or leak makes the status 99.
// The suppressions (beside this file) let pass only what ncurses keeps. The
// reader is linked against the shared C library, whose allocator memcheck
// replaces.
void startUnderMemcheck(PtySession& session, const std::filesystem::path& directory,
                        const std::string& log) {
  // From the source tree, not from __FILE__: the compiler may give that
  // relative to the build folder, and memcheck starts in `directory`.
  const std::string suppressions =
      std::string(DOXVIEW_SOURCE_DIR) + "/tests/terminal/memcheck.supp";
  session.start({"/bin/sh", "-c",
                 "cd \"$0\" && exec /usr/bin/valgrind --tool=memcheck --error-exitcode=99 "
                 "--leak-check=full --suppressions=\"$1\" --log-file=\"$2\" \"$3\"",
                 directory.string(), suppressions, log, MEMCHECK_PROGRAM},
                readerOptions());
}

constexpr auto slow = seconds(120);  // every step takes far longer under memcheck

// One run through the viewer (pages, a line, a search stepped on and ended,
// the printer found not ready, out), one through the export.
TEST(TerminalAbuse, WholeRunsUnderMemcheckWithoutErrorOrLeak) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "memcheck cannot run a program built with the address sanitizer";
#endif
  ScratchDirectory directory("abuse");
  ASSERT_FALSE(directory.path().empty());
  const std::string viewerLog = (directory.path() / "viewer.log").string();
  {
    PtySession session;
    startUnderMemcheck(session, directory.path(), viewerLog);
    ASSERT_TRUE(session.waitForText("Use our own viewer", slow)) << session.screenText();
    session.send("\r");
    ASSERT_TRUE(session.waitUntil([&] { return statusShown(session); }, slow));
    settle(session, milliseconds(500));
    const std::string firstScreen = session.screenText();
    session.send("\x1b[6~");
    ASSERT_TRUE(session.waitUntil([&] { return session.screenText() != firstScreen; }, slow));
    session.send("\x1b[B");
    session.send("\x1bOP");
    ASSERT_TRUE(session.waitForText("Enter text string to search for:", slow));
    session.send("the\r");
    ASSERT_TRUE(session.waitForText("Case-sensitive search?", slow));
    session.send("\r");
    ASSERT_TRUE(session.waitForText("SEARCH MODE", slow)) << session.screenText();
    session.send(" ");
    session.send("\x1b");
    ASSERT_TRUE(session.waitUntil([&] { return statusShown(session); }, slow));
    session.send("\x1bOQ");
    ASSERT_TRUE(session.waitUntil(
        [&] {
          return dialogShown(session) &&
                 session.screenText().find("Printer not ready!") != std::string::npos;
        },
        slow))
        << session.screenText();
    ASSERT_TRUE(session.waitUntil([&] { return !dialogShown(session); }, slow));
    session.send("\x1b");
    ASSERT_TRUE(session.waitUntil([&] { return viewerLeft(session); }, slow));
    session.send("q");
    EXPECT_EQ(session.waitExit(slow), 0) << fileText(viewerLog);
  }
  const std::string exportLog = (directory.path() / "export.log").string();
  {
    PtySession session;
    startUnderMemcheck(session, directory.path(), exportLog);
    ASSERT_TRUE(session.waitForText("Use our own viewer", slow)) << session.screenText();
    session.send("\x1b[B\r");
    ASSERT_TRUE(session.waitForText("[ Press any key to continue ]", slow)) << session.screenText();
    session.send(" ");
    ASSERT_TRUE(session.waitUntil(
        [&] { return session.screenText().find("Press any key") == std::string::npos; }, slow));
    session.send("q");
    EXPECT_EQ(session.waitExit(slow), 0) << fileText(exportLog);
  }
  EXPECT_GT(std::filesystem::file_size(directory.path() / "ASCII.DOX"), 0u);
}

}  // namespace

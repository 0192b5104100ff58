/*
 * Drives one reader through opening, End, Home, a search and leaving, and times up to four of
 * these steps. runLarge sets their order; LargeScript sends the keys and compares the emulated
 * screen with the document's lines. A timed step runs from a clock reading to the session's
 * lastFed(), then waits for quiet so that late output does not run into the next step. A screen
 * that does not come ends the whole benchmark.
 */
#include "large_run.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "process_stats.h"
#include "pty_session.h"
#include "reader_run.h"

namespace {

using Clock = std::chrono::steady_clock;

class LargeScript {
 public:
  LargeScript(const ReaderSetup& setup, const std::vector<std::string>& lines)
      : setup_(setup), lines_(lines) {}

  void start() {
    PtySession::Options options;
    options.env = setup_.env;
    options.unsetEnv = setup_.unsetEnv;
    // Read before the program is started, so that its loading counts in the first figure.
    startedAt_ = Clock::now();
    session_.start(setup_.argv, options);
    reader_ = onlyChild();
  }

  // Milliseconds from `from` to the moment the screen first showed what
  // `shown` waits for.
  template <typename Shown>
  double until(Clock::time_point from, Shown shown, const char* what) {
    if (!session_.waitUntil(shown)) fail(what);
    // Worked out before settle(), whose further reading could move lastFed() on.
    const double ms = msBetween(from, session_.lastFed());
    settle();
    return ms;
  }

  double startToText(const std::string& text) {
    return until(
        startedAt_, [&] { return session_.screenText().find(text) != std::string::npos; },
        "no start screen");
  }

  double startToPage() {
    return until(
        startedAt_, [&] { return showsPage(0); }, "no first page");
  }

  double key(const std::string& bytes, int top) {
    const auto sent = Clock::now();
    session_.send(bytes);
    return until(
        sent, [&] { return showsPage(top); }, "the page did not appear");
  }

  double keyToHit(const std::string& bytes, std::size_t hitLine) {
    const auto sent = Clock::now();
    session_.send(bytes);
    return until(
        sent, [&] { return showsHit(hitLine); }, "the hit page did not appear");
  }

  // For keys with no known page to wait for: a quiet line is the sign that the reader has dealt
  // with them.
  void typed(const std::string& bytes) {
    session_.send(bytes);
    settle();
  }

  long peakKiB() const { return peakResidentKiB(reader_); }

  void leave() {
    std::vector<std::string> keys = setup_.quitKeys;
    if (!setup_.leaveSearchKey.empty()) keys.insert(keys.begin(), setup_.leaveSearchKey);
    for (const std::string& key : keys) {
      session_.send(key);
      session_.waitUntil([] { return false; }, std::chrono::milliseconds(300));
    }
    if (session_.waitExit() != 0) fail("did not end normally");
  }

 private:
  bool promptDone() const {
    return !setup_.promptOnLastRow || session_.cursor().row == session_.rows();
  }

  bool showsPage(int top) const {
    for (int row = 0; row < setup_.rows; ++row) {
      const std::size_t line = static_cast<std::size_t>(top + row);
      // Rows past the document's end must be blank, so leftovers of an earlier page do not pass.
      if (session_.rowText(setup_.firstRow + row) != (line < lines_.size() ? lines_[line] : ""))
        return false;
    }
    return promptDone();
  }

  bool showsHit(std::size_t hitLine) const {
    for (int row = 0; row < setup_.rows; ++row)
      if (session_.rowText(setup_.firstRow + row) == lines_[hitLine]) return promptDone();
    return false;
  }

  // Waits in slices of quietTime until one adds no bytes; the condition is always false, so
  // waitUntil runs its full time.
  void settle() {
    std::size_t before;
    do {
      before = session_.written().size();
      session_.waitUntil([] { return false; }, quietTime);
    } while (session_.written().size() != before);
  }

  [[noreturn]] void fail(const std::string& what) const {
    std::fprintf(stderr, "%s: %s. The screen:\n%s", setup_.name.c_str(), what.c_str(),
                 session_.screenText().c_str());
    std::exit(1);
  }

  const ReaderSetup& setup_;
  const std::vector<std::string>& lines_;
  PtySession session_;
  pid_t reader_ = -1;
  Clock::time_point startedAt_;
};

}  // namespace

LargeFigures runLarge(const ReaderSetup& setup, const std::vector<std::string>& lines,
                      std::size_t hitLine) {
  LargeScript script(setup, lines);
  LargeFigures figures{};
  script.start();
  // Index of the line on top of the last page: 1000 lines give 976 with less's 24 rows, 978 with
  // doxview's 22.
  const int lastTop = static_cast<int>(lines.size()) - setup.rows;
  if (!setup.startScreenText.empty()) {
    figures.startMs = script.startToText(setup.startScreenText);
    figures.openMs = script.key(setup.openKey, 0);
  } else {
    figures.startMs = script.startToPage();
  }
  figures.endMs = script.key(setup.endKey, lastTop);
  script.key(setup.homeKey, 0);
  // All keys but the last, untimed: less gets the slash and the word here, its Enter below.
  for (std::size_t i = 0; i + 1 < setup.searchKeys.size(); ++i) script.typed(setup.searchKeys[i]);
  figures.searchMs = script.keyToHit(setup.searchKeys.back(), hitLine);
  // Read before leave(), while the process still exists to be asked about.
  figures.peakKiB = static_cast<double>(script.peakKiB());
  script.leave();
  return figures;
}

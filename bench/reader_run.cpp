/*
 * Walks one reader through the document page by page and turns the moves into medians and totals.
 * runReader picks the target line of each move; Script sends the key, waits until that page stands
 * on the screen, lets the line fall quiet and returns the move's cost as a Move. Those costs go
 * into MoveSamples by kind of move and into AllMoves for the whole run. The counters are
 * differences between readings before the key and after the quiet, so the order of the steps in
 * Script::move matters.
 */
#include "reader_run.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "byte_floor.h"
#include "median.h"
#include "process_stats.h"
#include "pty_session.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int middleMoves = 30;  // line moves each way in the middle: enough for a steady median
constexpr int walkBackLines = 40;
constexpr auto idleTime = std::chrono::milliseconds(10000);

struct Move {
  double bytes, ms;
  double writes;  // write calls
  double floor;   // the byte floor of the frame the move brought
  double cpuUs;   // the reader's time on a processor for the move
};

// Keeps the line now on top in top_ and the last settled screen in shown_. open() must come first:
// it starts the session, finds the process and takes the screen that the first move is compared
// with.
class Script {
 public:
  Script(const ReaderSetup& setup, const std::vector<std::string>& lines)
      : setup_(setup), lines_(lines), lastTop_(static_cast<int>(lines.size()) - setup.rows) {}

  Move open();
  // A key that moves the page to `top`.
  Move move(const std::string& key, int top);
  int top() const { return top_; }
  int lastTop() const { return lastTop_; }
  // Lets `time` pass, reading whatever the reader writes meanwhile.
  void idle(std::chrono::milliseconds time) {
    session_.waitUntil([] { return false; }, time);
  }
  // The last page down is cut short at the document's end: 100 lines and 22 rows give lastTop_ 78,
  // so the tops run 22, 44, 66 and then 78 instead of 88.
  int pageTop() const { return std::min(top_ + setup_.rows, lastTop_); }
  std::size_t written() const { return session_.written().size(); }
  void leave();

 private:
  bool showsPage(int top) const;
  void waitForPage(int top);
  void settle();
  void trace(const std::string& key, std::size_t from) const;
  [[noreturn]] void fail(const std::string& what) const;

  const ReaderSetup& setup_;
  const std::vector<std::string>& lines_;
  const int lastTop_;
  int top_ = 0;
  PtySession session_;
  pid_t reader_ = -1;
  Shown shown_;  // the screen after the last move
};

bool Script::showsPage(int top) const {
  for (int row = 0; row < setup_.rows; ++row) {
    const std::size_t line = static_cast<std::size_t>(top + row);
    if (session_.rowText(setup_.firstRow + row) != (line < lines_.size() ? lines_[line] : ""))
      return false;
  }
  // Matching text is not enough for a reader that ends its frame with a prompt: the cursor must
  // have reached the last row too, or the frame would be timed too early.
  return !setup_.promptOnLastRow || session_.cursor().row == session_.rows();
}

void Script::waitForPage(int top) {
  if (!session_.waitUntil([&] { return showsPage(top); }))
    fail("the page from line " + std::to_string(top + 1) + " did not appear");
  // Set once the page has been seen. trace() names its file by it, and runReader works out the
  // next target from it.
  top_ = top;
}

void Script::settle() {
  std::size_t before;
  do {
    before = written();
    session_.waitUntil([] { return false; }, quietTime);
  } while (written() != before);
}

Move Script::open() {
  PtySession::Options options;
  options.env = setup_.env;
  options.unsetEnv = setup_.unsetEnv;
  auto start = Clock::now();
  session_.start(setup_.argv, options);
  reader_ = onlyChild();
  if (!setup_.startScreenText.empty()) {
    if (!session_.waitForText(setup_.startScreenText)) fail("no start screen");
    settle();
    // With a start screen the clock starts again at the key that opens the document, after the
    // start screen's own output has ended.
    start = Clock::now();
    session_.send(setup_.openKey);
  }
  waitForPage(0);
  const double ms = msBetween(start, session_.lastFed());
  settle();
  shown_ = Shown(session_);
  // written() counts from the start of the session, so the bytes of a start screen are included
  // although its time is not. The zeros stand for figures not taken at the opening.
  return {static_cast<double>(written()), ms, 0, 0, 0};
}

// Readings of bytes, writes and processor time are taken before the key and again after settle(),
// so work done after the page is complete still counts towards them. The time in ms leaves it out,
// as it is worked out before settle().
Move Script::move(const std::string& key, int top) {
  const std::size_t before = written();
  const std::uint64_t writesBefore = writeCalls(reader_);
  const std::uint64_t runningBefore = cpuUsed(reader_).runningNs;
  const auto start = Clock::now();
  session_.send(key);
  waitForPage(top);
  const double ms = msBetween(start, session_.lastFed());
  settle();
  trace(key, before);
  const double writes = static_cast<double>(writeCalls(reader_) - writesBefore);
  const double cpuUs = static_cast<double>(cpuUsed(reader_).runningNs - runningBefore) / 1000;
  // The floor compares two settled screens, the one kept from the previous move and this one,
  // which then takes its place for the next move.
  Shown shown(session_);
  const double floor = static_cast<double>(byteFloor(shown_, shown));
  shown_ = std::move(shown);
  return {static_cast<double>(written() - before), ms, writes, floor, cpuUs};
}

// With BENCH_TRACE set to a directory, the bytes of every move go into a file
// of their own there, named by the reader, the key and the page reached.
void Script::trace(const std::string& key, std::size_t from) const {
  const char* directory = std::getenv("BENCH_TRACE");
  if (directory == nullptr || *directory == '\0') return;
  // For example, less reaching top 120 by line down gives less-120-_OB, the escape byte turned
  // into an underscore. The same key reaching the same page again overwrites the file.
  std::string name = setup_.name + "-" + std::to_string(top_) + "-";
  for (char c : key) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  std::ofstream(std::string(directory) + "/" + name, std::ios::binary)
      << session_.written().substr(from);
}

void Script::leave() {
  for (const std::string& key : setup_.quitKeys) {
    session_.send(key);
    // A pause after each key that still reads the output, so the reader can act on one key before
    // the next arrives.
    session_.waitUntil([] { return false; }, std::chrono::milliseconds(300));
  }
  if (session_.waitExit() != 0) fail("did not end normally");
}

void Script::fail(const std::string& what) const {
  std::fprintf(stderr, "%s: %s. The screen:\n%s", setup_.name.c_str(), what.c_str(),
               session_.screenText().c_str());
  std::exit(1);
}

struct MoveSamples {
  std::vector<double> bytes, ms, floors, cpuUs;
  void add(const Move& move) {
    bytes.push_back(move.bytes);
    ms.push_back(move.ms);
    floors.push_back(move.floor);
    cpuUs.push_back(move.cpuUs);
  }
};

// Every move of the run: how many writes each frame took, and the floors of
// the walk (the moves apart from the ones in the middle).
struct AllMoves {
  std::vector<double> writes;
  double walkFloor = 0;
  // Hands the move back so that a call can be nested inside MoveSamples::add.
  Move add(const Move& move, bool onTheWalk) {
    writes.push_back(move.writes);
    if (onTheWalk) walkFloor += move.floor;
    return move;
  }
};

}  // namespace

RunFigures runReader(const ReaderSetup& setup, const std::vector<std::string>& lines) {
  Script script(setup, lines);
  // Starts all figures at zero; keyFloorMs and keyFloorCpuUs are not set here and are left to the
  // caller.
  RunFigures figures{};
  const Move opened = script.open();
  figures.firstPageBytes = opened.bytes;
  figures.firstPageMs = opened.ms;

  MoveSamples pages, downs, ups;
  AllMoves all;
  const std::size_t walkStart = script.written();
  std::size_t middleBytes = 0;
  // The line moves start at the first page top at or past this line. With 100 lines and 22 rows it
  // is 39, so they start at top 44 and go down to 74. The document must have middleMoves lines
  // left below that top, or the expected page cannot appear.
  const int middle = (script.lastTop() + 1) / 2;
  bool middleDone = false;
  while (script.top() < script.lastTop()) {
    const int top = script.pageTop();
    const Move page = all.add(script.move(setup.pageDown, top), true);
    // Full pages between the first and the last are the ones in the middle.
    if (top > setup.rows && top < script.lastTop()) pages.add(page);
    if (top >= middle && !middleDone) {
      const std::size_t before = script.written();
      for (int i = 1; i <= middleMoves; ++i)
        downs.add(all.add(script.move(setup.lineDown, top + i), false));
      // Goes back up to exactly `top`, so that paging carries on as if the line moves had not
      // happened.
      for (int i = middleMoves - 1; i >= 0; --i)
        ups.add(all.add(script.move(setup.lineUp, top + i), false));
      middleBytes = script.written() - before;
      middleDone = true;
    }
  }
  for (int i = 0; i < walkBackLines; ++i)
    all.add(script.move(setup.lineUp, script.top() - 1), true);
  // The line moves in the middle are taken out again, so the bytes cover the same moves as
  // walkFloor.
  figures.walkBytes = static_cast<double>(script.written() - walkStart - middleBytes);
  figures.pageDownBytes = median(pages.bytes);
  figures.pageDownMs = median(pages.ms);
  figures.lineDownBytes = median(downs.bytes);
  figures.lineDownMs = median(downs.ms);
  figures.lineUpBytes = median(ups.bytes);
  figures.lineUpMs = median(ups.ms);
  figures.pageDownCpuUs = median(pages.cpuUs);
  figures.lineDownCpuUs = median(downs.cpuUs);
  figures.lineUpCpuUs = median(ups.cpuUs);
  figures.pageDownFloor = median(pages.floors);
  figures.lineDownFloor = median(downs.floors);
  figures.lineUpFloor = median(ups.floors);
  figures.walkFloor = all.walkFloor;
  figures.writesPerFrame = median(all.writes);
  // The list cannot be empty here, as the walk back has added its moves.
  figures.mostWritesInAFrame = *std::max_element(all.writes.begin(), all.writes.end());

  const pid_t reader = onlyChild();
  const CpuUsed before = cpuUsed(reader);
  const std::size_t writtenBefore = script.written();
  script.idle(idleTime);
  const CpuUsed after = cpuUsed(reader);
  figures.idleBytes = static_cast<double>(script.written() - writtenBefore);
  figures.idleCpuMs = static_cast<double>(after.ticksMs - before.ticksMs);
  figures.idleRunningUs = static_cast<double>(after.runningNs - before.runningNs) / 1000;
  // Must come before leave(), while the process is still there.
  figures.peakKiB = static_cast<double>(peakResidentKiB(reader));
  script.leave();
  return figures;
}

/*
 * Holds both ends of the round trip: answerKeys runs inside the pseudo-terminal, answerRoundTrip
 * outside it. Both count keys from 1 and build the text with answerText, so an answer to an
 * earlier key cannot pass for the current one.
 */
#include "round_trip.h"

#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "median.h"
#include "process_stats.h"
#include "pty_session.h"
#include "reader_run.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string answerText(int count) { return "answer " + std::to_string(count); }

}  // namespace

// Raw input, and an answer on the first row for every read: the least a
// program can do for a key.
int answerKeys() {
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return 1;
  // Raw mode delivers a key without waiting for a line end and stops the echo, which would disturb
  // the row.
  cfmakeraw(&modes);
  if (tcsetattr(STDIN_FILENO, TCSANOW, &modes) != 0) return 1;
  char bytes[64];
  for (int count = 1; read(STDIN_FILENO, bytes, sizeof bytes) > 0; ++count) {
    if (bytes[0] == 'q') return 0;
    // The carriage return puts each answer over the last; the count only grows, so no old
    // characters stay behind.
    const std::string line = "\r" + answerText(count);
    if (write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
  }
  return 0;
}

RoundTrip answerRoundTrip(const std::string& self, int keys) {
  PtySession session;
  session.start({self, answerArgument});
  // Gives the program time to switch to raw mode before the first key.
  session.waitUntil([] { return false; }, std::chrono::milliseconds(200));
  const pid_t answerer = onlyChild();
  std::vector<double> ms, cpuUs;
  for (int count = 1; count <= keys; ++count) {
    const std::uint64_t runningBefore = cpuUsed(answerer).runningNs;
    const auto start = Clock::now();
    session.send("\x1b[B");
    const std::string expected = answerText(count);
    if (!session.waitUntil([&] { return session.rowText(1) == expected; })) {
      std::fprintf(stderr, "the answering program did not answer key %d\n", count);
      std::exit(1);
    }
    ms.push_back(msBetween(start, session.lastFed()));
    session.waitUntil([] { return false; }, quietTime);  // the pause a reader's key gets
    cpuUs.push_back(static_cast<double>(cpuUsed(answerer).runningNs - runningBefore) / 1000);
  }
  session.send("q");
  // Waits for the end, so that onlyChild() finds just the next program started.
  session.waitExit();
  return {median(ms), median(cpuUs)};
}

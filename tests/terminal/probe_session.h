// The probe program in a pseudo-terminal, and how to read what it shows.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "pty_session.h"

inline void startProbe(PtySession& session, const char* mode,
                       const PtySession::Options& options = {}) {
  session.start({TERMINAL_PROBE, mode}, options);
}

// The probe's status row.
inline bool waitForStatus(PtySession& session, const std::string& text) {
  return session.waitUntil([&] { return session.rowText(2) == text; });
}

// The key bytes and motion the probe received, as it logs them on rows 3-25.
inline std::string probeLog(const PtySession& session) {
  std::string log;
  for (int row = 3; row <= 25; ++row) {
    std::string text = session.rowText(row);
    if (text.empty()) break;
    log += text + " ";
  }
  // Each row ends in a blank that the row's text drops; one blank between entries.
  std::string tidy;
  for (char ch : log)
    if (!(ch == ' ' && !tidy.empty() && tidy.back() == ' ')) tidy += ch;
  return tidy;
}

// The probe taking keys, started and ready for the first.
inline bool startReadyProbe(PtySession& session, const PtySession::Options& options = {}) {
  startProbe(session, "keys", options);
  return waitForStatus(session, "ready");
}

// The probe's own way out: its quit key and a normal end.
inline void quitProbe(PtySession& session) {
  session.send("q");
  EXPECT_EQ(session.waitExit(), 0);
}

inline bool waitForLog(PtySession& session, const std::string& log) {
  return session.waitUntil([&] { return probeLog(session) == log; });
}

// Lets time pass while the program's output is read; for spacing input out,
// never as what a test checks.
inline void pauseFor(PtySession& session, std::chrono::milliseconds time) {
  session.waitUntil([] { return false; }, time);
}

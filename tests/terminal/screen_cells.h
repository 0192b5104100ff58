// A whole screen taken from a session, cell by cell (character, colours,
// attributes), to compare with another one, and the screen once the program
// has stopped drawing.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "pty_session.h"

inline bool operator==(const PtyColour& a, const PtyColour& b) {
  return a.kind == b.kind && a.index == b.index && a.red == b.red && a.green == b.green &&
         a.blue == b.blue;
}

inline bool operator==(const PtyCell& a, const PtyCell& b) {
  return a.ch == b.ch && a.fg == b.fg && a.bg == b.bg && a.bold == b.bold && a.blink == b.blink &&
         a.reverse == b.reverse && a.underline == b.underline;
}

struct Shown {
  int columns = 0, rows = 0;
  std::vector<PtyCell> cells;  // row by row

  Shown() = default;
  explicit Shown(const PtySession& session) : columns(session.columns()), rows(session.rows()) {
    for (int row = 1; row <= rows; ++row)
      for (int column = 1; column <= columns; ++column) cells.push_back(session.cell(column, row));
  }
  const PtyCell& at(int column, int row) const {
    return cells[static_cast<std::size_t>((row - 1) * columns + column - 1)];
  }
  bool operator==(const Shown& other) const = default;
};

// What the screen shows once the program has stopped drawing: nothing
// changes for a while.
inline Shown settled(PtySession& session) {
  using namespace std::chrono_literals;
  Shown now(session);
  while (session.waitUntil([&] { return !(Shown(session) == now); }, 300ms)) now = Shown(session);
  return now;
}

// Two runs of the reader given the same keys, one beside the other, and
// their screens compared cell by cell: how the reader looks somewhere (a
// smaller terminal, a root without any of the machine's files) against how
// it looks on the test's own terminal.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "pty_session.h"

inline bool sameCell(const PtyCell& a, const PtyCell& b) {
  return a.ch == b.ch && a.fg.kind == b.fg.kind && a.fg.index == b.fg.index &&
         a.bg.kind == b.bg.kind && a.bg.index == b.bg.index && a.bold == b.bold &&
         a.blink == b.blink && a.reverse == b.reverse;
}

// Waits until nothing has been written for a while.
inline void settle(PtySession& session) {
  std::size_t before;
  do {
    before = session.written().size();
    session.waitUntil([] { return false; }, std::chrono::milliseconds(300));
  } while (session.written().size() != before);
}

struct TwinRun {
  PtySession reference, other;

  void send(const std::string& keys) {
    reference.send(keys);
    other.send(keys);
  }
  void waitForText(const std::string& text) {
    ASSERT_TRUE(reference.waitForText(text)) << reference.screenText();
    ASSERT_TRUE(other.waitForText(text)) << other.screenText();
  }
  void waitExit() {
    ASSERT_EQ(reference.waitExit(), 0);
    ASSERT_EQ(other.waitExit(), 0);
  }

  // The other shows the reference's rows from `first` on, and its cursor.
  void expectSameRows(const std::string& what, int first = 1) {
    SCOPED_TRACE(what);
    settle(reference);
    settle(other);
    for (int row = 1; row <= other.rows(); ++row)
      for (int column = 1; column <= other.columns(); ++column)
        if (!sameCell(other.cell(column, row), reference.cell(column, row + first - 1))) {
          ADD_FAILURE() << "row " << row << " column " << column << "\nshown:\n"
                        << other.screenText() << "beside:\n"
                        << reference.screenText();
          return;
        }
    const PtyCursor referenceCursor = reference.cursor(), otherCursor = other.cursor();
    EXPECT_EQ(otherCursor.visible, referenceCursor.visible);
    if (referenceCursor.visible) {
      EXPECT_EQ(otherCursor.column, referenceCursor.column);
      EXPECT_EQ(otherCursor.row, referenceCursor.row - first + 1);
    }
  }
};

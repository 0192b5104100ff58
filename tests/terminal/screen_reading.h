// What the real-terminal runs read off the emulated screen, the same for
// every reader and launcher: the terminal's colour numbers of the PC
// colours, text in its colours, the viewer's page, figure and search hits.
#pragma once

#include <cctype>
#include <string>
#include <vector>

#include "pty_session.h"
#include "readers.h"

// Terminal colour numbers (red first) of the PC colours on these screens.
namespace terminalColour {
constexpr int black = 0, red = 1, blue = 4, lightGrey = 7, lightRed = 9, yellow = 11,
              lightBlue = 12, lightCyan = 14, white = 15;
}  // namespace terminalColour

inline const std::string viewerStatusRow =
    " Quit ESC│Search F1│Print F2│ Scroll [Mouse ↑ ↓ PgUp-PgDn Home-End] │% Read ";

// A reader under Wine leaves black to the terminal's own background and
// light grey to its own foreground where it can.
inline bool colourReads(const PtyColour& colour, int wanted, ColourReading reading) {
  if (reading == ColourReading::defaultsStandIn && colour.kind == PtyColour::defaultColour)
    return wanted == terminalColour::black || wanted == terminalColour::lightGrey;
  return colour.isIndex(wanted);
}

// True when `text` stands at (column, row) in the colours given. Where the
// terminal's defaults stand in, a blank's foreground is not looked at.
inline bool showsText(const PtySession& session, int column, int row, const std::string& text,
                      int fg, int bg, ColourReading reading = ColourReading::exact) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const PtyCell cell = session.cell(column + static_cast<int>(i), row);
    if (cell.ch != static_cast<unsigned char>(text[i])) return false;
    const bool fgSeen = reading == ColourReading::exact || text[i] != ' ';
    if (fgSeen && !colourReads(cell.fg, fg, reading)) return false;
    if (!colourReads(cell.bg, bg, reading)) return false;
  }
  return true;
}

// The document rows of the viewer's page, screen rows 4 to 25.
inline std::vector<std::string> pageRowsOf(const PtySession& session) {
  std::vector<std::string> rows;
  for (int row = 4; row <= 25; ++row) rows.push_back(session.rowText(row));
  return rows;
}

// The percentage figure after the status text, or nothing while the row
// shows something else.
inline std::string figureOf(const PtySession& session) {
  const std::string row = session.rowText(2);
  if (row.rfind(viewerStatusRow, 0) != 0 || row.size() != viewerStatusRow.size() + 3) return "";
  return row.substr(viewerStatusRow.size());
}

// Red-background runs on the page, each reading `word` in some case; two
// hits side by side make one run of the word twice.
inline int hitsOf(const PtySession& session, const std::string& word, bool* allMatch) {
  int hits = 0;
  *allMatch = true;
  for (int row = 4; row <= 25; ++row) {
    std::string run;
    for (int column = 1; column <= 81; ++column) {
      const bool red = column <= 80 && session.cell(column, row).bg.isIndex(terminalColour::red);
      if (red) {
        run += static_cast<char>(
            std::tolower(static_cast<unsigned char>(session.cell(column, row).ch)));
      } else if (!run.empty()) {
        std::string expected;
        while (expected.size() < run.size()) expected += word;
        if (expected != run) *allMatch = false;
        hits += static_cast<int>(run.size() / word.size());
        run.clear();
      }
    }
  }
  return hits;
}

// The thank-you line on row 1, each part in its colour.
inline bool showsThankYouColours(const PtySession& session,
                                 ColourReading reading = ColourReading::exact) {
  using namespace terminalColour;
  const auto shows = [&](int column, const std::string& text, int fg) {
    return showsText(session, column, 1, text, fg, black, reading);
  };
  return shows(1, "Thanks for choosing ", yellow) && shows(21, "K", lightRed) &&
         shows(22, "O", white) && shows(23, "V", lightBlue) && shows(24, "/", lightGrey) &&
         shows(25, "Velocitra!", lightCyan);
}

// The Linux reader's screens as the web tests compare the page with them:
// runs READER in DIR in a pseudo-terminal read by libvterm, and after the
// start and after each STEP (the bytes a terminal sends for the keys) has
// settled, writes the screen as one line of JSON: the rows' text and each
// cell's colours as the terminal's palette indexes (-1: the default) and
// its blink.
//
//   terminal_screens READER DIR [STEP...]
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pty_session.h"
#include "screen_cells.h"

namespace {

int colourIndex(const PtyColour& colour) {
  return colour.kind == PtyColour::indexed ? colour.index : -1;
}

std::string jsonString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

void writeScreen(const PtySession& session) {
  const Shown shown(session);
  std::string line = "{\"rows\": [";
  for (int row = 1; row <= shown.rows; ++row) {
    std::string text;
    for (int column = 1; column <= shown.columns; ++column)
      text += utf8Of(shown.at(column, row).ch);
    line += (row > 1 ? ", " : "") + jsonString(text);
  }
  line += "], \"cells\": [";
  for (std::size_t i = 0; i < shown.cells.size(); ++i) {
    const PtyCell& cell = shown.cells[i];
    line += (i > 0 ? ", [" : "[") + std::to_string(colourIndex(cell.fg)) + ", " +
            std::to_string(colourIndex(cell.bg)) + ", " + (cell.blink ? "1" : "0") + "]";
  }
  std::printf("%s]}\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: terminal_screens READER DIR [STEP...]\n");
    return 2;
  }
  if (chdir(argv[2]) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  PtySession session;
  session.start({argv[1]});
  if (!session.waitForText("Use our own viewer")) return 1;
  settled(session);
  writeScreen(session);
  for (int step = 3; step < argc; ++step) {
    session.send(argv[step]);
    settled(session);
    writeScreen(session);
  }
  return 0;
}

// The run of the program, from the first screen to the last.
#include "shell/program.h"

#include "shell/document.h"

TextWindow screenWindow;
TextWindow* docWindow;
TextWindow* statusWindow;

void makeScreenWindow() { createWindow(&screenWindow, 0, 0, 80, 25, 0, 1, 0, 0); }

namespace {
[[maybe_unused]] const bool screenWindowMade = (makeScreenWindow(), true);
}  // namespace

void runProgram() {
  consoleCursorShape(cursorHidden);
  docWindow = createWindow(nullptr, 0, 3, 80, 25, 14, 1, 0, 0);
  statusWindow = createWindow(nullptr, 0, 1, 80, 1, 0, 7, 0, 0);
  readDocumentHeader();
  consoleClear();
}

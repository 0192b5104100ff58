// The run of the program, from the first screen to the last.
#include "shell/program.h"

#include "shell/crunched_screen.h"
#include "shell/document.h"
#include "shell/start_chooser.h"
#include "viewer/mouse.h"

TextWindow* docWindow;
TextWindow* statusWindow;

void makeRunWindows(TextWindow* docRecord, TextWindow* statusRecord) {
  docWindow = createWindow(docRecord, 0, 3, 80, 25, 14, 1, 0, 0);
  statusWindow = createWindow(statusRecord, 0, 1, 80, 1, 0, 7, 0, 0);
  if (docWindow == nullptr || statusWindow == nullptr) fatalError("ERROR: Not enuff memory!");
}

void showClosingScreen() {
  consoleSetWindow(1, 1, screenColumns, screenRows);
  consoleSetForeground(7);
  consoleSetBackground(0);
  consoleClear();
  const CrunchedScreen picture = closingScreen();
  decodeCrunchedScreen(picture.data, 0, picture.length);
  consoleReadKey();
}

void runProgram() {
  consoleCursorShape(cursorHidden);
  makeRunWindows();
  readDocumentHeader();
  consoleClear();
  runStartChooser();
  showClosingScreen();
  consoleClear();
  consoleCursorShape(cursorNormal);
  setWindowBg(&screenWindow, 0);
  writeColourCoded(&screenWindow, "|14Thanks for choosing |12K|15O|09V|07/|11Velocitra!", 1, 1);
  // The viewer slowed the mouse down for line steps; the user gets the
  // driver's usual speed back, whether or not the viewer ran.
  if (mouseDriverInstalled()) setMouseSensitivity(50, 50);
}

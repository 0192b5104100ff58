// The run of the program, from the first screen to the last.
#include "shell/program.h"

#include "shell/crunched_screen.h"
#include "shell/embedded_document.h"
#include "shell/start_chooser.h"
#include "viewer/mouse.h"
#include "viewer/view_windows.h"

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

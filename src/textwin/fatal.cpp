// The end of the program on a condition it cannot go on from.
#include "textwin/textwin.h"

// The message stands alone on a cleared screen, with the cursor the user's
// shell expects back, and without a line end: the device puts the shell's
// prompt on a fresh line after it as it hands the screen back.
void fatalError(const char* message) {
  consoleClear();
  consoleCursorShape(cursorNormal);
  stdoutWrite(message);
  exitProgram(255);
}

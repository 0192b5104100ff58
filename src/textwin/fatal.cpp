// The end of the program on a condition it cannot go on from.
#include "textwin/textwin.h"

// The message stands alone on a cleared screen, with the cursor the user's
// shell expects back, and without a line end so that the prompt follows it.
void fatalError(const char* message) {
  consoleClear();
  consoleCursorShape(cursorNormal);
  stdoutWrite(message);
  exitProgram(255);
}

/*
 * Resets the console first, then the window kit's own state.
 */
#include "support/scripted_kit.h"

#include "textwin/textwin.h"

void freshKit(ScriptedConsole& device) {
  freshConsole(device);
  resetWindowKit();
}

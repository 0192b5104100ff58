// Keys and mouse motion merged for the viewer. Motion is looked at before
// the keyboard, so while the mouse keeps moving a waiting key stays queued.
#include "viewer/viewer_input.h"

#include "console/console.h"
#include "viewer/mouse.h"

namespace {

constexpr int extendedPrefix = 0;
constexpr KeyCode extendedBase = 100;

constexpr KeyCode noStep = 0;

// Any vertical motion is one line step, however far the mouse went. When
// there is neither motion nor a key the wait blocks instead of polling, so
// the reader costs nothing while the user reads. noStep means a key waits.
KeyCode mouseStepOrKeyWaiting() {
  for (;;) {
    std::int16_t motion = motionNone;
    readMouseMotion(&motion);
    if (motion == motionUp) return keyUp;
    if (motion == motionDown) return keyDown;
    if (consoleKeyWaiting()) return noStep;
    consoleWaitForInput();
  }
}

}  // namespace

KeyCode readViewerKey() {
  if (mousePresent != 0) {
    const KeyCode step = mouseStepOrKeyWaiting();
    if (step != noStep) return step;
  }
  const int byte = consoleReadKey();
  if (byte != extendedPrefix) return static_cast<KeyCode>(byte);
  return static_cast<KeyCode>(consoleReadKey() + extendedBase);
}

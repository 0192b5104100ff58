// The mouse module over the console's pointer services.
#include "viewer/mouse.h"

#include "console/console.h"

std::int16_t mousePresent = 0;

std::int16_t mouseDriverInstalled() { return consoleMouseAvailable() ? 1 : 0; }

std::int16_t detectMouse() {
  if (mouseDriverInstalled() == 0) return 0;
  return consoleMouseReset() ? 1 : 0;
}

// Only the direction counts: any vertical motion since the last read is one
// step, however far the pointer went.
void readMouseMotion(std::int16_t* motion) {
  const int rows = consoleMouseMotion();
  *motion = rows > 0 ? motionDown : rows < 0 ? motionUp : motionNone;
}

void setMouseSensitivity(std::int16_t speed, std::int16_t threshold) {
  consoleMouseSensitivity(speed, threshold);
}

/*
 * Builds the blocking and timed input calls on the device's own hooks, looking again after each
 * pump, which may have brought no key.
 */
#include "console/polled_device.h"

#include <string>

int PolledDevice::readByte() {
  for (;;) {
    if (keyQueued()) return takeKey();
    show();
    pump(withoutEnd);
  }
}

bool PolledDevice::byteWaiting() {
  show();
  pump(0);
  return keyQueued();
}

void PolledDevice::waitForInput() {
  for (;;) {
    show();
    if (keyQueued() || motionPending()) return;
    pump(withoutEnd);
  }
}

void PolledDevice::delay(unsigned milliseconds) {
  const std::uint64_t deadline = nowMs() + milliseconds;
  for (;;) {
    show();
    const std::uint64_t now = nowMs();
    if (now >= deadline) return;
    // Input can end a pump early, so the time left is worked out afresh: 30 ms into a delay of
    // 100, it is 70.
    pump(static_cast<int>(deadline - now));
  }
}

void endOnOwnLine(std::string& message) {
  if (!message.empty() && message.back() != '\n') message += "\r\n";
}

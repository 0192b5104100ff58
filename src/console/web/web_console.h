// The console device in a web page: the cells drawn as a grid of the page,
// keys, the wheel and touch from the page's events. Its waits suspend the
// program, so the browser goes on while the reader waits for the user.
#pragma once

#include <string>

#include "console/polled_device.h"
#include "console/web/shown_cells.h"

class WebConsole : public PolledDevice {
 public:
  void bell() override;
  void writeStdout(std::string_view text) override;
  [[noreturn]] void exit(int status) override;
  void rectMoved(const MovedRect& move) override;
  bool mouseAvailable() override;
  bool mouseReset() override;
  int takeMouseMotion() override;
  void mouseSensitivity(int speed, int threshold) override;

 private:
  void show() override;
  void pump(int timeoutMs) override;
  bool keyQueued() const override;
  int takeKey() override;
  bool motionPending() const override;
  std::uint64_t nowMs() const override;

  ShownCells shown_;
  int cursorShown_ = -2;  // none shown yet
  std::string output_;    // standard output, shown once the reader has ended
};

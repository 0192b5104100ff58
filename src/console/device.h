// The seam between the console and what stands behind it. The console core
// keeps the cells and the console state; a device shows them, supplies key
// bytes and time, and ends the program. The devices:
//   - the terminal (console/terminal/): any terminal emulator, through its
//     description, over a pseudo-terminal or a serial line;
//   - the Windows console (console/windows/): a screen buffer of its own;
//   - the web page (console/web/): a grid of cells in a browser, its waits
//     suspended until a key, a wheel or touch event or the timer;
//   - the scripted console (console/scripted/): keys and mouse motion from a
//     test's script, the screen read back from the cells.
// The terminal, the Windows console and the web page share their input
// loop (polled_device.h). Each device's start-up attaches it, and a printer,
// before anything draws or reads.
#pragma once

#include <string_view>

struct MovedRect {
  int left, top, right, bottom;  // source, 1-based screen positions
  int destLeft, destTop;
};

class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;

  // Input. Each of these first brings the shown screen up to date.
  virtual int readByte() = 0;                     // blocks until a byte is there
  virtual bool byteWaiting() = 0;                 // never blocks, never consumes
  virtual void waitForInput() = 0;                // blocks until a byte or mouse motion is pending
  virtual void delay(unsigned milliseconds) = 0;  // keys stay queued

  // A request to end from outside that came since the last wait ends the
  // program here, as it would at the next wait. A device whose requests end
  // the program by themselves (from a thread of their own, or a page that
  // is closed with the program in it) has nothing to do.
  virtual void honourEndRequest() {}

  virtual void bell() = 0;
  virtual void writeStdout(std::string_view text) = 0;
  [[noreturn]] virtual void exit(int status) = 0;

  // A hint that cells were moved as one block, so a device can move them on
  // its screen instead of redrawing them. The cells are already in place.
  virtual void rectMoved(const MovedRect&) {}

  virtual bool mouseAvailable() = 0;
  virtual bool mouseReset() = 0;
  virtual int takeMouseMotion() = 0;
  virtual void mouseSensitivity(int speed, int threshold) = 0;
};

// The device in use. Start-up attaches one before anything draws or reads.
void consoleAttach(ConsoleDevice& device);
ConsoleDevice& consoleDevice();

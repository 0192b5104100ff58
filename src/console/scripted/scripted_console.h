// A console device driven by a script instead of a keyboard: the tests queue
// the key bytes and mouse motion a user would produce, run the program, and
// read back the cells, the bells, the output and the exit status. Time is
// virtual; a delay moves the clock on and returns at once.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/device.h"

// Thrown by exitProgram so that a test sees the end of a run with the screen
// as the program left it.
struct ScriptedExit {
  int status;
};

// Thrown when the program asks for a key the script does not hold: a test
// that forgot a key fails at once instead of hanging.
struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScriptedConsole : public ConsoleDevice {
 public:
  // Script.
  void keys(std::string_view bytes);  // ordinary key bytes, in order
  void key(int byte);                 // one byte, 0 included
  void extendedKey(int scanCode);     // 0, then the scan code
  void mouseMotion(int rows);         // vertical motion, negative upward
  void setMouseAvailable(bool available) { mouseAvailable_ = available; }
  bool scriptDone() const { return script_.empty(); }

  // Record.
  std::uint64_t clockMs = 0;
  int bells = 0;
  int shows = 0;  // times the screen would have been brought up to date
  std::string output;
  std::vector<MovedRect> moves;
  std::vector<std::pair<int, int>> sensitivities;
  int mouseResets = 0;
  int mouseCalls = 0;  // every call of a mouse service

  // ConsoleDevice.
  int readByte() override;
  bool byteWaiting() override;
  void waitForInput() override;
  void delay(unsigned milliseconds) override;
  void bell() override;
  void writeStdout(std::string_view text) override;
  [[noreturn]] void exit(int status) override;
  void rectMoved(const MovedRect& move) override;
  bool mouseAvailable() override;
  bool mouseReset() override;
  int takeMouseMotion() override;
  void mouseSensitivity(int speed, int threshold) override;

 private:
  struct Event {
    bool isKey;
    int value;  // the key byte, or the rows moved
  };
  void absorbMotion();

  std::deque<Event> script_;
  bool mouseAvailable_ = false;
  bool reporting_ = false;
  int motion_ = 0;
};

// Resets the console to a fresh text screen and attaches `device`.
void attachScripted(ScriptedConsole& device);

// Attaches `device` and runs `body`; returns the status the program ended
// with, or -1 when `body` returned without ending it.
template <typename Body>
int runScripted(ScriptedConsole& device, Body&& body) {
  attachScripted(device);
  try {
    body();
  } catch (const ScriptedExit& end) {
    return end.status;
  }
  return -1;
}

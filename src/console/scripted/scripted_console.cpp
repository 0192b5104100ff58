/*
 * Plays a queue of key and motion events to the program and records what the program does in
 * return. Keys leave the queue through readByte; motion leaves from its front into a counter,
 * which takeMouseMotion hands over and clears. Nothing here blocks: a wait that the script cannot
 * satisfy throws instead.
 */
#include "console/scripted/scripted_console.h"

#include "console/console.h"

void attachScripted(ScriptedConsole& device) {
  consoleReset();
  consoleAttach(device);
}

void ScriptedConsole::keys(std::string_view bytes) {
  for (unsigned char byte : bytes) key(byte);
}

void ScriptedConsole::key(int byte) { script_.push_back({true, byte & 0xFF}); }

void ScriptedConsole::extendedKey(int scanCode) {
  key(0);
  key(scanCode);
}

void ScriptedConsole::mouseMotion(int rows) { script_.push_back({false, rows}); }

// Each motion event of the script is what the pointer did between two looks
// at the counter. It adds to the counter when reporting is on, as a
// terminal's reports would, and is lost otherwise.
void ScriptedConsole::absorbMotion() {
  if (!script_.empty() && !script_.front().isKey) {
    if (reporting_) motion_ += script_.front().value;
    script_.pop_front();
  }
}

// Motion queued ahead of the key is absorbed first, so it stays in the counter for a later
// takeMouseMotion.
int ScriptedConsole::readByte() {
  ++shows;
  while (!script_.empty() && !script_.front().isKey) absorbMotion();
  if (script_.empty())
    throw ScriptExhausted("the program asked for a key the script does not hold");
  const int byte = script_.front().value;
  script_.pop_front();
  return byte;
}

// Motion at the front hides any key behind it until it is absorbed.
bool ScriptedConsole::byteWaiting() {
  ++shows;
  return !script_.empty() && script_.front().isKey;
}

void ScriptedConsole::waitForInput() {
  ++shows;
  // Motion already counted ends the wait even when the script is empty.
  if (motion_ != 0) return;
  if (script_.empty())
    throw ScriptExhausted("the program waits for input the script does not hold");
}

void ScriptedConsole::delay(unsigned milliseconds) {
  ++shows;
  clockMs += milliseconds;
}

void ScriptedConsole::bell() { ++bells; }

void ScriptedConsole::writeStdout(std::string_view text) { output += text; }

void ScriptedConsole::exit(int status) { throw ScriptedExit{status}; }

void ScriptedConsole::rectMoved(const MovedRect& move) { moves.push_back(move); }

bool ScriptedConsole::mouseAvailable() {
  ++mouseCalls;
  return mouseAvailable_;
}

bool ScriptedConsole::mouseReset() {
  ++mouseCalls;
  ++mouseResets;
  reporting_ = mouseAvailable_;
  // Drops motion counted so far; events still in the script remain queued.
  motion_ = 0;
  return mouseAvailable_;
}

int ScriptedConsole::takeMouseMotion() {
  ++mouseCalls;
  // Absorbs one event at most: from a zero counter with reporting on, queued motions 3 and -1 come
  // back from two successive calls.
  absorbMotion();
  const int rows = motion_;
  motion_ = 0;
  return rows;
}

void ScriptedConsole::mouseSensitivity(int speed, int threshold) {
  ++mouseCalls;
  sensitivities.emplace_back(speed, threshold);
}

#include "console/web/web_console.h"

#include <emscripten.h>

#include "console/console.h"
#include "console/web/page_calls.h"

namespace {

// The cell the cursor stands in, or -1 while it is hidden.
int cursorCell() {
  const ConsoleState& state = consoleState();
  if (state.cursorShape == cursorHidden) return -1;
  return (state.cursorRow - 1) * screenColumns + (state.cursorColumn - 1);
}

}  // namespace

void WebConsole::show() {
  const std::vector<std::uint32_t>& changes = shown_.changesFrom(videoCells);
  const int cursor = cursorCell();
  if (changes.empty() && cursor == cursorShown_) return;
  doxPageShow(changes.data(), static_cast<int>(changes.size()), cursor);
  cursorShown_ = cursor;
}

// Even a look for keys gives the browser its turn: only then do the
// page's events come in. A look while a key already waits needs none: the
// turn is a task of its own, which may wait behind the browser's frame
// (some milliseconds in Firefox) before the key is even read.
void WebConsole::pump(int timeoutMs) {
  if (timeoutMs == 0 && keyQueued()) return;
  doxPageWait(timeoutMs);
}

bool WebConsole::keyQueued() const { return doxPageByteWaiting() != 0; }

int WebConsole::takeKey() { return doxPageNextByte(); }

bool WebConsole::motionPending() const { return doxPageMotionWaiting() != 0; }

std::uint64_t WebConsole::nowMs() const { return static_cast<std::uint64_t>(emscripten_get_now()); }

// Whole rows moved are moved on the page as elements, which costs far less
// than writing every cell of them again; the cursor is taken down with
// them and shown again where it stands.
void WebConsole::rectMoved(const MovedRect& move) {
  const std::optional<RowOrder> order = rowOrderOf(move);
  if (!order) return;
  doxPageMoveRows(order->data());
  shown_.rowsMoved(*order);
  cursorShown_ = -1;
}

void WebConsole::bell() { doxPageBell(); }

void WebConsole::writeStdout(std::string_view text) { output_ += text; }

void WebConsole::exit(int status) {
  show();
  doxPageEnded(status, output_.c_str());
  emscripten_force_exit(status);
  __builtin_unreachable();
}

// The page always has the wheel, and touch where the screen has it.
bool WebConsole::mouseAvailable() { return true; }

bool WebConsole::mouseReset() {
  doxPageTakeMotion();
  return true;
}

int WebConsole::takeMouseMotion() { return doxPageTakeMotion(); }

// Wheel steps and finger travel are counted in rows, which no speed changes.
void WebConsole::mouseSensitivity(int, int) {}

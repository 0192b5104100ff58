#include "console/terminal/terminal_console.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "console/console.h"
#include "console/terminal/hand_back.h"
#include "console/terminal/model/final_screen.h"
#include "console/terminal/signals.h"

namespace {

// Any-motion reports in the SGR form; 1000 first for terminals that know
// only the basic button reports.
constexpr std::string_view mouseOnSequence = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr std::string_view mouseOffSequence = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";

// What a hand-back in haste (a crash, or an end the terminal holds up) must
// undo, whatever the program was doing: a sequence cut off mid-way (CAN
// ends it), the mouse reports, the colours and the character set, the
// hidden cursor and the program's screen, erased as an orderly end erases
// it, then left.
std::string hasteBytes(const TerminalTraits& traits) {
  std::string bytes = "\x18";
  if (traits.mouseCapable) bytes += mouseOffSequence;
  bytes += plainBytes(traits.caps) + traits.caps.cursorNormal;
  if (traits.alternateScreen) bytes += traits.caps.clearScreen + traits.caps.fullScreenOff;
  return bytes;
}

bool roomWithin(int fd, int milliseconds) {
  pollfd room{fd, POLLOUT, 0};
  return poll(&room, 1, milliseconds) == 1 && (room.revents & POLLOUT) != 0;
}

}  // namespace

// Once the program is asked to end, a write that a signal cut short is
// taken up again only if the terminal makes room within a quarter second:
// a terminal that takes nothing cannot hold the end up for ever.
void writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) {
      if (!endingRequested() || roomWithin(fd, 250)) continue;
      return;
    }
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

TerminalConsole::TerminalConsole(const TerminalTraits& traits)
    : traits_(traits),
      input_(STDIN_FILENO, traits.input),
      screen_(traits.caps, traits.glyphs, traits.depth) {
  prepareHandBack(traits_.found, hasteBytes(traits_));
  enterTerminal();
  resized();
}

// Every wait and every question about input shows the screen first; a
// frame goes out in one write.
void TerminalConsole::show() {
  serviceSignals();
  if (away_) return;
  writeAll(STDOUT_FILENO, screen_.frame(videoCells, consoleState()));
}

void TerminalConsole::pump(int timeoutMs) {
  if (away_) {
    waitWhileAway(timeoutMs);
    return;
  }
  input_.pump(timeoutMs);
  if (input_.hungUp()) endBy(SIGHUP);
}

// Keys read before a stop wait until the program has the terminal again.
bool TerminalConsole::keyQueued() const { return !away_ && input_.hasKey(); }

int TerminalConsole::takeKey() { return input_.takeKey(); }

bool TerminalConsole::motionPending() const { return !away_ && input_.hasMotion(); }

std::uint64_t TerminalConsole::nowMs() const { return monotonicMs(); }

void TerminalConsole::serviceSignals() {
  const PendingSignals pending = takePendingSignals();
  if (pending.ending != 0) endBy(pending.ending);
  if (pending.stop) stop();
  if (pending.continued) retake();
  if (pending.resized || pending.continued) resized();
}

void TerminalConsole::setAway(bool away) {
  away_ = away;
  terminalHeld(!away);
}

// While the terminal is the shell's, the input is the shell's too: only a
// signal (the continue after fg, a request to end) is waited for. A job
// already running in the background gets no signal when fg hands it the
// terminal, so it also looks now and then whether it has it.
void TerminalConsole::waitWhileAway(int timeoutMs) {
  constexpr int foregroundLookMs = 100;
  pollfd news{signalWakeDescriptor(), POLLIN, 0};
  poll(&news, 1, timeoutMs < 0 ? foregroundLookMs : std::min(timeoutMs, foregroundLookMs));
  comeBack();
}

// A stop from outside that could not be caught (SIGSTOP) gave the program no
// chance to hand the terminal back, and the shell puts its own modes back
// while the program is stopped: on the way back in the program's modes and
// the mouse reports are asked for again. Continued in the background (bg),
// the program leaves the terminal to the shell until it has it again: a
// change of modes from there would stop it, and its screen would land over
// the shell's.
void TerminalConsole::retake() {
  if (!inForeground()) {
    setAway(true);
  } else if (away_) {
    comeBack();
  } else {
    tcsetattr(STDIN_FILENO, TCSADRAIN, &traits_.program);
    if (mouseOn_) mouseReporting(true);
  }
}

// The modes the shell has now are the ones to put back at the end.
void TerminalConsole::comeBack() {
  if (!away_ || !inForeground()) return;
  tcgetattr(STDIN_FILENO, &traits_.found);
  prepareHandBack(traits_.found, hasteBytes(traits_));
  setAway(false);
  enterTerminal();
  if (mouseOn_) mouseReporting(true);
  resized();
}

void TerminalConsole::resized() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    screen_.resize(size.ws_col, size.ws_row);
  else
    screen_.redrawAll();
}

// The shell gets its terminal back while the program is stopped; on the way
// back in the foreground (or at once, when the system drops the stop) the
// program takes it over again and draws everything anew.
void TerminalConsole::stop() {
  if (!away_ && inForeground()) leaveTerminal();
  setAway(true);
  stopByDefault(SIGTSTP);
  comeBack();
}

void TerminalConsole::enterTerminal() {
  tcsetattr(STDIN_FILENO, TCSADRAIN, &traits_.program);
  writeAll(STDOUT_FILENO, traits_.caps.fullScreenOn + traits_.caps.lineDrawingSetUp);
}

// On a terminal without a screen of its own for the program, the shell's
// prompt comes back on the bottom row. Where there is one, the program's
// screen is erased before it is left: a terminal that only claims to have
// one (GNU screen with its alternate screen off) keeps showing it otherwise.
// Reporting goes off whenever the terminal could have had it on, so no end
// leaves a shell that receives mouse reports as typed text.
void TerminalConsole::leaveTerminal() {
  const TerminalCaps& caps = traits_.caps;
  std::string text = plainBytes(caps) + caps.cursorNormal;
  if (caps.fullScreenOn.empty())
    text += withParameters(caps.cursorAddress, screen_.rows() - 1, 0);
  else
    text += caps.clearScreen;
  writeAll(STDOUT_FILENO, text + caps.fullScreenOff);
  if (traits_.mouseCapable) writeAll(STDOUT_FILENO, mouseOffSequence);
  input_.countMotion(false);
  // Waiting for the output to drain can be cut short by a signal; the modes
  // go back all the same.
  if (tcsetattr(STDIN_FILENO, TCSADRAIN, &traits_.found) != 0)
    tcsetattr(STDIN_FILENO, TCSANOW, &traits_.found);
}

void TerminalConsole::mouseReporting(bool on) {
  if (on && !away_) writeAll(STDOUT_FILENO, mouseOnSequence);
  mouseOn_ = on;
  input_.countMotion(on);
}

void TerminalConsole::end(int status) {
  handBack(status);
  _exit(status);
}

void TerminalConsole::endBy(int signo) {
  handBack(128 + signo);
  endBySignal(signo);
}

// A terminal that is the shell's was handed back at the stop, or is not the
// program's to touch: it stays as the shell has it.
void TerminalConsole::handBack(int status) {
  if (away_ || !inForeground()) return;
  const bool normal = status == 0, fatal = status == 255;
  if (normal) writeAll(STDOUT_FILENO, screen_.frame(videoCells, consoleState()));
  leaveTerminal();
  if ((normal || fatal) && !input_.hungUp()) {
    // A terminal without an alternate screen still shows the program's
    // screen: it goes, so that only the last screen or the message stays.
    std::string last = traits_.alternateScreen ? "" : traits_.caps.clearScreen;
    // Leaving the program's screen may have given back the shell's character
    // sets, which need setting up again for the line-drawing set.
    if (normal)
      last +=
          traits_.caps.lineDrawingSetUp + finalScreenText(videoCells, traits_.glyphs, traits_.depth,
                                                          traits_.caps, screen_.columns());
    writeAll(STDOUT_FILENO, last);
  }
  endOnOwnLine(stdoutText_);
  writeAll(STDOUT_FILENO, stdoutText_);
}

// The look costs no system call while no signal has come.
void TerminalConsole::honourEndRequest() {
  if (endingRequested()) serviceSignals();
}

void TerminalConsole::bell() {
  if (!away_) writeAll(STDOUT_FILENO, traits_.caps.bell);
}

void TerminalConsole::writeStdout(std::string_view text) { stdoutText_ += text; }

void TerminalConsole::exit(int status) { end(status); }

void TerminalConsole::rectMoved(const MovedRect& move) { screen_.moved(move); }

bool TerminalConsole::mouseAvailable() { return traits_.mouseCapable; }

bool TerminalConsole::mouseReset() {
  if (!traits_.mouseCapable) return false;
  serviceSignals();
  mouseReporting(true);
  return true;
}

int TerminalConsole::takeMouseMotion() {
  serviceSignals();
  pump(0);
  return away_ ? 0 : input_.takeMotion();
}

// A terminal reports the pointer by cells; there is no speed to set.
void TerminalConsole::mouseSensitivity(int, int) {}

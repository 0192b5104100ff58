// The console device on a real terminal, drawn through the terminal's own
// capabilities: shows the cell buffer, reads the keyboard and the mouse, and
// puts the terminal back as it found it on every way out.
#pragma once

#include <termios.h>

#include <string>

#include "console/polled_device.h"
#include "console/terminal/input_reader.h"
#include "console/terminal/model/glyphs.h"
#include "console/terminal/model/pc_colours.h"
#include "console/terminal/model/screen_flush.h"
#include "console/terminal/model/terminal_caps.h"

// What start-up found out about the terminal before taking it over.
struct TerminalTraits {
  termios found;    // the modes to put back at the end
  termios program;  // the modes the program runs in
  TerminalCaps caps;
  GlyphTable glyphs;
  ColourDepth depth;
  DecoderSettings input;
  bool mouseCapable;     // the terminal can report a mouse
  bool alternateScreen;  // the terminal keeps the shell's screen aside meanwhile
};

class TerminalConsole : public PolledDevice {
 public:
  explicit TerminalConsole(const TerminalTraits& traits);

  void honourEndRequest() override;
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
  void serviceSignals();
  void resized();
  void stop();
  void retake();
  void comeBack();
  void setAway(bool away);
  void waitWhileAway(int timeoutMs);
  void enterTerminal();
  void leaveTerminal();
  void mouseReporting(bool on);
  void handBack(int status);
  [[noreturn]] void end(int status);
  [[noreturn]] void endBy(int signo);

  TerminalTraits traits_;
  InputReader input_;
  ScreenFlush screen_;
  std::string stdoutText_;  // written once the terminal is back in the shell's hands
  bool mouseOn_ = false;  // the program asked for the mouse, whether or not the terminal has it now
  // The terminal is the shell's: the program handed it back at a stop, or
  // was continued in the background. Nothing is drawn or read meanwhile.
  bool away_ = false;
};

// Writes all of `text` to `fd`, giving up when the descriptor fails, or
// when the program is asked to end and the terminal takes nothing.
void writeAll(int fd, std::string_view text);

// Start-up on a terminal: finds out what the terminal can do, refuses one
// the program cannot run on with a single error line, and takes it over.
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "common/harmless_text.h"
#include "console/console.h"
#include "console/posix/spooler_printer.h"
#include "console/terminal/model/multiplexer_mouse.h"
#include "console/terminal/model/terminal_caps.h"
#include "console/terminal/signals.h"
#include "console/terminal/terminal_console.h"

namespace {

// On the error output, which stays on the terminal when the output is sent
// elsewhere; the line end leaves the shell's prompt on a line of its own.
[[noreturn]] void refuse(const std::string& reason) {
  writeAll(STDERR_FILENO, "doxview: " + reason + "\n");
  _exit(255);
}

[[noreturn]] void refuseType(const std::string& what) {
  refuse("TERM " + what + "; set TERM to your terminal's type (xterm-256color fits most)");
}

// Terminals that report the mouse in the xterm manner, whether or not their
// description says so.
bool xtermLike(std::string_view type) {
  for (std::string_view family : {"xterm", "rxvt", "screen", "tmux", "putty", "alacritty", "kitty",
                                  "foot", "wezterm", "vte", "gnome", "konsole", "st-"})
    if (type.starts_with(family)) return true;
  return false;
}

// The description of the terminal in use: the machine's, the built-in one
// or the one of its family; refused only where it cannot place the cursor.
TerminalCaps capsOf(const char* setting) {
  if (setting == nullptr) refuseType("is not set");
  const std::string type = setting;
  if (type.empty()) refuseType("is empty");
  const std::string cannot = "is \"" + harmlessText(type) + "\", which cannot place the cursor";
  if (type == "dumb") refuseType(cannot);
  std::optional<TerminfoEntry> entry = findTerminfo(type);
  if (!entry) entry = builtInTerminfo(builtInFamily(type));
  TerminalCaps caps = entry ? terminalCaps(*entry) : TerminalCaps{};
  if (caps.cursorAddress.empty()) refuseType(cannot);
  return caps;
}

// Every byte as typed and nothing echoed; the terminal's own keys for
// interrupt, quit and suspend (by default Ctrl-C, Ctrl-Backslash and Ctrl-Z,
// or what the user set with stty) act as they do for every program. Output
// goes as written, unprocessed: a line feed only moves down.
termios programModes(const termios& found) {
  termios modes = found;
  modes.c_iflag &= ~(IXON | ICRNL | INLCR | IGNCR | BRKINT | PARMRK | ISTRIP);
  modes.c_oflag &= ~OPOST;
  modes.c_lflag &= ~(ICANON | IEXTEN | ECHO);
  modes.c_lflag |= ISIG;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

}  // namespace

// The terminal's usual keys; stty may have set others.
std::span<const KeyHelp> consoleOwnKeys() {
  static constexpr KeyHelp keys[] = {
      {"Ctrl-C, Ctrl-\\", "end the reader at once, the terminal as it was found"},
      {"Ctrl-Z", "suspend it; fg brings it back"},
  };
  return keys;
}

void consoleStartUp() {
  if (!isatty(STDIN_FILENO)) refuse("standard input is not a terminal");
  if (!isatty(STDOUT_FILENO)) refuse("standard output is not a terminal");
  const char* typeSetting = std::getenv("TERM");
  const std::string type = typeSetting != nullptr ? typeSetting : "";

  TerminalTraits traits{};
  traits.caps = capsOf(typeSetting);
  tcgetattr(STDIN_FILENO, &traits.found);
  traits.program = programModes(traits.found);
  installSignalHandlers();
  traits.depth = colourDepthOf(traits.caps.colours, traits.caps.pairs);
  const bool utf8 =
      localeNamesUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  const bool lineDrawing =
      traits.caps.lineDrawingInUtf8 && !lineDrawingRefused(std::getenv("NCURSES_NO_UTF8_ACS"));
  traits.glyphs =
      utf8 ? unicodeGlyphs(lineDrawing) : narrowGlyphs([](char32_t glyph) { return glyph < 0x7F; });
  traits.input = {escapeDelayFrom(std::getenv("ESCDELAY")), utf8};
  traits.mouseCapable = (!traits.caps.mouse.empty() || xtermLike(type)) &&
                        !mouseHoldsLoneEsc(type, std::getenv("STY"), std::getenv("TMUX"));
  traits.alternateScreen = !traits.caps.fullScreenOn.empty();

  static std::optional<TerminalConsole> console;
  console.emplace(traits);
  consoleAttach(*console);
  printerAttach(spoolerPrinter());
}

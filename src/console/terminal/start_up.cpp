// Start-up on a terminal: finds out what the terminal can do, refuses one
// the program cannot run on with a single error line, and takes it over.
#include <curses.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/terminal/signals.h"
#include "console/terminal/terminal_console.h"
#include "console/terminal/terminfo.h"

namespace {

// The line end leaves the shell's prompt on a line of its own.
[[noreturn]] void refuse(const std::string& reason) {
  writeAll(STDOUT_FILENO, "ERROR: " + reason + "\n");
  _exit(255);
}

bool hasString(const char* name) { return !terminfoString(name).empty(); }

// Terminals that report the mouse in the xterm manner, whether or not their
// description says so.
bool xtermLike(std::string_view type) {
  for (std::string_view family : {"xterm", "rxvt", "screen", "tmux", "putty", "alacritty", "kitty",
                                  "foot", "wezterm", "vte", "gnome", "konsole", "st-"})
    if (type.starts_with(family)) return true;
  return false;
}

// Checks the terminal description before curses is asked for it, so that
// curses never prints its own message and ends the program.
void checkTerminalType(const std::string& type) {
  if (type.empty()) refuse("the terminal type is not set (TERM)");
  switch (describeTerminal(type)) {
    case TerminalDescription::unknown: refuse("unknown terminal type \"" + type + "\"");
    case TerminalDescription::cannotPlaceCursor:
      refuse("the terminal type \"" + type + "\" cannot place the cursor");
    case TerminalDescription::usable: break;
  }
}

bool utf8Locale() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

// In a locale that is not UTF-8 a glyph is written as itself only when the
// locale has it as one character one cell wide.
bool writableInLocale(char32_t glyph) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const auto ch = static_cast<wchar_t>(glyph);
  return std::wcrtomb(bytes, ch, &state) != static_cast<std::size_t>(-1) && wcwidth(ch) == 1;
}

// The terminal's own keys for interrupt, quit and suspend (by default
// Ctrl-C, Ctrl-Backslash and Ctrl-Z, or what the user set with stty) act as
// they do for every program; the rest of the keyboard stays raw. Curses
// keeps these modes as the program's own, to take up again after a stop.
void keepTerminalSignals() {
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_lflag |= ISIG;
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  def_prog_mode();
}

void setUpColours(ColourDepth depth) {
  if (depth == ColourDepth::none) return;
  for (const ColourPair& pair : colourPairs(depth))
    init_extended_pair(pair.pair, pair.foreground, pair.background);
}

}  // namespace

void consoleStartUp() {
  std::setlocale(LC_ALL, "");
  if (!isatty(STDIN_FILENO)) refuse("standard input is not a terminal");
  if (!isatty(STDOUT_FILENO)) refuse("standard output is not a terminal");
  const char* typeSetting = std::getenv("TERM");
  const std::string type = typeSetting != nullptr ? typeSetting : "";
  checkTerminalType(type);

  TerminalTraits traits{};
  tcgetattr(STDIN_FILENO, &traits.found);
  // Before curses starts, so that it leaves these signals to the program.
  installSignalHandlers();
  if (newterm(type.c_str(), stdout, stdin) == nullptr)
    refuse("unknown terminal type \"" + type + "\"");
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keepTerminalSignals();
  keypad(stdscr, FALSE);
  idlok(stdscr, TRUE);
  // No cell is drawn in pair 0, so letting it mean the terminal's own
  // colours shows nothing differently; it only makes the reset that ends
  // every frame the short one.
  if (has_colors() && start_color() == OK) use_default_colors();
  traits.depth = has_colors() ? colourDepthOf(COLORS, COLOR_PAIRS) : ColourDepth::none;
  setUpColours(traits.depth);
  const bool utf8 = utf8Locale();
  traits.glyphs = utf8 ? unicodeGlyphs() : narrowGlyphs(writableInLocale);
  traits.input = {escapeDelayFrom(std::getenv("ESCDELAY")), utf8};
  traits.mouseCapable = hasString("kmous") || hasString("XM") || xtermLike(type);
  traits.alternateScreen = hasString("smcup");

  static std::optional<TerminalConsole> console;
  console.emplace(traits);
  consoleAttach(*console);
}

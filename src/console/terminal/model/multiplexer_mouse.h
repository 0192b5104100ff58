// GNU screen, while the program in its window has mouse reports on, holds
// back a lone Esc from the terminal until the next key arrives: it waits to
// see whether the Esc begins a mouse report, and has no time limit for it.
// Esc is the only way out of the viewer, the search and the dialog, so
// inside screen the reader does without the mouse; with reports off, screen
// passes a lone Esc on once its own wait for the terminal's key sequences
// (maptimeout) has run out.
#pragma once

#include <string_view>

// Whether the terminal is GNU screen's window: screen names its session in
// STY; without it (as over ssh) a screen type counts unless TMUX says the
// window is tmux's, which uses the same types.
bool mouseHoldsLoneEsc(std::string_view type, const char* screenSession, const char* tmuxSession);

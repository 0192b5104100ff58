// Where the reader does without the mouse: in GNU screen's windows, known by
// its session name or, where that did not come along (ssh), by the type.
#include "console/terminal/model/multiplexer_mouse.h"

#include <gtest/gtest.h>

namespace {

TEST(MultiplexerMouse, OnlyGnuScreenHoldsALoneEsc) {
  const struct {
    const char* type;
    const char* sty;
    const char* tmux;
    bool holds;
  } cases[] = {
      {"screen", "4242.pts-1.host", nullptr, true},
      {"xterm-256color", "4242.pts-1.host", nullptr, true},  // screenrc: term xterm-256color
      {"screen.xterm-256color", nullptr, nullptr, true},     // over ssh from screen
      {"screen-256color", nullptr, nullptr, true},
      {"screen", nullptr, "/tmp/tmux-0/default,1,0", false},  // tmux's own type
      {"screen", "", "", true},
      {"tmux-256color", nullptr, "/tmp/tmux-0/default,1,0", false},
      {"tmux-256color", "4242.pts-1.host", "/tmp/tmux-0/default,1,0", true},  // tmux in screen
      {"xterm-256color", nullptr, nullptr, false},
      {"xterm-256color", "", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " STY=" + (c.sty ? c.sty : "(unset)") +
                 " TMUX=" + (c.tmux ? c.tmux : "(unset)"));
    EXPECT_EQ(mouseHoldsLoneEsc(c.type, c.sty, c.tmux), c.holds);
  }
}

}  // namespace

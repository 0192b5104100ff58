// The terminal types the reader runs on: every built-in one draws the start
// screen as xterm's 256-colour description does, a type known nowhere runs
// with its family's, and a description the machine holds that cannot be
// read is passed over, never a crash or a wait.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "bare_root.h"
#include "console/terminal/model/builtin_terminfo.h"
#include "console/terminal/model/pc_colours.h"
#include "console/terminal/model/terminal_caps.h"
#include "console/terminal/model/terminfo.h"
#include "library_terminfo.h"
#include "probe_session.h"
#include "support/scratch_directory.h"
#include "twin_run.h"

namespace {

namespace fs = std::filesystem;

TEST(TerminalFamily, ATypeKnownNowhereRunsAsItsFamily) {
  const struct {
    const char* type;
    const char* family;
  } cases[] = {
      {"foot", "xterm-256color"},
      {"wezterm", "xterm-256color"},
      {"xterm-ghostty", "xterm-256color"},
      {"contour", "xterm-256color"},
      {"screen.foot", "screen"},
      {"screen-bce.alacritty", "screen"},
      {"screen.xterm-kitty-256color", "screen-256color"},
      {"tmux-foot", "tmux-256color"},
      {"rxvt-unicode-88color", "rxvt-unicode-256color"},
      {"linux-vt", "linux"},
      {"vt420", "vt100"},
      {"vtx", "xterm-256color"},
      {"ansi.sys-old", "xterm-256color"},
  };
  for (const auto& [type, family] : cases) {
    EXPECT_EQ(builtInFamily(type), family) << type;
    EXPECT_TRUE(builtInTerminfo(family).has_value()) << family;
  }
}

// Run on the machine, a type it has no description of shows the start
// screen cell for cell as its family's description shows it.
TEST(TerminalFamily, AnUnknownTypeShowsWhatItsFamilyShows) {
  for (const char* type : {"foot", "screen.foot", "tmux-foot", "vt420-foot"}) {
    SCOPED_TRACE(type);
    TwinRun twin;
    PtySession::Options options;
    options.unsetEnv = {"TERMINFO", "TERMINFO_DIRS"};
    options.env["TERM"] = builtInFamily(type);
    twin.reference.start({DOXVIEW_PROGRAM}, options);
    options.env["TERM"] = type;
    twin.other.start({DOXVIEW_PROGRAM}, options);
    twin.waitForText("Use our own viewer");
    twin.expectSameRows("start screen");
  }
}

// The reader of descriptions reads every capability the device takes.
TEST(BuiltInTerminfo, EveryCapabilityTheDeviceTakesIsRead) {
  const std::set<std::string> read = capabilitiesRead();
  for (const std::string& name : capabilitiesTaken()) EXPECT_TRUE(read.count(name)) << name;
}

// Read by the reader itself, each built-in entry says what the terminfo
// library reads in the database it came from (a type the database knows by
// another name, as xterm-kitty, aside).
TEST(BuiltInTerminfo, EveryBuiltInTypeReadsAsTheTerminfoLibraryReadsIt) {
  int compared = 0;
  for (std::size_t at = 0; at < builtInTerminfoCount; ++at) {
    const std::string type = builtInTerminfos[at].type;
    SCOPED_TRACE(type);
    const std::optional<TerminfoEntry> builtIn = builtInTerminfo(type);
    ASSERT_TRUE(builtIn.has_value());
    EXPECT_FALSE(terminalCaps(*builtIn).cursorAddress.empty());
    std::optional<TerminfoEntry> library = libraryTerminfo(type);
    if (!library) continue;
    ++compared;
    const std::set<std::string> read = capabilitiesRead();
    std::erase_if(library->flags, [&](const std::string& name) { return !read.count(name); });
    std::erase_if(library->numbers, [&](const auto& number) { return !read.count(number.first); });
    std::erase_if(library->strings, [&](const auto& string) { return !read.count(string.first); });
    EXPECT_EQ(builtIn->flags, library->flags);
    EXPECT_EQ(builtIn->numbers, library->numbers);
    EXPECT_EQ(builtIn->strings, library->strings);
  }
  EXPECT_GE(compared, static_cast<int>(builtInTerminfoCount) - 1);
}

// Every capability of every built-in type's entry in the database that
// takes at most two numbers comes out as the terminfo library fills it in
// (those in the older manner that names no parameter aside, which the
// library fills in by its own rules and the device never asks for).
TEST(ParameterFilling, EveryCapabilityAsTheTerminfoLibraryFillsItIn) {
  std::set<std::string> capabilities;
  for (std::size_t at = 0; at < builtInTerminfoCount; ++at)
    if (const std::optional<TerminfoEntry> library = libraryTerminfo(builtInTerminfos[at].type))
      for (const auto& [name, text] : library->strings) capabilities.insert(text);
  ASSERT_GT(capabilities.size(), 400u);
  for (const std::string& text : capabilities) {
    const bool moreParameters = std::regex_search(text, std::regex("%p[3-9]"));
    const bool namesNone = text.find("%p") == std::string::npos;
    if (moreParameters || namesNone || std::regex_search(text, std::regex("%[-+# :.0-9]*[sl]")))
      continue;
    for (const long first : {0, 1, 7, 9, 10, 99, 100, 255, 1000})
      for (const long second : {0, 8, 79, 150})
        EXPECT_EQ(withParameters(text, first, second), libraryFilled(text, first, second))
            << testing::PrintToString(text) << " " << first << "," << second;
  }
}

// A cell as the PC shows it: its glyph and, on a terminal of sixteen colours,
// its colour numbers, a bright foreground given as a bold dark one counted
// bright. Eight colours and none show the PC's colours their own way (see
// the PcColours tests), and the emulator reads the direct colours' form
// with colons its own way: there the glyph alone is compared.
struct PcLook {
  char32_t ch;
  int foreground = 0, background = 0;
  bool operator==(const PcLook&) const = default;
};

int colourNumber(const PtyColour& colour) {
  return colour.kind == PtyColour::indexed ? colour.index : -1;
}

PcLook pcLook(const PtyCell& cell, ColourDepth depth) {
  if (depth != ColourDepth::sixteen) return {cell.ch};
  const int foreground = colourNumber(cell.fg);
  return {cell.ch, foreground + (cell.bold && foreground >= 0 && foreground < 8 ? 8 : 0),
          colourNumber(cell.bg)};
}

// Every built-in type, in a root without a terminfo database, shows the
// start screen xterm-256color shows on the machine, glyph for glyph and, as
// far as the type has colours, colour for colour.
TEST(BuiltInTypes, EachDrawsTheStartScreenAsXtermDoes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's runtime reads /proc, which the empty root does not have";
#endif
  if (geteuid() != 0) GTEST_SKIP() << "making a root file system of its own (chroot) needs root";
  const ScratchDirectory scratch("root");
  const fs::path& root = scratch.path();
  fillBareRoot(root, DOXVIEW_PROGRAM);
  PtySession::Options options;
  options.unsetEnv = {"TERMINFO", "TERMINFO_DIRS"};
  // Far beyond what a start takes on a busy machine. The runs of a batch
  // start together and share one allowance (past it, a run has a moment for
  // what it has already written to be read), so that even a batch that never
  // shows the screen fails well within the time the test itself is given.
  constexpr std::chrono::seconds startWait{20};
  constexpr std::chrono::milliseconds readingWait{1000};
  PtySession reference;
  reference.start({DOXVIEW_PROGRAM}, options);
  ASSERT_TRUE(reference.waitForText("Use our own viewer", startWait)) << reference.screenText();
  settle(reference);
  // A few at a time, each compared as soon as it shows the whole screen.
  constexpr std::size_t together = 8;
  for (std::size_t first = 0; first < builtInTerminfoCount; first += together) {
    std::vector<std::unique_ptr<PtySession>> runs;
    const std::size_t end = std::min(first + together, builtInTerminfoCount);
    for (std::size_t at = first; at < end; ++at) {
      options.env["TERM"] = builtInTerminfos[at].type;
      runs.push_back(std::make_unique<PtySession>());
      runs.back()->start({"/usr/sbin/chroot", root.string(), "/doxview"}, options);
    }
    const auto deadline = PtySession::Clock::now() + startWait;
    for (std::size_t at = first; at < end; ++at) {
      const char* type = builtInTerminfos[at].type;
      SCOPED_TRACE(type);
      PtySession& run = *runs[at - first];
      const TerminalCaps caps = terminalCaps(*builtInTerminfo(type));
      const ColourDepth depth = colourDepthOf(caps.colours, caps.pairs);
      const auto look = [&](const PtyCell& cell) { return pcLook(cell, depth); };
      int column = 1, row = 1;
      const auto same = [&] {
        for (row = 1; row <= 25; ++row)
          for (column = 1; column <= 80; ++column)
            if (!(look(run.cell(column, row)) == look(reference.cell(column, row)))) return false;
        return true;
      };
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - PtySession::Clock::now());
      if (run.waitUntil(same, std::max(left, readingWait))) continue;
      const PcLook shown = look(run.cell(column, row)), wanted = look(reference.cell(column, row));
      ADD_FAILURE() << "column " << column << " row " << row << ": U+" << std::hex
                    << static_cast<int>(shown.ch) << std::dec << " in " << shown.foreground
                    << " on " << shown.background << ", not U+" << std::hex
                    << static_cast<int>(wanted.ch) << std::dec << " in " << wanted.foreground
                    << " on " << wanted.background << "\nshown:\n"
                    << run.screenText();
    }
  }
}

// A capability that would take a number for a string is not filled in: the
// terminfo library would read the number as an address.
TEST(ParameterFilling, CapabilitiesTakingAStringAreLeftEmpty) {
  const struct {
    const char *capability, *filled;
  } cases[] = {
      {"\x1b[%i%p1%d;%p2%dH", "\x1b[8;1H"},
      {"%%s%p1%d", "%s7"},
      {"\x1b]%p1%s\a", ""},
      {"%p1%l%d", ""},
      {"%p1%:-5s", ""},
      {"%'s'%c%p1%d", "s7"},
      {"%{115}%c%p1%d", "s7"},
  };
  for (const auto& [capability, filled] : cases)
    EXPECT_EQ(withParameters(capability, 7, 0), filled) << capability;
}

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class MachineEntries : public testing::Test {
 protected:
  void SetUp() override {
    xterm = fileBytes("/lib/terminfo/x/xterm-256color");
    ASSERT_GT(xterm.size(), 1000u);
    fs::create_directories(directory / "first/x");
  }
  fs::path entry() const { return directory / "first/x/xterm-256color"; }
  void write(const std::string& bytes) const { std::ofstream(entry(), std::ios::binary) << bytes; }
  // Runs the probe with the first place in the search path holding the entry.
  void startOn(PtySession& session, const std::string& dirs = "") const {
    PtySession::Options options;
    options.env["TERMINFO"] = (directory / "first").string();
    if (!dirs.empty()) options.env["TERMINFO_DIRS"] = dirs;
    startProbe(session, "glyphs", options);
  }

  ScratchDirectory scratch{"entries"};
  const fs::path& directory = scratch.path();
  std::string xterm;
};

// Each is passed over for the next place in the search path, here one whose
// description has no colour; a fifo or a device is never opened to wait on.
TEST_F(MachineEntries, AnEntryThatCannotBeReadIsPassedOver) {
  std::ofstream(directory / "source") << "xterm-256color|the next place's,\n\tuse=vt100,\n";
  const std::string compile =
      "tic -o '" + (directory / "second").string() + "' '" + (directory / "source").string() + "'";
  ASSERT_EQ(std::system(compile.c_str()), 0);
  std::string huge = xterm;
  huge.resize(40000, 'x');
  std::string badMagic = xterm;
  badMagic[1] = '\x05';
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"fifo", [&] { ASSERT_EQ(mkfifo(entry().c_str(), 0600), 0); }},
      {"device", [&] { fs::create_symlink("/dev/zero", entry()); }},
      {"terminal", [&] { fs::create_symlink("/dev/tty", entry()); }},
      {"directory", [&] { fs::create_directory(entry()); }},
      {"huge", [&] { write(huge); }},
      {"truncated", [&] { write(xterm.substr(0, 300)); }},
      {"not compiled", [&] { write(badMagic); }},
  };
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    fs::remove_all(entry());
    make();
    PtySession session;
    startOn(session, (directory / "second").string());
    ASSERT_TRUE(session.waitUntil([&] { return session.cell(80, 25).ch != U' '; }))
        << session.screenText();
    EXPECT_EQ(session.cell(1, 2).bg.kind, PtyColour::defaultColour);
    session.send("q");
    EXPECT_EQ(session.waitExit(), 0);
  }
}

// The refusal names the type as harmless text: a name that would retitle
// the window and switch the screen shows its control bytes as codes, and a
// long one is cut.
TEST_F(MachineEntries, ATypeThatCannotPlaceTheCursorIsRefusedByAHarmlessName) {
  std::ofstream(directory / "source") << "nocup|no cursor addressing,\n\tam,\n";
  const std::string compile =
      "tic -o '" + (directory / "first").string() + "' '" + (directory / "source").string() + "'";
  ASSERT_EQ(std::system(compile.c_str()), 0);
  const struct {
    std::string type, shown;
  } cases[] = {
      {"nocup", "nocup"},
      {"xterm\x1b]0;T\a\x1b[?1049h", "xterm\\x1B]0;T\\x07\\x1B[?1049h"},
      {std::string(100, 'n'), std::string(64, 'n') + "..."},
  };
  for (const auto& [type, shown] : cases) {
    SCOPED_TRACE(shown);
    const fs::path file = directory / "first" / type.substr(0, 1) / type;
    if (type != "nocup") fs::copy_file(directory / "first/n/nocup", file);
    PtySession session;
    PtySession::Options options;
    options.env = {{"TERMINFO", (directory / "first").string()}, {"TERM", type}};
    startProbe(session, "keys", options);
    EXPECT_EQ(session.waitExit(), 255);
    EXPECT_EQ(session.written(), "doxview: TERM is \"" + shown +
                                     "\", which cannot place the cursor; set TERM to your "
                                     "terminal's type (xterm-256color fits most)\r\n");
    EXPECT_FALSE(session.alternateScreen());
  }
}

// Copies of xterm's description, each with one bit flipped somewhere: each
// reads as some description or none, and the run ends on a key or refuses
// the terminal, never by a crash or a wait. All run at once.
TEST_F(MachineEntries, ACorruptEntryNeverCrashesTheReader) {
  constexpr int copies = 16;
  std::vector<std::unique_ptr<PtySession>> runs;
  for (int copy = 0; copy < copies; ++copy) {
    std::string bytes = xterm;
    const std::size_t at = (static_cast<std::size_t>(copy) * 7919 + 11) % bytes.size();
    bytes[at] = static_cast<char>(bytes[at] ^ (1 << (copy % 8)));
    const fs::path place = directory / std::to_string(copy);
    fs::create_directories(place / "x");
    std::ofstream(place / "x/xterm-256color", std::ios::binary) << bytes;
    PtySession::Options options;
    options.env["TERMINFO"] = place.string();
    runs.push_back(std::make_unique<PtySession>());
    startProbe(*runs.back(), "glyphs", options);
    runs.back()->send("q");  // typed ahead, taken once the screen is drawn
  }
  for (int copy = 0; copy < copies; ++copy) {
    SCOPED_TRACE(copy);
    const int status = runs[copy]->waitExit();
    EXPECT_TRUE(status == 0 || status == 255) << status;
    EXPECT_EQ(runs[copy]->killedBy(), 0);
  }
}

}  // namespace

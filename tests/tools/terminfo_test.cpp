// The tool that builds the machine's terminal descriptions into the reader:
// what it refuses, and the source it writes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "terminfo/terminfo_source.h"

namespace {

namespace fs = std::filesystem;

// Runs the built tool through the shell once per bad argument. The first two cases lack a type or
// the equals sign, the last two name a file that is missing or is plain text; each must fail and
// say why.
TEST(TerminfoTool, RefusesWhatIsNoCompiledEntry) {
  const fs::path directory = fs::temp_directory_path() / "doxview-terminfo-tool";
  fs::create_directories(directory);
  std::ofstream(directory / "text") << "xterm|not compiled,\n\tam,\n";
  const fs::path output = directory / "out.cpp";
  const struct {
    std::string argument, message;
  } cases[] = {
      {"xterm", "xterm: not <type>=<compiled entry>"},
      {"=/lib/terminfo/x/xterm", "=/lib/terminfo/x/xterm: not <type>=<compiled entry>"},
      {"xterm=" + (directory / "missing").string(), (directory / "missing").string() + ": "},
      {"xterm=" + (directory / "text").string(),
       (directory / "text").string() + ": not a compiled terminfo entry"},
  };
  for (const auto& [argument, message] : cases) {
    SCOPED_TRACE(argument);
    const fs::path errors = directory / "errors";
    // The single quotes keep each path one word for the shell. The redirect empties the errors
    // file on every run, so a message from an earlier case cannot satisfy a later one.
    const std::string command = std::string(TERMINFO_TOOL) + " '" + output.string() + "' '" +
                                argument + "' 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    // WIFEXITED comes first because WEXITSTATUS means something only after a normal exit; a tool
    // killed by a signal does not pass as a refusal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    std::ifstream in(errors);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find(message), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(output));
  }
  fs::remove_all(directory);
}

TEST(TerminfoTool, SourceNamesEachTypeWithItsBytes) {
  EXPECT_EQ(compiledDescriptionFault(std::string(40000, '\x1a')),
            "larger than a compiled terminfo entry can be");
  // Two leading bytes and a body that is no terminfo data pass, so this check does not vouch for
  // the rest of the entry.
  EXPECT_FALSE(compiledDescriptionFault("\x1e\x02rest").has_value());
  // The byte 0xff must come out as 255; printed through a signed char it would be -1.
  const std::string source = builtInTerminfoSource({{"vt100", "\x1a\x01\xff"}});
  EXPECT_NE(source.find("26,1,255,"), std::string::npos) << source;
  EXPECT_NE(source.find("{\"vt100\", entry0, sizeof entry0}"), std::string::npos) << source;
  EXPECT_NE(source.find("builtInTerminfoCount = 1;"), std::string::npos) << source;
}

}  // namespace

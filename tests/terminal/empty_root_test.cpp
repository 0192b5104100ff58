// The reader in a root file system that holds nothing but the program (and
// the C library where the program is not static): no terminfo database, no
// locale data, no /etc. Beside a run on the test's own machine, each screen
// is the same cell for cell.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "support/scratch_directory.h"
#include "twin_run.h"

namespace {

namespace fs = std::filesystem;

// The shared libraries the program names, by the paths the loader finds.
std::vector<fs::path> librariesOf(const std::string& program) {
  std::vector<fs::path> libraries;
  FILE* ldd = popen(("ldd '" + program + "' 2>/dev/null").c_str(), "r");
  if (ldd == nullptr) return libraries;
  char line[512];
  while (std::fgets(line, sizeof line, ldd) != nullptr) {
    std::string text = line;
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) continue;
    text = text.substr(slash, text.find_first_of(" \n", slash) - slash);
    libraries.emplace_back(text);
  }
  pclose(ldd);
  return libraries;
}

class EmptyRoot : public testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's runtime reads /proc, which the empty root does not have";
#endif
    if (geteuid() != 0) GTEST_SKIP() << "making a root file system of its own (chroot) needs root";
    previous = fs::current_path();
    scratch.emplace("root");
    root = scratch->path();
    fs::copy_file(DOXVIEW_PROGRAM, root / "doxview");
    for (const fs::path& library : librariesOf(DOXVIEW_PROGRAM)) {
      fs::create_directories(root / library.parent_path().relative_path());
      fs::copy_file(library, root / library.relative_path());
    }
    // The run on the machine writes its export beside the root.
    fs::create_directory(root / "host");
    fs::current_path(root / "host");
    PtySession::Options options;
    options.env = {{"PATH", "/nonexistent"}, {"LANG", "en_US.UTF-8"}};
    options.unsetEnv = {"LC_ALL", "LC_CTYPE", "TERMINFO", "TERMINFO_DIRS", "LOCPATH"};
    twin.reference.start({DOXVIEW_PROGRAM}, options);
    twin.other.start({"/usr/sbin/chroot", root.string(), "/doxview"}, options);
  }
  void TearDown() override {
    if (root.empty()) return;
    fs::current_path(previous);
  }

  std::optional<ScratchDirectory> scratch;  // made only where the test runs
  fs::path previous, root;
  TwinRun twin;
};

TEST_F(EmptyRoot, TheViewerLooksAsOnTheMachine) {
  twin.waitForText("Use our own viewer");
  twin.expectSameRows("start screen");
  twin.send("\r");
  twin.waitForText("% Read");
  twin.send("\x1b[6~");
  twin.expectSameRows("viewer after PgDn");
  twin.send("\x1bOP");
  twin.waitForText("Enter text string to search for:");
  twin.send("printer\r");
  twin.waitForText("Case-sensitive search?");
  twin.send("\r");
  twin.waitForText("SEARCH MODE");
  twin.expectSameRows("search hits");
  twin.send("\x1b");
  twin.waitForText("% Read");
  twin.send("\x1bOQ");
  twin.waitForText("Printer not ready!");
  twin.expectSameRows("printer not ready");
  twin.send("\x1b");
  twin.waitForText("Thanks for reading");
  twin.expectSameRows("closing picture");
  twin.send("q");
  twin.waitExit();
  twin.expectSameRows("thank-you line");
  EXPECT_FALSE(twin.other.alternateScreen());
  EXPECT_EQ(twin.other.modes().c_lflag, twin.other.modesAtStart().c_lflag);
  EXPECT_EQ(twin.other.modes().c_oflag, twin.other.modesAtStart().c_oflag);
  EXPECT_EQ(twin.other.modes().c_iflag, twin.other.modesAtStart().c_iflag);
}

TEST_F(EmptyRoot, TheExportLooksAsOnTheMachine) {
  twin.waitForText("Create ASCII DoX");
  twin.send("\x1b[B\r");
  twin.waitForText("[ Press any key to continue ]");
  twin.expectSameRows("export screen");
  EXPECT_TRUE(fs::exists(root / "ASCII.DOX"));
  twin.send("k");
  twin.waitForText("Thanks for reading");
  twin.send("q");
  twin.waitExit();
  twin.expectSameRows("thank-you line");
}

}  // namespace

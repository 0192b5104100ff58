// The Windows packer under Wine, on the Windows reader: it must make the
// very file the Linux packer makes from the same inputs, and refuse as it
// does. Its standard output and error are in text mode, so its lines end
// in CR LF there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string withoutCarriageReturns(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// Wine takes the packer's file names as Windows names, relative to the
// current directory: the inputs are copied next to the reader.
class WinePack : public testing::Test {
 protected:
  void SetUp() override {
    directory = scratch.path() / "work";
    fs::create_directory(directory);
    fs::copy_file(WINDOWS_READER, directory / "doxview.exe");
    const fs::path fixtures = fs::path(DOXVIEW_SOURCE_DIR) / "tests/tools/fixtures";
    for (const char* name :
         {"docimage/grep_todo.txt", "pack/chooser.ans", "picture/cleaner_al02.ans"})
      fs::copy_file(fixtures / name, directory / fs::path(name).filename());
    original = fileText(directory / "doxview.exe");
  }

  // The exit status of the program with its arguments, run in the
  // directory; standard output and error go to `printed` and `errors`.
  int run(std::vector<std::string> words) {
    const pid_t child = fork();
    if (child == 0) {
      // Wine's own messages would mix with the packer's; and Wine keeps
      // file names in the locale's encoding on Linux, which must be UTF-8
      // for a name in any language.
      setenv("WINEDEBUG", "-all", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      chdir(directory.c_str());
      dup2(open((scratch.path() / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
      dup2(open((scratch.path() / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
      std::vector<char*> argv;
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    printed = fileText(scratch.path() / "out");
    errors = fileText(scratch.path() / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int runWindows(const std::vector<std::string>& args) {
    std::vector<std::string> words{WINE_PROGRAM, WINDOWS_PACK_TOOL};
    words.insert(words.end(), args.begin(), args.end());
    return run(words);
  }

  ScratchDirectory scratch{"wine-pack"};
  fs::path directory;
  std::string original, printed, errors;
};

// A text that needs fitting and art with a warning: the tools' work and
// their reports are the same on both systems.
TEST_F(WinePack, PacksTheWindowsReaderAsTheLinuxPackerDoes) {
  const std::vector<std::string> args{
      "--fit",       "--document",        "grep_todo.txt",    "--chooser-picture",
      "chooser.ans", "--closing-picture", "cleaner_al02.ans", "-o",
      "packed.exe",  "doxview.exe"};
  std::vector<std::string> linux{PACK_TOOL};
  linux.insert(linux.end(), args.begin(), args.end());
  ASSERT_EQ(run(linux), 0) << errors;
  const std::string linuxPacked = fileText(directory / "packed.exe");
  const std::string linuxPrinted = printed, linuxErrors = errors;
  fs::remove(directory / "packed.exe");

  ASSERT_EQ(runWindows(args), 0) << errors;
  const std::string packed = fileText(directory / "packed.exe");
  EXPECT_EQ(packed.size(), original.size());
  EXPECT_NE(packed, original);
  EXPECT_TRUE(packed == linuxPacked);
  EXPECT_EQ(withoutCarriageReturns(printed), linuxPrinted);
  EXPECT_EQ(withoutCarriageReturns(errors), linuxErrors);
  EXPECT_TRUE(fileText(directory / "doxview.exe") == original);
}

#ifdef WEB_PAGE
// The web reader's page, whose areas change their length with their content.
TEST_F(WinePack, PacksTheWebPageAsTheLinuxPackerDoes) {
  fs::copy_file(WEB_PAGE, directory / "doxview.html");
  const std::string page = fileText(directory / "doxview.html");
  const std::vector<std::string> args{
      "--fit",       "--document", "grep_todo.txt", "--closing-picture", "cleaner_al02.ans",
      "doxview.html"};
  std::vector<std::string> linux{PACK_TOOL};
  linux.insert(linux.end(), args.begin(), args.end());
  ASSERT_EQ(run(linux), 0) << errors;
  const std::string linuxPacked = fileText(directory / "doxview-packed.html");
  fs::remove(directory / "doxview-packed.html");

  ASSERT_EQ(runWindows(args), 0) << errors;
  const std::string packed = fileText(directory / "doxview-packed.html");
  EXPECT_NE(packed, page);
  EXPECT_TRUE(packed == linuxPacked);
  EXPECT_TRUE(fileText(directory / "doxview.html") == page);
}
#endif

// Names in any language, not only in those of the legacy code page: Wine
// keeps them in UTF-8 on Linux, as the Linux packer reads them.
TEST_F(WinePack, TakesFileNamesInAnyLanguage) {
  fs::rename(directory / "doxview.exe", directory / "Leser-ü.exe");
  fs::rename(directory / "grep_todo.txt", directory / "книга.txt");
  const std::vector<std::string> args{"--fit", "--document", "книга.txt",
                                      "-o",    "読者.exe",   "Leser-ü.exe"};
  ASSERT_EQ(runWindows(args), 0) << errors;
  const std::string packed = fileText(directory / "読者.exe"), windowsPrinted = printed;
  fs::remove(directory / "読者.exe");
  std::vector<std::string> linux{PACK_TOOL};
  linux.insert(linux.end(), args.begin(), args.end());
  ASSERT_EQ(run(linux), 0) << errors;
  EXPECT_TRUE(packed == fileText(directory / "読者.exe"));
  EXPECT_EQ(withoutCarriageReturns(windowsPrinted), printed);
}

struct Refusal {
  const char* what;
  std::vector<std::string> args;
  int status;
  const char* errors;
};

std::ostream& operator<<(std::ostream& out, const Refusal& r) { return out << r.what; }

class WinePackRefusal : public WinePack, public testing::WithParamInterface<Refusal> {};

TEST_P(WinePackRefusal, WritesNothingAndLeavesTheReaderAsItWas) {
  const std::vector<std::string> before = entries(directory);
  EXPECT_EQ(runWindows(GetParam().args), GetParam().status);
  EXPECT_EQ(errors, GetParam().errors);
  EXPECT_EQ(printed, "");
  EXPECT_EQ(entries(directory), before);
  EXPECT_TRUE(fileText(directory / "doxview.exe") == original);
}

// Windows names are the same whatever their case.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinePackRefusal,
    testing::Values(Refusal{"text file",
                            {"-o", "out.exe", "grep_todo.txt"},
                            1,
                            "doxview-pack: grep_todo.txt is not a doxview reader\r\n"},
                    Refusal{"reader missing",
                            {"-o", "out.exe", "absent.exe"},
                            1,
                            "doxview-pack: absent.exe: No such file or directory\r\n"},
                    Refusal{
                        "output is the reader in other case",
                        {"-o", "DOXVIEW.EXE", "doxview.exe"},
                        1,
                        "doxview-pack: DOXVIEW.EXE is READER itself, which is never changed: name "
                        "another OUT\r\n"}));

TEST_F(WinePack, TellsItsVersion) {
  EXPECT_EQ(runWindows({"--version"}), 0);
  EXPECT_EQ(printed, "doxview-pack " DOXVIEW_VERSION "\r\n");
  EXPECT_EQ(errors, "");
}

}  // namespace

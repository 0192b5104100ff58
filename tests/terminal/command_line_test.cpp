// The reader's command line: --help and --version answer on standard output
// with or without a terminal, anything else is refused in one line; the
// manual page lists the keys --help lists.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pty_session.h"
#include "support/scratch_directory.h"

namespace {

struct Answer {
  int status;
  std::string output, errors;
};

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The reader run with no terminal at all: input from /dev/null, output and
// errors into files, or the output as `outputTo` says (a shell redirection).
Answer runWithoutTerminal(const std::vector<std::string>& arguments,
                          const std::string& outputTo = "") {
  const ScratchDirectory scratch("command-line");
  const auto out = scratch.path() / "out", err = scratch.path() / "err";
  std::string command = "'" DOXVIEW_PROGRAM "'";
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  command += " </dev/null " + (outputTo.empty() ? ">'" + out.string() + "'" : outputTo) + " 2>'" +
             err.string() + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(out), fileText(err)};
}

Answer runWithoutTerminal(const std::string& argument) {
  return runWithoutTerminal(std::vector<std::string>{argument});
}

// The keys of the text's key lists: each line that starts with two blanks,
// up to the next two.
std::vector<std::string> helpKeys(const std::string& help) {
  std::vector<std::string> keys;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("  ")) keys.push_back(line.substr(2, line.find("  ", 2) - 2));
  return keys;
}

// The keys the manual page's description lists: the line after each .TP,
// without its font changes.
std::vector<std::string> manualKeys(const std::string& page) {
  std::vector<std::string> keys;
  const std::size_t begin = page.find(".SH DESCRIPTION"), end = page.find("\n.SH ", begin + 1);
  std::istringstream lines(page.substr(begin, end - begin));
  for (std::string line; std::getline(lines, line);) {
    if (line != ".TP" || !std::getline(lines, line)) continue;
    std::string key;
    for (std::size_t at = line.starts_with(".B ") ? 3 : 0; at < line.size(); ++at) {
      if (line.compare(at, 2, "\\f") == 0) {
        at += 2;
      } else if (line.compare(at, 2, "\\e") == 0) {
        key += '\\';
        ++at;
      } else {
        key += line[at];
      }
    }
    keys.push_back(key);
  }
  return keys;
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
  const Answer version = runWithoutTerminal("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "doxview " DOXVIEW_VERSION "\n");
  EXPECT_EQ(version.errors, "");
  const Answer help = runWithoutTerminal("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.errors, "");
  EXPECT_TRUE(help.output.starts_with("doxview " DOXVIEW_VERSION ": a document reader"))
      << help.output;
  EXPECT_NE(help.output.find("doxview-pack makes a reader"), std::string::npos);
  EXPECT_EQ(helpKeys(help.output),
            (std::vector<std::string>{"Up, Down", "PgUp, PgDn", "Home, End", "F1", "F2", "Esc",
                                      "Ctrl-C, Ctrl-\\", "Ctrl-Z"}));
  // One screen of the terminal it asks for.
  EXPECT_LE(std::count(help.output.begin(), help.output.end(), '\n'), 24);

  // In a terminal the same, and the terminal left alone.
  PtySession session;
  session.start({DOXVIEW_PROGRAM, "--help"});
  EXPECT_EQ(session.waitExit(), 0);
  EXPECT_FALSE(session.alternateScreen());
  std::string shown = session.written();
  for (std::size_t at; (at = shown.find("\r\n")) != std::string::npos;) shown.erase(at, 1);
  EXPECT_EQ(shown, help.output);
}

TEST(CommandLine, AnyOtherArgumentIsRefusedInOneLine) {
  const struct {
    std::string argument, shown;
  } cases[] = {
      {"file.txt", "file.txt"},
      {"-h", "-h"},
      {"--help=all", "--help=all"},
      {"\x1b]0;T\a\x1b[?1049h", "\\x1B]0;T\\x07\\x1B[?1049h"},
  };
  for (const auto& [argument, shown] : cases) {
    const Answer answer = runWithoutTerminal(argument);
    EXPECT_EQ(answer.status, 2);
    EXPECT_EQ(answer.output, "");
    EXPECT_EQ(answer.errors, "doxview: the reader takes no arguments (given \"" + shown +
                                 "\"); see doxview --help\n");
  }
}

// An answer that never reached its reader is no success: a full disk or a
// closed output is one line on the error output and status 1.
TEST(CommandLine, AnAnswerThatCannotBeWrittenFails) {
  const struct {
    const char* option;
    const char* outputTo;
    const char* reason;
  } cases[] = {
      {"--help", ">/dev/full", "No space left on device"},
      {"--version", ">/dev/full", "No space left on device"},
      {"--help", ">&-", "Bad file descriptor"},
      {"--version", ">&-", "Bad file descriptor"},
  };
  for (const auto& c : cases) {
    const Answer answer = runWithoutTerminal({c.option}, c.outputTo);
    EXPECT_EQ(answer.status, 1) << c.option << " " << c.outputTo;
    EXPECT_EQ(answer.errors,
              std::string("doxview: cannot write to standard output: ") + c.reason + "\n")
        << c.option << " " << c.outputTo;
  }
}

// The surplus argument is the one named, not the option the reader takes.
TEST(CommandLine, ASecondArgumentIsNamedAsTheSurplusOne) {
  const struct {
    std::vector<std::string> arguments;
    std::string errors;
  } cases[] = {
      {{"--help", "--version"},
       "doxview: only one option is taken (given \"--help\" and \"--version\"); see doxview "
       "--help\n"},
      {{"--version", "book.txt"},
       "doxview: only one option is taken (given \"--version\" and \"book.txt\"); see doxview "
       "--help\n"},
      {{"book.txt", "--help"},
       "doxview: the reader takes no arguments (given \"book.txt\"); see doxview --help\n"},
  };
  for (const auto& [arguments, errors] : cases) {
    const Answer answer = runWithoutTerminal(arguments);
    EXPECT_EQ(answer.status, 2) << arguments[0];
    EXPECT_EQ(answer.output, "") << arguments[0];
    EXPECT_EQ(answer.errors, errors);
  }
}

TEST(CommandLine, TheManualPageListsTheKeysHelpLists) {
  const std::string page = fileText(DOXVIEW_SOURCE_DIR "/docs/doxview.1.in");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(manualKeys(page), helpKeys(runWithoutTerminal("--help").output));
}

}  // namespace

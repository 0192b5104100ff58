/*
 * Holds what differs between the two readers as plain data, so that the scripts need no branches
 * on a reader's name, and loads the text that their screens are checked against.
 */
#include "reader_setup.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

ReaderSetup doxviewSetup(const std::string& program, const std::string& word) {
  // The command names no document, as the program carries its own. Its page ends on row 25, so no
  // row is left for a prompt.
  return {.name = "doxview",
          .argv = {program},
          .env = {},
          .unsetEnv = {},
          .startScreenText = "Use our own viewer",
          .openKey = "\r",
          .firstRow = 4,
          .rows = 22,
          .lineDown = "\x1b[B",
          .lineUp = "\x1b[A",
          .pageDown = "\x1b[6~",
          .endKey = "\x1b[F",
          .homeKey = "\x1b[H",
          .searchKeys = {"\x1bOP", word + "\r", "\r"},
          .leaveSearchKey = "\x1b",
          .quitKeys = {"\x1b", "q"},
          .promptOnLastRow = false};
}

ReaderSetup lessSetup(const std::string& program, const std::string& document,
                      const std::string& word) {
  // The 24 rows leave row 25 to the prompt. The user's variables are removed and the history file
  // is turned off, so runs do not depend on personal settings.
  return {.name = "less",
          .argv = {program, "--mouse", document},
          .env = {{"LESSHISTFILE", "-"}},
          .unsetEnv = {"LESS", "LESSOPEN", "LESSCLOSE", "LESSKEYIN", "LESSKEY"},
          .startScreenText = "",
          .openKey = "",
          .firstRow = 1,
          .rows = 24,
          .lineDown = "\x1bOB",
          .lineUp = "\x1bOA",
          .pageDown = "\x1b[6~",
          .endKey = "\x1bOF",
          .homeKey = "\x1bOH",
          .searchKeys = {"/" + word, "\r"},
          .leaveSearchKey = "",
          .quitKeys = {"q"},
          .promptOnLastRow = true};
}

std::vector<std::string> screenLines(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", path);
    std::exit(1);
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // For a line of blanks alone find_last_not_of gives npos, and npos + 1 is 0, so the whole line
    // goes.
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  return lines;
}

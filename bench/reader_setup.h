// How the benchmark drives a reader in its terminal: the command and its
// environment, a start screen to pass, where the document's lines stand on
// the screen, and the keys of each move as the terminal sends them in the
// mode the reader puts it in. One setup for each reader serves every script.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ReaderSetup {
  std::string name;
  std::vector<std::string> argv;
  std::map<std::string, std::string> env;
  std::vector<std::string> unsetEnv;
  // A start screen to pass first: the text it shows and the key that opens
  // the document. The opening is then timed from that key, else from the start.
  std::string startScreenText, openKey;
  int firstRow, rows;  // where the document's lines stand on the screen
  std::string lineDown, lineUp, pageDown, endKey, homeKey;
  // The keys that ask for `word`, the last of them timed, and the key that
  // leaves the hit page shown, where the search keeps one.
  std::vector<std::string> searchKeys;
  std::string leaveSearchKey;
  std::vector<std::string> quitKeys;  // sent one at a time, a pause between
  // A frame is complete once the page is right; a reader that ends its
  // frame with a prompt on the last row also has the cursor there.
  bool promptOnLastRow;
};

// The viewer's page is screen rows 4 to 25 under its status bar. The start
// screen's first choice opens the viewer; Esc leaves it for the closing
// picture, which any key ends. Its search: F1, the word, Enter in the
// field, Enter at the question.
ReaderSetup doxviewSetup(const std::string& program, const std::string& word = "");
// less switches the terminal's cursor keys and keypad to application mode,
// so the arrows, End and Home arrive as SS3 sequences there. Mouse
// reporting on, as the viewer has it; no settings or history of the user's.
ReaderSetup lessSetup(const std::string& program, const std::string& document,
                      const std::string& word = "");

// The document as the screen shows it, trailing blanks dropped; ends the
// benchmark where it cannot be read.
std::vector<std::string> screenLines(const char* path);

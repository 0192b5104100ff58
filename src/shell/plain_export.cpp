#include "shell/plain_export.h"

#include <cstring>
#include <string>

#include "common/document.h"
#include "common/file_replacement.h"
#include "console/console.h"
#include "textwin/textwin.h"

namespace {

constexpr char fileName[] = "ASCII.DOX";
// The file is for DOS readers as much as ours: CR LF ends every line.
constexpr char lineEnd[] = "\r\n";

[[noreturn]] void cannot(const char* what, const std::string& reason) {
  const std::string message = std::string("ERROR: Cannot ") + what + " " + fileName + ": " + reason;
  fatalError(message.c_str());
}

void say(const char* text, std::int16_t column, std::int16_t row) {
  writeTextColoured(&screenWindow, text, column, row, 15, 0);
}

bool writeDocument(FileReplacement& file, std::string* reason) {
  for (std::int16_t i = 0; i < static_cast<std::int16_t>(lineCount); ++i) {
    const char* line = documentLine(i);
    if (!file.write(line, std::strlen(line), reason) || !file.write(lineEnd, 2, reason))
      return false;
  }
  return true;
}

}  // namespace

void exportPlainText() {
  FileReplacement file;
  std::string reason;
  if (!file.begin(fileName, &reason)) cannot("create", reason);
  consoleClear();
  say("Creating ASCII DoX... ", 1, 1);
  // Only a file complete and on disk takes the name; anything less leaves
  // the old one as it was and is not passed off as done. The fatal end
  // leaves no scope, so the fresh file is abandoned here.
  if (!writeDocument(file, &reason) || !file.finish(&reason)) {
    file.abandon();
    cannot("write", reason);
  }
  say("All Done!", 23, 1);
  say("ASCII.DOX Created in current directory.", 1, 2);
  say("[ Press any key to continue ]", 1, 4);
  consoleReadKey();
}

/*
 * Turns the argument list into a finished answer, text and status together, and writes it out as a
 * separate step. answerCommandLine touches no stream: it either leaves `run` true or fills in the
 * output or the error text, which giveAnswer then writes. The help text is put together on request
 * from the viewer's key table and the keys the console names as its own, both laid out by
 * keyLines.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <optional>
#include <span>

#include "common/checked_write.h"
#include "common/harmless_text.h"
#include "console/console.h"

namespace {

// The viewer's keys, one per line: the keys, then what they do. The manual
// page lists the same keys.
constexpr KeyHelp viewerKeys[] = {
    {"Up, Down", "one line back or forward (the mouse wheel too)"},
    {"PgUp, PgDn", "one page back or forward"},
    {"Home, End", "the first or the last page"},
    {"F1", "search; Space finds the next hit, Esc ends the search"},
    {"F2", "print the whole document; Ctrl-X stops it"},
    {"Esc", "leave the viewer"},
};

std::string keyLines(std::span<const KeyHelp> keys) {
  std::string lines;
  for (const KeyHelp& key : keys) {
    std::string line = "  " + std::string(key.keys);
    // Descriptions start at column 22, or two spaces after the keys where those run longer: "Up,
    // Down" makes 10 characters with its indent and is filled to 22, while a line of 25 would grow
    // to 27.
    line.resize(std::max<std::size_t>(line.size() + 2, 22), ' ');
    lines += line + key.what + "\n";
  }
  return lines;
}

std::string helpText() {
  return "doxview " DOXVIEW_VERSION
         ": a document reader for the terminal that carries its document\n"
         "\n"
         "It opens on a start screen: Up and Down choose between reading the\n"
         "document in the viewer and writing it out as ASCII.DOX in the current\n"
         "directory, Enter runs the choice. The screen needs at least 80x24.\n"
         "\n"
         "Keys in the viewer:\n" +
         keyLines(viewerKeys) +
         (consoleOwnKeys().empty() ? "" : "Keys everywhere:\n" + keyLines(consoleOwnKeys())) +
         "\n"
         "doxview-pack makes a reader like this one around another text; see\n"
         "doxview-pack(1). The reader takes no arguments but --help and --version.\n";
}

bool isOption(const std::string& argument) {
  return argument == "--help" || argument == "--version";
}

// The argument as a refusal names it.
std::string quoted(const std::string& argument) {
  std::string text = "\"";
  text += harmlessText(argument);
  text += '"';
  return text;
}

// A refusal that names what it was given. Appended piece by piece: GCC 12
// takes a literal plus a temporary for an overlapping copy (-Wrestrict).
CommandLineAnswer refusal(const char* what, const std::string& given) {
  std::string line = "doxview: ";
  line += what;
  line += " (given ";
  line += given;
  line += "); see doxview --help\n";
  return {false, 2, "", line};
}

}  // namespace

CommandLineAnswer answerCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {};
  // Tested before the single options, so --help with anything after it is refused, not answered.
  // When the first argument is no option, as in "x --help", the last line refuses and names x
  // alone.
  if (isOption(arguments[0]) && arguments.size() > 1)
    return refusal("only one option is taken",
                   quoted(arguments[0]) + " and " + quoted(arguments[1]));
  if (arguments[0] == "--help") return {false, 0, helpText(), ""};
  if (arguments[0] == "--version") return {false, 0, "doxview " DOXVIEW_VERSION "\n", ""};
  return refusal("the reader takes no arguments", quoted(arguments[0]));
}

int giveAnswer(const CommandLineAnswer& answer, std::FILE* output, std::FILE* errors) {
  // A failed write turns even status 0 into 1, and the answer's own error text is then left out.
  if (const std::optional<std::string> failure = writeChecked(output, answer.output)) {
    std::string line = "doxview: cannot write to standard output: ";
    line += *failure;
    line += '\n';
    std::fputs(line.c_str(), errors);
    return 1;
  }
  std::fputs(answer.errors.c_str(), errors);
  return answer.status;
}

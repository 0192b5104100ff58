/*
 * Turns the packer's arguments into one of four outcomes: options to run with, a wish for help, a
 * wish for the version, or a usage error with its message. One pass over the arguments tries the
 * flags first, then --encoding, then the options with a value and -o. Two tables pair option names
 * with the PackOptions members they fill, so the loop needs no branch of its own for those
 * options. What is neither an option nor an option's value is collected as an operand and counted
 * after the loop. Nothing is printed or opened here; the caller acts on the returned variant.
 */
#include "pack/pack_command.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <string_view>

#include "common/harmless_text.h"

// Has no line end of its own: a usage error ends with it, and packMain adds what follows it in
// either case.
const char packUsage[] =
    "usage: doxview-pack [--document TEXT] [--chooser-picture ANS] [--closing-picture ANS] "
    "[--fit] [--encoding NAME] [--keep-picture] [--title TEXT] [--check] [--write-text FILE] "
    "[-o OUT] READER";

// The limits and exit statuses below are text only and the parser checks none of them, so a change
// in the code that enforces them has to be made here too.
const char packHelp[] =
    "Makes a new doxview reader from a finished one, with another document or\n"
    "other pictures, without a compiler. READER is an executable or the web\n"
    "reader's page (doxview.html).\n"
    "\n"
    "  --document TEXT         the UTF-8 text the reader carries\n"
    "  --chooser-picture ANS   the ANSI art of the start screen\n"
    "  --closing-picture ANS   the ANSI art shown when the reader closes\n"
    "  --fit                   make a text fit the reader instead of refusing it\n"
    "                          (a man page's bold and underline folded, stray\n"
    "                          bytes read as Windows-1252), and cut a picture\n"
    "                          wider than 80 columns\n"
    "  --encoding NAME         the document's encoding: utf-8 (the default),\n"
    "                          cp437 (a DOS text), cp1252 (a Windows text),\n"
    "                          latin1 or latin9 (ISO-8859-15)\n"
    "  --keep-picture          keep a start picture without the two labels as it\n"
    "                          is, instead of writing the labels in\n"
    "  --title TEXT            the title of the web reader's page; without it the\n"
    "                          document's first line with text\n"
    "  --check                 check everything and tell all a run tells, with its\n"
    "                          exit status, but write no OUT\n"
    "  --write-text FILE       write the text as the reader will show it, in UTF-8,\n"
    "                          to FILE (also with --check)\n"
    "  -o OUT                  the new reader; without it READER's file name with\n"
    "                          \"-packed\" (before a \".exe\" or \".html\"), in the\n"
    "                          current directory\n"
    "  --help                  show this help\n"
    "  --version               show the version\n"
    "A long option takes its value after \"=\" or as the next argument\n"
    "(--document=book.txt, --document book.txt), -o as the next argument or\n"
    "joined to it (-o OUT, -oOUT); -- ends the options.\n"
    "\n"
    "The document: at most 1,048,576 bytes of text (a line end one byte) in at\n"
    "most 32,767 lines, each line at most 80 characters, every character one of\n"
    "code page 437's printable ones (--fit wraps long lines and writes the others\n"
    "as look-alikes); not empty.\n"
    "The pictures: at most 80 columns (--fit cuts wider ones) by 25 rows, in code\n"
    "page 437 or UTF-8; the start picture's two labels on rows 18 and 19, columns\n"
    "28 to 49, where the selection bar paints (written in where they are not).\n"
    "\n"
    "What is not given keeps READER's own. READER itself is never changed. OUT\n"
    "is always a new file with READER's permission bits; an OUT that is not a\n"
    "regular file (a directory, device, fifo or socket) is refused and left as\n"
    "it is, and a symbolic link is replaced, not what it points at. Exit status:\n"
    "0 when OUT is written, 1 when an input or OUT is refused (nothing is\n"
    "written), 2 on a usage error. See doxview-pack(1).\n";

namespace {

using Field = std::optional<std::string> PackOptions::*;

// One row of the table: an option, the member its value goes to, and the words that finish "needs
// ..." when the value is missing or empty.
struct ValueOption {
  const char* name;
  Field field;
  const char* needs = "a file name";
};

// The options that take a value; "-o" fills a plain string and stands apart.
constexpr std::array<ValueOption, 5> valueOptions{{
    {"--document", &PackOptions::document},
    {"--chooser-picture", &PackOptions::chooserPicture},
    {"--closing-picture", &PackOptions::closingPicture},
    {"--title", &PackOptions::title, "a text"},
    {"--write-text", &PackOptions::writeText},
}};

using Flag = bool PackOptions::*;

struct FlagOption {
  const char* name;
  Flag field;
};

// The parser finds flags through this table, so a new one takes a row here, a bool in PackOptions
// and its lines in the help.
constexpr FlagOption flagOptions[] = {
    {"--fit", &PackOptions::fit},
    {"--keep-picture", &PackOptions::keepPicture},
    {"--check", &PackOptions::check},
};

UsageError usage(const std::string& problem) {
  return {"doxview-pack: " + problem + "\n" + packUsage};
}

// In the GNU manner: a long option's value after "=" or as the next
// argument ("--document=book.txt", "--document book.txt"), "-o"'s joined to
// it or as the next argument ("-oout", "-o out").
bool isLong(const std::string& name) { return name.starts_with("--"); }

// A long name must match whole or up to "=", so "--documents" is not "--document". A short one
// matches as a prefix: "-oout" is "-o" with the value "out".
bool named(const std::string& arg, const std::string& name) {
  return arg == name || arg.starts_with(isLong(name) ? name + "=" : name);
}

// Expects that named() has matched args[i]. Gives nothing when the value should be the next
// argument and there is none. A next argument is taken as it stands, even with a dash in front.
std::optional<std::string> valueOf(const std::string& name, const std::vector<std::string>& args,
                                   std::size_t& i) {
  const std::string& arg = args[i];
  // "--title=Tales" loses the seven characters of the name and the "=", which leaves "Tales";
  // "-oout" loses just two. "--title=" gives an empty text, which the parser refuses.
  if (arg != name) return arg.substr(name.size() + (isLong(name) ? 1 : 0));
  if (i + 1 == args.size()) return std::nullopt;
  // Moves the caller's index on, so that its loop does not read the value again as an option or
  // operand.
  return args[++i];
}

}  // namespace

PackCommand parsePackCommand(const std::vector<std::string>& args) {
  // Help and version are looked for before anything is parsed, so a mistake elsewhere on the line
  // does not hide them. After "--" the same words are operands.
  const auto until = std::find(args.begin(), args.end(), "--");
  if (std::find(args.begin(), until, "--help") != until) return ShowHelp{};
  if (std::find(args.begin(), until, "--version") != until) return ShowVersion{};

  PackOptions options;
  // Kept apart from options.output, a plain string that could not tell "not given" from "given",
  // which both the repeat check and the default need.
  std::optional<std::string> output;
  std::vector<std::string> operands;
  bool optionsEnd = false, encodingGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and an empty argument count as operands. Once "--" was seen everything does, so a
    // READER named "-x.html" can be given after it.
    if (optionsEnd || arg == "-" || arg.empty() || arg[0] != '-') {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnd = true;
      continue;
    }
    if (const auto flag = std::find_if(std::begin(flagOptions), std::end(flagOptions),
                                       [&](const FlagOption& o) { return named(arg, o.name); });
        flag != std::end(flagOptions)) {
      // named() also matches "--fit=yes", which gets this message instead of being called unknown.
      if (arg != flag->name) return usage(std::string(flag->name) + " takes no value");
      options.*(flag->field) = true;
      continue;
    }
    if (named(arg, "--encoding")) {
      // options.encoding holds a default from the start, so a separate bool has to remember that
      // the option was there.
      if (encodingGiven) return usage("--encoding given twice");
      encodingGiven = true;
      const std::optional<std::string> name = valueOf("--encoding", args, i);
      const std::optional<TextEncoding> encoding = textEncodingNamed(name.value_or(""));
      if (!encoding) return usage("--encoding needs utf-8, cp437, cp1252, latin1 or latin9");
      options.encoding = *encoding;
      continue;
    }
    const auto option = std::find_if(valueOptions.begin(), valueOptions.end(),
                                     [&](const ValueOption& o) { return named(arg, o.name); });
    const bool isOutput = named(arg, "-o");
    if (option == valueOptions.end() && !isOutput)
      return usage("unknown option " + harmlessText(arg));
    // "-o=out" would name a file "=out" in the GNU manner, which is never meant.
    if (arg.starts_with("-o="))
      return usage(
          "-o takes OUT as the next argument or joined to it (-o OUT, -oOUT), "
          "not after \"=\"");
    // With -o the table search has ended without a row, so option must not be followed then. The
    // unknown-option check above makes sure that one of the two matched.
    const std::string name = isOutput ? "-o" : option->name;
    // A reference to the member itself, so that -o and the table's options share the checks for a
    // repeat and for an empty value.
    std::optional<std::string>& field = isOutput ? output : options.*(option->field);
    if (field) return usage(name + " given twice");
    field = valueOf(name, args, i);
    if (!field || field->empty())
      return usage(name + " needs " + (isOutput ? "a file name" : option->needs));
  }
  if (operands.size() != 1)
    return usage(operands.empty() ? "READER is missing" : "one READER only");
  options.reader = operands.front();
  // Worked out after the loop, since READER may stand behind the options.
  options.output = output ? *output : defaultOutput(options.reader);
  return options;
}

// "C:\books\Reader.EXE" gives "Reader-packed.EXE": the directory goes, and the ending keeps its
// case.
std::string defaultOutput(const std::string& reader) {
  const std::size_t slash = reader.find_last_of("/\\");
  std::string name = slash == std::string::npos ? reader : reader.substr(slash + 1);
  // Serves the comparison alone. Lowering byte by byte keeps the length, so a position found in it
  // fits name as well.
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // A name that is nothing but the ending, such as ".exe", has no stem to put the word after and
  // becomes ".exe-packed". In "doxview.html", 12 characters less 5 gives place 7, hence
  // "doxview-packed.html".
  for (const std::string_view ending : {".exe", ".html"})
    if (lower.size() > ending.size() && lower.ends_with(ending))
      return name.insert(name.size() - ending.size(), "-packed");
  return name + "-packed";
}

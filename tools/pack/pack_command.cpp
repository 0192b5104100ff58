#include "pack/pack_command.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

const char packUsage[] =
    "usage: doxview-pack [--document TEXT] [--chooser-picture ANS] [--closing-picture ANS] "
    "[--fit] [--encoding utf-8|cp437|latin1] [-o OUT] READER";

const char packHelp[] =
    "Makes a new doxview reader from a finished one, with another document or\n"
    "other pictures, without a compiler. READER is an executable or the web\n"
    "reader's page (doxview.html).\n"
    "\n"
    "  --document TEXT         the UTF-8 text the reader carries\n"
    "  --chooser-picture ANS   the ANSI art of the start screen\n"
    "  --closing-picture ANS   the ANSI art shown when the reader closes\n"
    "  --fit                   make a text fit the reader instead of refusing it,\n"
    "                          and cut a picture wider than 80 columns\n"
    "  --encoding NAME         the document's encoding: utf-8 (the default),\n"
    "                          cp437 (a DOS text) or latin1\n"
    "  -o OUT                  the new reader; without it READER's file name with\n"
    "                          \"-packed\" (before a \".exe\" or \".html\"), in the\n"
    "                          current directory\n"
    "  --help                  show this help\n"
    "  --version               show the version\n"
    "A long option takes its value after \"=\" or as the next argument\n"
    "(--document=book.txt, --document book.txt), -o as the next argument or\n"
    "joined to it (-o OUT, -oOUT); -- ends the options.\n"
    "\n"
    "The document: at most 1,048,576 bytes of text in at most 32,767 lines, each\n"
    "line at most 80 characters, every character one of code page 437's printable\n"
    "ones (--fit wraps long lines and writes the others as look-alikes); not empty.\n"
    "The pictures: at most 80 columns (--fit cuts wider ones) by 25 rows, in code\n"
    "page 437 or UTF-8; the start picture's two labels on rows 18 and 19, columns\n"
    "28 to 49, where the selection bar paints.\n"
    "\n"
    "What is not given keeps READER's own. READER itself is never changed. OUT\n"
    "is always a new file with READER's permission bits; an OUT that is not a\n"
    "regular file (a directory, device, fifo or socket) is refused and left as\n"
    "it is, and a symbolic link is replaced, not what it points at. Exit status:\n"
    "0 when OUT is written, 1 when an input or OUT is refused (nothing is\n"
    "written), 2 on a usage error. See doxview-pack(1).\n";

namespace {

using Field = std::optional<std::string> PackOptions::*;

struct ValueOption {
  const char* name;
  Field field;
};

// The options that take a value; "-o" fills a plain string and stands apart.
constexpr std::array<ValueOption, 3> valueOptions{{
    {"--document", &PackOptions::document},
    {"--chooser-picture", &PackOptions::chooserPicture},
    {"--closing-picture", &PackOptions::closingPicture},
}};

UsageError usage(const std::string& problem) {
  return {"doxview-pack: " + problem + "\n" + packUsage};
}

// In the GNU manner: a long option's value after "=" or as the next
// argument ("--document=book.txt", "--document book.txt"), "-o"'s joined to
// it or as the next argument ("-oout", "-o out").
bool isLong(const std::string& name) { return name.starts_with("--"); }

bool named(const std::string& arg, const std::string& name) {
  return arg == name || arg.starts_with(isLong(name) ? name + "=" : name);
}

std::optional<std::string> valueOf(const std::string& name, const std::vector<std::string>& args,
                                   std::size_t& i) {
  const std::string& arg = args[i];
  if (arg != name) return arg.substr(name.size() + (isLong(name) ? 1 : 0));
  if (i + 1 == args.size()) return std::nullopt;
  return args[++i];
}

}  // namespace

PackCommand parsePackCommand(const std::vector<std::string>& args) {
  const auto until = std::find(args.begin(), args.end(), "--");
  if (std::find(args.begin(), until, "--help") != until) return ShowHelp{};
  if (std::find(args.begin(), until, "--version") != until) return ShowVersion{};

  PackOptions options;
  std::optional<std::string> output;
  std::vector<std::string> operands;
  bool optionsEnd = false, encodingGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnd || arg == "-" || arg.empty() || arg[0] != '-') {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnd = true;
      continue;
    }
    if (named(arg, "--fit")) {
      if (arg != "--fit") return usage("--fit takes no value");
      options.fit = true;
      continue;
    }
    if (named(arg, "--encoding")) {
      if (encodingGiven) return usage("--encoding given twice");
      encodingGiven = true;
      const std::optional<std::string> name = valueOf("--encoding", args, i);
      const std::optional<TextEncoding> encoding = textEncodingNamed(name.value_or(""));
      if (!encoding) return usage("--encoding needs utf-8, cp437 or latin1");
      options.encoding = *encoding;
      continue;
    }
    const auto option = std::find_if(valueOptions.begin(), valueOptions.end(),
                                     [&](const ValueOption& o) { return named(arg, o.name); });
    const bool isOutput = named(arg, "-o");
    if (option == valueOptions.end() && !isOutput) return usage("unknown option " + arg);
    // "-o=out" would name a file "=out" in the GNU manner, which is never meant.
    if (arg.starts_with("-o="))
      return usage(
          "-o takes OUT as the next argument or joined to it (-o OUT, -oOUT), "
          "not after \"=\"");
    const std::string name = isOutput ? "-o" : option->name;
    std::optional<std::string>& field = isOutput ? output : options.*(option->field);
    if (field) return usage(name + " given twice");
    field = valueOf(name, args, i);
    if (!field || field->empty()) return usage(name + " needs a file name");
  }
  if (operands.size() != 1)
    return usage(operands.empty() ? "READER is missing" : "one READER only");
  options.reader = operands.front();
  options.output = output ? *output : defaultOutput(options.reader);
  return options;
}

std::string defaultOutput(const std::string& reader) {
  const std::size_t slash = reader.find_last_of("/\\");
  std::string name = slash == std::string::npos ? reader : reader.substr(slash + 1);
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const std::string_view ending : {".exe", ".html"})
    if (lower.size() > ending.size() && lower.ends_with(ending))
      return name.insert(name.size() - ending.size(), "-packed");
  return name + "-packed";
}

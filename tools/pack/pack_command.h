// The command line of doxview-pack.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "docimage/text_encoding.h"

struct PackOptions {
  std::optional<std::string> document, chooserPicture, closingPicture;
  std::optional<std::string> title;      // the web page's; an executable has none
  std::optional<std::string> writeText;  // where the text as the reader shows it goes
  bool fit = false;
  bool keepPicture = false;  // a start picture's rows 18 and 19 as drawn, labels or none
  bool check = false;        // every message of a run, and OUT not written
  TextEncoding encoding = TextEncoding::utf8;  // the document's
  std::string output;                          // the default when -o is not given
  std::string reader;
};

struct ShowHelp {};
struct ShowVersion {};
struct UsageError {
  std::string message;
};

using PackCommand = std::variant<PackOptions, ShowHelp, ShowVersion, UsageError>;

// `args` without the program's name. --help and --version win over
// anything else on the line.
PackCommand parsePackCommand(const std::vector<std::string>& args);

// Where the packed reader goes without -o: READER's file name with
// "-packed" before a ".exe" or ".html" or at the end, in the current directory, since
// READER's own directory is often not the publisher's to write.
std::string defaultOutput(const std::string& reader);

extern const char packUsage[];
extern const char packHelp[];

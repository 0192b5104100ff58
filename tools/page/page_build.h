// The web reader's page from its parts: the page's frame, the program
// linked for the browser (its script and its WebAssembly), the page's own
// script, and the areas built from the publisher's files as the build and
// the packer build them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PageParts {
  std::string frame;  // the HTML with the marker lines below
  std::string program, script;
  std::vector<std::uint8_t> wasm;
  std::vector<std::uint8_t> document, chooser, closing;  // what each area holds
  std::size_t documentLength = 0;                        // the document area's length: the image's
  std::string title;                                     // the page's, in UTF-8
};

// The frame with "@DOXVIEW_AREAS@" turned into the area elements,
// "@DOXVIEW_WASM@" into the WebAssembly as a zlib stream in base64, "@DOXVIEW_PROGRAM@"
// into the program's script and "@DOXVIEW_PAGE@" into the page's, and the
// title written into its <title> element (toolbox/page_title.h).
// Nothing, with the reason, when a marker or the title is missing or a
// script holds what would end its element early.
std::optional<std::string> buildPage(const PageParts& parts, std::string* reason);

// The page's script as the page carries it: without its lines that hold
// nothing but a comment, without its blank lines and without the blanks
// that indent a line, which every reader's browser would fetch for
// nothing. The script holds no text that runs over a line.
std::string withoutCommentLines(std::string_view script);

// The page's frame without the comments of its style sheet and its markup,
// for the same reason; a line that held only a comment goes too.
std::string withoutFrameComments(std::string_view frame);

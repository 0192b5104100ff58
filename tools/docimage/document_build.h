// A document image from the publisher's text file, with what a publisher
// needs to read about it: the whole of the tool but its output file, for
// the build-time tool and the packer alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "docimage/text_encoding.h"

struct DocumentBuild {
  bool refused = true;
  std::vector<std::uint8_t> image;  // empty when refused
  std::size_t lineCount = 0;
  std::string report;  // warnings, refusals and hints, each line ended; may be empty
};

// `fit` makes an ordinary text fit instead of refusing it (docimage/document_text.h).
DocumentBuild buildDocumentFile(const std::string& path, bool fit,
                                TextEncoding encoding = TextEncoding::utf8);

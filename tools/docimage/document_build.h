// A document image from the publisher's text file, with what a publisher
// needs to read about it: the whole of the tool but its output file, for
// the build-time tool and the packer alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/embedded_area.h"
#include "docimage/text_encoding.h"

struct DocumentBuild {
  bool refused = true;
  std::vector<std::uint8_t> image;        // empty when refused
  std::vector<std::uint8_t> areaContent;  // what the document area holds for it
  std::size_t lineCount = 0;
  std::size_t textSize = 0;  // the bytes of the file as given
  std::string report;        // warnings, refusals and hints, each line ended; may be empty
};

// `fit` makes an ordinary text fit instead of refusing it
// (docimage/document_text.h); the area content must fit `capacity`, the
// document area of the reader it goes into; the text is in `encoding`.
DocumentBuild buildDocumentFile(const std::string& path, bool fit,
                                std::size_t capacity = documentAreaCapacity,
                                TextEncoding encoding = TextEncoding::utf8);

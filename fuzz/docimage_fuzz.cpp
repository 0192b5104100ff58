// The document image tool on any file a publisher might hand it: the text is
// either refused with a line inside the file, or it becomes an image within
// the reader's limits from which the reader gets every line back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "docimage/document_text.h"
#include "docimage/image_builder.h"
#include "docimage/image_source.h"
#include "fuzz_data.h"
#include "shell/document.h"

namespace {

std::size_t lineEnds(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += c == '\n';
  return count;
}

void checkImage(const std::vector<std::string>& lines) {
  const std::vector<std::uint8_t> image = buildDocumentImage(lines);
  FUZZ_CHECK(image.size() == documentImageSizeOf(lines));
  FUZZ_CHECK(image.size() <= maxImageSize);
  readDocumentHeaderFrom(image.data());
  FUZZ_CHECK(lineCount == lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    FUZZ_CHECK(lines[i].size() <= maxLineLength);
    FUZZ_CHECK(documentLine(static_cast<std::int16_t>(i)) == lines[i]);
  }
  FUZZ_CHECK(!documentImageSource("fuzz.txt", image).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const DocumentText document = readDocumentText(text);
  if (const auto* error = std::get_if<TextError>(&document)) {
    FUZZ_CHECK(error->line >= 1 && error->line <= lineEnds(text) + 1);
    FUZZ_CHECK(!error->reason.empty());
  } else {
    checkImage(std::get<std::vector<std::string>>(document));
  }
  return 0;
}

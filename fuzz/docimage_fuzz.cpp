// The document image tool on any file a publisher might hand it, fitted or
// not, in every encoding it takes: the text is either refused, every refusal
// at a line inside the file, or it becomes an image within the reader's
// limits from which the reader gets every line back unchanged. Fitting
// refuses only what it cannot mend.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "common/image_builder.h"
#include "docimage/document_text.h"
#include "docimage/image_source.h"
#include "fuzz_data.h"
#include "shell/embedded_document.h"

namespace {

std::size_t lineEnds(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += c == '\n';
  return count;
}

void checkImage(const std::vector<std::string>& lines) {
  const std::vector<std::uint8_t> image = buildDocumentImage(lines);
  FUZZ_CHECK(image.size() == documentImageSizeOf(lines));
  readDocumentHeaderFrom(image.data(), image.size());
  FUZZ_CHECK(lineCount == lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    FUZZ_CHECK(lines[i].size() <= maxLineLength);
    FUZZ_CHECK(documentLine(static_cast<std::int16_t>(i)) == lines[i]);
  }
  FUZZ_CHECK(!documentImageSource("fuzz.txt", image).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzData input(data, size);
  const std::uint8_t choice = input.byte();
  const bool fit = choice & 1;
  constexpr TextEncoding encodings[] = {TextEncoding::utf8, TextEncoding::cp437,
                                        TextEncoding::latin1, TextEncoding::latin9,
                                        TextEncoding::cp1252};
  const TextEncoding encoding = encodings[(choice >> 1) % std::size(encodings)];
  const bool iso = encoding == TextEncoding::latin1 || encoding == TextEncoding::latin9;
  const std::string_view text = input.rest();
  const DocumentText document = readDocumentText(text, fit, encoding);
  for (const Diagnostic& refusal : document.diagnostics.refusals) {
    FUZZ_CHECK(refusal.line >= 1 && refusal.line <= lineEnds(text) + 1);
    FUZZ_CHECK(!refusal.reason.empty());
    // Fitting reads a stray byte of a UTF-8 text as Windows-1252; what it
    // cannot mend is an ISO-8859 text holding C1 controls, which names
    // another encoding.
    FUZZ_CHECK(!fit || (iso && refusal.kind == controlInLatin1));
    FUZZ_CHECK(!documentHint(refusal.kind, 1).empty());
  }
  for (const Diagnostic& warning : document.diagnostics.warnings)
    FUZZ_CHECK(fit && warning.line >= 1 && warning.line <= lineEnds(text) + 1);
  for (const Summary& summary : document.diagnostics.summaries) {
    FUZZ_CHECK(fit && !summary.lines.empty() && summary.lines.size() <= linesNamedAtMost);
    for (const std::size_t line : summary.lines)
      FUZZ_CHECK(line >= 1 && line <= lineEnds(text) + 1);
  }
  if (!document.diagnostics.refused()) checkImage(document.lines);
  return 0;
}

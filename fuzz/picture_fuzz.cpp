// The ANSI art reader and the picture encoder on any art file, read either
// way and fitted or not: the art is refused, every refusal at a position on
// the screen or of the whole file, or its picture
// crunches into data that the reader's own decoder turns back into exactly
// that picture.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/console.h"
#include "fuzz_data.h"
#include "picture/ansi_reader.h"
#include "picture/crunch.h"
#include "picture/generated_source.h"
#include "shell/crunched_screen.h"

namespace {

void checkRoundTrip(const Picture& picture, TextAttr cleared) {
  const std::vector<std::uint8_t> data = crunchPicture(picture, cleared);
  FUZZ_CHECK(data.size() <= largestCrunchedScreen);
  for (int cell = 0; cell < bufferCells; ++cell) videoCells.put(cell, ' ', cleared);
  std::vector<std::uint8_t> exact(data);  // heap, exactly the data's size
  decodeCrunchedScreen(exact.data(), 0, static_cast<std::uint16_t>(exact.size()));
  for (int cell = 0; cell < visibleCells; ++cell) {
    FUZZ_CHECK(videoCells.charAt(cell) == picture.cells[cell].ch);
    FUZZ_CHECK(videoCells.attrAt(cell) == picture.cells[cell].attr);
  }
  FUZZ_CHECK(!generatedSource("fuzzScreen", "fuzz.ans", data).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzData input(data, size);
  const TextAttr cleared = input.byte();
  const std::uint8_t choice = input.byte();
  ArtOptions options;
  options.fit = choice & 1;
  if (choice & 2) options.encoding = choice & 4 ? ArtEncoding::utf8 : ArtEncoding::cp437;
  const std::string_view art = input.rest();
  const std::vector<std::uint8_t> bytes(art.begin(), art.end());
  const ArtReading result = readAnsiArt(bytes, cleared, options);
  for (const Diagnostic& refusal : result.diagnostics.refusals) {
    // A refusal of the whole file has no position; any other one's is on the screen.
    FUZZ_CHECK(refusal.line == 0 ? refusal.column == 0
                                 : refusal.column >= 1 && refusal.column <= screenColumns);
    FUZZ_CHECK(!refusal.reason.empty() && !artHint(refusal.kind, 1).empty());
  }
  if (!result.diagnostics.refused()) checkRoundTrip(result.picture, cleared);
  return 0;
}

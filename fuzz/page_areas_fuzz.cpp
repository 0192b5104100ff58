// The areas of a web reader's page, as the packer reads them from any
// page: the fuzzer's text with the three area elements laid in among it,
// some left out, and one byte anywhere perhaps changed. Found areas hold at
// most their capacity and read back what they are filled with, the others
// untouched; three whole elements laid unchanged are found with what they
// were laid with; and base64 gives back the bytes it was given.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/embedded_area.h"
#include "fuzz_data.h"
#include "pack/reader_file.h"
#include "toolbox/page_area.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr AreaKind kinds[] = {AreaKind::document, AreaKind::chooser, AreaKind::closing};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzData input(data, size);
  const std::uint8_t choice = input.byte();  // bits 0-2: the areas laid; bit 3: a byte changed
  const std::size_t changeAt = input.word();
  const std::pair<std::string_view, std::size_t> areas[] = {
      {documentAreaName, maxDocumentImageSize},
      {chooserAreaName, screenAreaCapacity},
      {closingAreaName, screenAreaCapacity}};
  std::string page = "<!DOCTYPE html>\n";
  Bytes laid[3];
  for (std::size_t i = 0; i < 3; ++i) {
    page += input.bytes(input.byte());
    if (!(choice & 1 << i)) continue;
    const std::string_view content = input.bytes(input.byte());
    laid[i].assign(content.begin(), content.end());
    page += pageAreaElement(areas[i].first, areas[i].second, laid[i], laid[i].size());
  }
  page += input.rest();
  const bool intact = (choice & 7) == 7 && !(choice & 8);
  if (choice & 8) page[changeAt % page.size()] ^= 0x5A;

  const Bytes bytes(page.begin(), page.end());
  FUZZ_CHECK(base64Decode(base64Encode(bytes)) == bytes);
  std::optional<ReaderFile> file = ReaderFile::of(bytes);
  if (intact && file)
    for (std::size_t i = 0; i < 3; ++i) FUZZ_CHECK(file->content(kinds[i]) == laid[i]);
  if (!file) return 0;
  Bytes held[3];
  for (std::size_t i = 0; i < 3; ++i) {
    held[i] = file->content(kinds[i]);
    FUZZ_CHECK(held[i].size() <= file->capacity(kinds[i]));
  }
  const Bytes filler(input.word() % 64, 0xC9);
  file->fill(AreaKind::chooser, filler, filler.size());
  FUZZ_CHECK(file->content(AreaKind::chooser) == filler);
  FUZZ_CHECK(file->content(AreaKind::document) == held[0]);
  FUZZ_CHECK(file->content(AreaKind::closing) == held[2]);
  return 0;
}

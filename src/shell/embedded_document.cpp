#include "shell/embedded_document.h"

#include <memory>
#include <new>

#include "common/image_inflate.h"
#include "textwin/textwin.h"

namespace {

std::unique_ptr<std::uint8_t[]> inflated;

EmbeddedBytes inflatedImage(const EmbeddedBytes& area) {
  if (!inflated) {
    inflated.reset(new (std::nothrow) std::uint8_t[area.size]);
    if (!inflated) fatalError("ERROR: Not enuff memory!");
    if (!inflateDocumentImage(area.data, documentAreaCapacity, inflated.get(), area.size))
      fatalError("ERROR: The document in this reader is damaged!");
  }
  return {inflated.get(), area.size};
}

}  // namespace

EmbeddedBytes documentImage() {
  const EmbeddedBytes area = embeddedContent(documentArea);
  return area.size > narrowImageSize ? inflatedImage(area) : area;
}

void readDocumentHeader() {
  const EmbeddedBytes image = documentImage();
  readDocumentHeaderFrom(image.data, image.size);
}

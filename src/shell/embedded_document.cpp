#include "shell/embedded_document.h"

#include <memory>
#include <new>

#include "common/image_inflate.h"
#include "console/console.h"
#include "textwin/textwin.h"

namespace {

std::unique_ptr<std::uint8_t[]> inflated;
bool ready = false;

constexpr char damaged[] = "ERROR: The document in this reader is damaged!";

EmbeddedBytes areaContent() { return embeddedContent(documentArea); }

bool heldAsStream(const EmbeddedBytes& area) { return area.size > narrowImageSize; }

}  // namespace

EmbeddedBytes documentImage() {
  const EmbeddedBytes area = areaContent();
  if (!heldAsStream(area)) return area;
  makeDocumentReady();
  return {inflated.get(), area.size};
}

// A damaged image ends the run here, before the start screen, rather than
// sending a later loop over its lines outside it or round for ever.
void readDocumentHeader() {
  const EmbeddedBytes area = areaContent();
  if (!heldAsStream(area)) {
    if (!narrowImageSound(area.data, area.size)) fatalError(damaged);
    return readDocumentHeaderFrom(area.data, area.size);
  }
  if (area.size > maxDocumentImageSize) fatalError(damaged);
  inflated.reset(new (std::nothrow) std::uint8_t[area.size]);
  if (!inflated) fatalError("ERROR: Not enuff memory!");
  ready = false;
  if (!inflateDocumentHeader(area.data, documentAreaCapacity, inflated.get()) ||
      !wideHeaderSound(inflated.get(), area.size))
    fatalError(damaged);
  readDocumentHeaderFrom(inflated.get(), area.size);
}

void makeDocumentReady() {
  const EmbeddedBytes area = areaContent();
  if (!heldAsStream(area) || ready) return;
  if (!inflated) readDocumentHeader();
  consoleKeyWaiting();  // asking about input brings the screen up to date
  if (!inflateDocumentImage(area.data, documentAreaCapacity, inflated.get(), area.size))
    fatalError(damaged);
  ready = true;
}

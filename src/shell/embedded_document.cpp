/*
 * Gives out the document image, whether the area holds it as it is or as a stream. A stream is
 * inflated into one shared buffer in two steps, the header first and the whole image later. The
 * ready flag records that the second step is done, so it runs once per buffer.
 */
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

void readDocumentHeader() {
  const EmbeddedBytes area = areaContent();
  if (!heldAsStream(area)) return readDocumentHeaderFrom(area.data, area.size);
  inflated.reset(new (std::nothrow) std::uint8_t[area.size]);
  if (!inflated) fatalError("ERROR: Not enuff memory!");
  // A new buffer holds no full image, so reading the header again makes the next makeDocumentReady
  // inflate everything anew.
  ready = false;
  if (!inflateDocumentHeader(area.data, documentAreaCapacity, inflated.get())) fatalError(damaged);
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

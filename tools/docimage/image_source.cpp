/*
 * Writes the source that defines the document area from the packed content, passing the image's
 * own size beside it, as the content may be a compressed stream.
 */
#include "docimage/image_source.h"

#include "common/embedded_area.h"
#include "docimage/image_packing.h"
#include "toolbox/area_source.h"

std::string documentImageSource(const std::string& origin,
                                const std::vector<std::uint8_t>& image) {
  return "// Built from " + origin + " when the reader was built.\n" +
         areaSource({"shell/embedded_document.h", "DocumentArea", "documentArea", documentAreaName,
                     documentAreaCapacity},
                    documentAreaContent(image), image.size());
}

#include "docimage/image_source.h"

#include "common/area_source.h"
#include "docimage/image_packing.h"
#include "shell/embedded_area.h"

std::string documentImageSource(const std::string& origin,
                                const std::vector<std::uint8_t>& image) {
  return "// Built from " + origin + " when the reader was built.\n" +
         areaSource({"shell/document.h", "DocumentArea", "documentArea", documentAreaName,
                     documentAreaCapacity},
                    documentAreaContent(image), image.size());
}

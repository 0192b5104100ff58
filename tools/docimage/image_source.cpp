#include "docimage/image_source.h"

#include "toolbox/area_source.h"
#include "common/image_builder.h"
#include "common/embedded_area.h"

static_assert(maxImageSize <= documentAreaCapacity);

std::string documentImageSource(const std::string& origin,
                                const std::vector<std::uint8_t>& image) {
  return "// Built from " + origin + " when the reader was built.\n" +
         areaSource({"shell/embedded_document.h", "DocumentArea", "documentArea", documentAreaName,
                     documentAreaCapacity},
                    image);
}

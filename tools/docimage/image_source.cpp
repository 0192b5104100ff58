#include "docimage/image_source.h"

#include "common/embedded_area.h"
#include "common/harmless_text.h"
#include "docimage/image_packing.h"
#include "toolbox/area_source.h"

std::string documentImageSource(const std::string& origin, const std::vector<std::uint8_t>& image) {
  // A line end in the name would end the comment and put the rest of the
  // name into the source.
  return "// Built from " + harmlessName(origin) + " when the reader was built.\n" +
         areaSource({"shell/embedded_document.h", "DocumentArea", "documentArea", documentAreaName,
                     documentAreaCapacity},
                    documentAreaContent(image), image.size());
}

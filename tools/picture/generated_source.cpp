#include "picture/generated_source.h"

#include <cctype>

#include "common/embedded_area.h"
#include "common/harmless_text.h"
#include "picture/crunch.h"
#include "toolbox/area_source.h"

// Fails the build, so that generatedSource needs no size check of its own for crunched data.
static_assert(largestCrunchedScreen <= screenAreaCapacity);

std::string generatedSource(const std::string& symbol, const std::string& origin,
                            const std::vector<std::uint8_t>& data) {
  // A line end in the name would end the comment and put the rest of the
  // name into the source.
  return "// Crunched from " + harmlessName(origin) + " when the reader was built.\n" +
         areaSource(
             {"shell/crunched_screen.h", "ScreenArea", symbol + "Area", symbol, screenAreaCapacity},
             data);
}

bool isIdentifier(const std::string& symbol) {
  if (symbol.empty() || std::isdigit(static_cast<unsigned char>(symbol[0]))) return false;
  for (const char c : symbol)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

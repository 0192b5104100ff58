// The web page's half of inflating a stream: the browser's own
// DecompressionStream, through the page's script, which suspends the
// program while it works.
#include <algorithm>

#include "common/stream_inflate.h"

// The page's script (console/web/page_library.js) does this: the bytes the
// whole stream gives, the first `room` of them put into `out`; -1 when the
// stream is damaged.
extern "C" long doxPageInflate(const std::uint8_t* stream, std::size_t streamSize,
                               std::uint8_t* out, std::size_t room);

Inflated inflateStream(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* out,
                       std::size_t room) {
  const long total = doxPageInflate(stream, streamSize, out, room);
  if (total < 0) return {0, false};
  const auto given = static_cast<std::size_t>(total);
  return {std::min(given, room), given <= room};
}

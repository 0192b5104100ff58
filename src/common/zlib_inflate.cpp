#include <zlib.h>

#include "common/stream_inflate.h"

// A stream longer than the room fills it and stops for want of room: what
// the room holds is good, the rest is not looked at.
Inflated inflateStream(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* out,
                       std::size_t room) {
  uLongf written = room;
  uLong taken = streamSize;
  const int result = uncompress2(out, &written, stream, &taken);
  if (result == Z_OK) return {written, true};
  if (result == Z_BUF_ERROR && written == room) return {written, false};
  return {0, false};
}

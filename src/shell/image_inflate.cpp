#include "shell/image_inflate.h"

#include <zlib.h>

bool inflateImage(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* image,
                  std::size_t size) {
  uLongf written = size;
  uLong taken = streamSize;
  // The bytes after the stream are the area's zeros; inflating stops at the
  // stream's end and leaves them.
  return uncompress2(image, &written, stream, &taken) == Z_OK && written == size;
}

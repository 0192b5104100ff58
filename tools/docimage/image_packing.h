// What the reader's document area holds for an image: the image itself up
// to 65,536 bytes, above that the zlib stream of its header and lines,
// from which the reader makes the line table again
// (common/image_inflate.h). The area's length is the image's size in both
// cases.
#pragma once

#include <cstdint>
#include <vector>

std::vector<std::uint8_t> documentAreaContent(const std::vector<std::uint8_t>& image);

// What the reader's document area holds for an image: the image itself up
// to 65,536 bytes, above that its zlib stream (shell/embedded_area.h). The
// area's length is the image's size in both cases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

std::vector<std::uint8_t> documentAreaContent(const std::vector<std::uint8_t>& image);

// The image back from an area's content, `available` bytes of it, and the
// area's length; nothing when the stream does not inflate to that length.
std::optional<std::vector<std::uint8_t>> imageFromAreaContent(const std::uint8_t* content,
                                                              std::size_t available,
                                                              std::size_t length);

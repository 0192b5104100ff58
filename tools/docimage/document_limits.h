// The limits of what a reader carries, checked once the text is read: at
// most 1 MiB of text as the reader holds it (each line end one byte, as
// LF, whichever the file has), at most 32,767 lines once fitted, something
// to read, and an image whose area content fits the reader's area. A
// refusal for size says the limit, the size reached and how far over it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolbox/diagnostics.h"

constexpr std::size_t maxTextSize = 1048576;

// The bytes of `text` with each CR LF counted as one.
std::size_t heldTextSize(std::string_view text);

// Adds a refusal for each limit the text of `textBytes` bytes (as
// heldTextSize counts them) read into `lines` passes.
void checkDocumentLimits(std::size_t textBytes, const std::vector<std::string>& lines,
                         Diagnostics& diagnostics);

// Adds a refusal when the area content made of an image of `imageSize`
// bytes, `contentSize` bytes, does not fit an area of `capacity` bytes (an
// area of 65,536 bytes carries no stream, only an image of that size).
void checkAreaFits(std::size_t imageSize, std::size_t contentSize, std::size_t capacity,
                   Diagnostics& diagnostics);

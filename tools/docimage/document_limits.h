// The limits of what a reader carries, checked once the text is read: at
// most 1 MiB of text as given, at most 32,767 lines once fitted, something
// to read, and an image whose area content fits the reader's area. A
// refusal for size says the limit, the size reached and how far over it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "toolbox/diagnostics.h"

constexpr std::size_t maxTextSize = 1048576;

// Adds a refusal for each limit the text of `textBytes` bytes read into
// `lines` passes.
void checkDocumentLimits(std::size_t textBytes, const std::vector<std::string>& lines,
                         Diagnostics& diagnostics);

// Adds a refusal when the area content made of an image of `imageSize`
// bytes, `contentSize` bytes, does not fit an area of `capacity` bytes (an
// area of 65,536 bytes carries no stream, only an image of that size).
void checkAreaFits(std::size_t imageSize, std::size_t contentSize, std::size_t capacity,
                   Diagnostics& diagnostics);

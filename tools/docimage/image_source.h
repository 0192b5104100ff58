// The C++ source that carries the document image into the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Defines `documentArea` as shell/embedded_document.h declares it, holding `image`.
std::string documentImageSource(const std::string& origin, const std::vector<std::uint8_t>& image);

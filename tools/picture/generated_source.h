// The C++ source that carries a crunched screen into the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Defines `<symbol>Area` as shell/crunched_screen.h declares the pictures'
// areas, holding `data` and tagged with `symbol`.
std::string generatedSource(const std::string& symbol, const std::string& origin,
                            const std::vector<std::uint8_t>& data);

bool isIdentifier(const std::string& symbol);

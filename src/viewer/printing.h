// Printing the whole document.
#pragma once

#include <cstdint>

std::int16_t printerReady();
void printDocument();

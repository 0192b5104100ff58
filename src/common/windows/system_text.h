// Text between the reader, which holds UTF-8, and the system, which speaks
// UTF-16, and the system's own words for an error.
#pragma once

#include <string>
#include <string_view>

std::wstring wideText(std::string_view utf8);
std::string utf8Text(std::wstring_view wide);

// The system's message for an error code, on one line.
std::string systemReason(unsigned long error);

// Opening a tool's input file for reading, the platform's half: a
// descriptor, or -1 with errno set.
#pragma once

#include <string>

int openInput(const std::string& path);

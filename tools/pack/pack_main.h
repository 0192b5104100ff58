// The packer's run from its arguments (the program's name left out), each
// in UTF-8; gives the exit status.
#pragma once

#include <string>
#include <vector>

int packMain(const std::vector<std::string>& args);

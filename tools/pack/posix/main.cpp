// The packer's entry where the system hands over names as bytes.
#include <string>
#include <vector>

#include "pack/pack_main.h"

int main(int argc, char** argv) {
  return packMain(std::vector<std::string>(argv + 1, argv + argc));
}

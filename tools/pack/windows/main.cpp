// Windows hands over every name whole only in UTF-16 (the narrow arguments
// are in the user's legacy code page); the packer holds names in UTF-8.
#include <string>
#include <vector>

#include "common/windows/system_text.h"
#include "pack/pack_main.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(utf8Text(argv[i]));
  return packMain(args);
}

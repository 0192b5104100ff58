// A root file system that holds nothing but the reader (and the shared
// libraries it names, where it is not static): no terminfo database, no
// locale data, no /etc. A run inside it (chroot, so only as root) has only
// what the reader carries.
#pragma once

#include <stdio.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The shared libraries the program names, by the paths the loader finds.
inline std::vector<std::filesystem::path> librariesOf(const std::string& program) {
  std::vector<std::filesystem::path> libraries;
  FILE* ldd = popen(("ldd '" + program + "' 2>/dev/null").c_str(), "r");
  if (ldd == nullptr) return libraries;
  char line[512];
  while (std::fgets(line, sizeof line, ldd) != nullptr) {
    std::string text = line;
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) continue;
    text = text.substr(slash, text.find_first_of(" \n", slash) - slash);
    libraries.emplace_back(text);
  }
  pclose(ldd);
  return libraries;
}

// Fills the empty directory `root` with `program` as /doxview.
inline void fillBareRoot(const std::filesystem::path& root, const std::string& program) {
  namespace fs = std::filesystem;
  fs::copy_file(program, root / "doxview");
  for (const fs::path& library : librariesOf(program)) {
    fs::create_directories(root / library.parent_path().relative_path());
    fs::copy_file(library, root / library.relative_path());
  }
}

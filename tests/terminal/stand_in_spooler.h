// A spooler of two programs for a reader run on the PATH: lpstat reports a
// ready default destination, lp writes its process id to `lp.pid` (renamed
// into place, so that the file holds the number once it is there at all),
// keeps the job's bytes in `job` and waits for the file `gate` to appear
// before it returns.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/scratch_directory.h"

struct StandInSpooler {
  ScratchDirectory scratch{"standin"};
  const std::filesystem::path& root = scratch.path();

  StandInSpooler() {
    writeScript("lpstat",
                "#!/bin/sh\n"
                "printf 'scheduler is running\\nsystem default destination: desk\\n'\n"
                "printf 'printer desk is idle.  enabled since today\\n\\tAlerts: none\\n'\n"
                "printf 'desk accepting requests since today\\n'\n");
    const std::string pid = (root / "lp.pid").string();
    writeScript("lp", "#!/bin/sh\necho $$ > '" + pid + ".new' && mv '" + pid + ".new' '" + pid +
                          "'\ncat > '" + (root / "job").string() + "'\nwhile [ ! -e '" +
                          (root / "gate").string() + "' ]; do sleep 0.01; done\n");
  }

  // The PATH that finds these programs first.
  std::string path() const {
    return root.string() + ":" + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin");
  }
  void openGate() const { std::ofstream(root / "gate") << ""; }
  std::string job() const {
    std::ifstream in(root / "job", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  void writeScript(const std::string& name, const std::string& text) const {
    std::ofstream(root / name) << text;
    std::filesystem::permissions(root / name, std::filesystem::perms::owner_all);
  }
};

// One run of doxview-pack: reads READER and the inputs, and writes OUT with
// the inputs in READER's areas. Tells what it put in on standard output and
// every refusal on standard error; gives the exit status.
#pragma once

#include "pack/pack_command.h"

int runPack(const PackOptions& options);

// A fresh console with the window kit's module state at its first values,
// for the tests of the kit.
#pragma once

#include "support/scripted_screen.h"

void freshKit(ScriptedConsole& device);

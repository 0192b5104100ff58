// A viewer file that reaches up into the program's run.
#include "shell/program.h"
#include "viewer/viewer.h"

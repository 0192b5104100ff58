// A tool that reaches into a device and into the viewer.
#include "common/embedded_area.h"
#include "console/terminal/terminfo.h"
#include "viewer/search.h"

// A test of the window kit that reaches up into the viewer, through the
// viewer's helper and directly.
#include "support/scripted_run.h"
#include "textwin/textwin.h"
#include "viewer/viewer.h"

// A test of the window kit that reaches up into the viewer.
#include "support/scripted_kit.h"
#include "textwin/textwin.h"
#include "viewer/viewer.h"

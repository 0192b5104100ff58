// The viewer's input: keys and vertical mouse motion as one stream of key codes.
#pragma once

#include "textwin/textwin.h"

// Blocks until there is a key or, with a mouse, vertical motion; motion
// comes as Up (away from the user) or Down (towards the user), one line a read.
KeyCode readViewerKey();

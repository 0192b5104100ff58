// The two windows the viewer draws into, made once for the whole run.
#pragma once

#include "textwin/textwin.h"

extern TextWindow* docWindow;     // document rows 1..22 on screen rows 4..25
extern TextWindow* statusWindow;  // the status row, screen row 2

// docWindow and statusWindow, in the records given or, as the run makes
// them, on the heap for the whole run.
void makeRunWindows(TextWindow* docRecord = nullptr, TextWindow* statusRecord = nullptr);

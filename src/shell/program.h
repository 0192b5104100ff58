// The program's run: the windows of a run and the entry function.
#pragma once

#include "textwin/textwin.h"

extern TextWindow* docWindow;     // document rows 1..22 on screen rows 4..25
extern TextWindow* statusWindow;  // the status row, screen row 2

// docWindow and statusWindow, in the records given or, as the run makes
// them, on the heap for the whole run.
void makeRunWindows(TextWindow* docRecord = nullptr, TextWindow* statusRecord = nullptr);
void runProgram();         // the entry function; the program ends with 0 when it returns
void showClosingScreen();  // the closing picture until a key is pressed

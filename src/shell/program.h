// The program's run: the entry function and the closing screen.
#pragma once

void runProgram();         // the entry function; the program ends with 0 when it returns
void showClosingScreen();  // the closing picture until a key is pressed

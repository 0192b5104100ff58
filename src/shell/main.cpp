#include "console/console.h"
#include "shell/program.h"

int main() {
  consoleStartUp();
  runProgram();
  exitProgram(0);
}

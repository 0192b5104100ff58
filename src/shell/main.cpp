/*
 * Settles the command line before the console is taken over, so --help and --version need no
 * terminal.
 */
#include <cstdio>
#include <string>

#include "console/console.h"
#include "shell/command_line.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  const CommandLineAnswer answer = answerCommandLine({argv + 1, argv + argc});
  if (!answer.run) return giveAnswer(answer, stdout, stderr);
  consoleStartUp();
  runProgram();
  exitProgram(0);
}

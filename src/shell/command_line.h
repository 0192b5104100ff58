// The reader's command line. The reader takes no arguments: only the two
// every program answers, --help and --version, which print and end, with or
// without a terminal.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct CommandLineAnswer {
  bool run = true;  // nothing asked: the reader runs
  int status = 0;
  std::string output, errors;  // for standard output and standard error
};

CommandLineAnswer answerCommandLine(const std::vector<std::string>& arguments);

// Writes the answer and gives the program's status: the answer's own, or
// 1 with one line on `errors` when the output could not take it.
int giveAnswer(const CommandLineAnswer& answer, std::FILE* output, std::FILE* errors);

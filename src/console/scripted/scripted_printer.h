// A printer driven by a test instead of a spooler: the test sets the status
// bytes it answers and whether it takes jobs, runs the program, and reads
// back the jobs it was handed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/printer.h"

class ScriptedPrinter : public PrinterDevice {
 public:
  // Script.
  std::uint8_t status = printerSelected | printerNotBusy;
  std::uint8_t statusAfterInit = printerSelected | printerNotBusy;
  bool takesJobs = true;

  // Record.
  int statusReads = 0;
  int initialisations = 0;
  std::string pending;            // written since the job began
  std::vector<std::string> jobs;  // handed over and taken
  int refusedJobs = 0;

  // PrinterDevice.
  std::uint8_t readStatus() override;
  std::uint8_t initialise() override;
  void write(std::string_view bytes) override;
  bool endJob() override;

 private:
  bool inJob_ = false;
};

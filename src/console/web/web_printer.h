// The printer of the web page: the browser's print dialog, given the text
// of the whole job once the job ends.
#pragma once

#include <string>

#include "console/printer.h"

class WebPrinter : public PrinterDevice {
 public:
  // A browser without a print dialog has no printer: an I/O error.
  std::uint8_t readStatus() override;
  std::uint8_t initialise() override;
  void write(std::string_view bytes) override;
  bool endJob() override;

 private:
  std::string job_;
};

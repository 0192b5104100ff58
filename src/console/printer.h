// The printer: what stands in for the PC's first printer port. It answers
// the port's two status calls with a status byte of the port's form and
// takes the printed bytes as one job. Everything above this folder calls
// these functions; which printer stands behind them is decided by the
// device's start-up, which attaches one (the system's print spooler on a
// terminal and on the Windows console), or by a test.
#pragma once

#include <cstdint>
#include <string_view>

// Bits of the status byte.
enum PrinterStatus : std::uint8_t {
  printerTimeOut = 0x01,
  printerIoError = 0x08,
  printerSelected = 0x10,
  printerOutOfPaper = 0x20,
  printerAcknowledge = 0x40,
  printerNotBusy = 0x80,
};

class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;

  virtual std::uint8_t readStatus() = 0;
  virtual std::uint8_t initialise() = 0;  // the status after initialising
  // The bytes go into the job in progress, unchanged and in order, and have
  // left the program when this returns. The first write begins a job.
  virtual void write(std::string_view bytes) = 0;
  // Hands the job in progress to the printer; false when the printer
  // refused or lost it. Without a job in progress there is nothing to lose.
  virtual bool endJob() = 0;
};

// The printer in use. Start-up attaches one before anything prints.
void printerAttach(PrinterDevice& device);
PrinterDevice& printerDevice();

// Services.
std::uint8_t printerStatus();
std::uint8_t printerInitialise();
void printerWrite(std::string_view bytes);
bool printerEndJob();

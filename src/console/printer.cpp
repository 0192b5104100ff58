// The printer services, passed on to the printer in use.
#include "console/printer.h"

namespace {
PrinterDevice* attached = nullptr;
}  // namespace

void printerAttach(PrinterDevice& device) { attached = &device; }

PrinterDevice& printerDevice() { return *attached; }

std::uint8_t printerStatus() { return printerDevice().readStatus(); }
std::uint8_t printerInitialise() { return printerDevice().initialise(); }
void printerWrite(std::string_view bytes) { printerDevice().write(bytes); }
bool printerEndJob() { return printerDevice().endJob(); }

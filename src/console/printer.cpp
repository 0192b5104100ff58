// The printer services, passed on to the printer in use.
#include "console/printer.h"

#if defined(__EMSCRIPTEN__)
#elif defined(_WIN32)
#include "console/windows/spooler_printer.h"
#else
#include "console/posix/spooler_printer.h"
#endif

namespace {
PrinterDevice* attached = nullptr;
}  // namespace

void printerAttach(PrinterDevice& device) { attached = &device; }

#if defined(__EMSCRIPTEN__)
PrinterDevice& printerDevice() { return *attached; }
#else
PrinterDevice& printerDevice() { return attached ? *attached : spoolerPrinter(); }
#endif

std::uint8_t printerStatus() { return printerDevice().readStatus(); }
std::uint8_t printerInitialise() { return printerDevice().initialise(); }
void printerWrite(std::string_view bytes) { printerDevice().write(bytes); }
bool printerEndJob() { return printerDevice().endJob(); }

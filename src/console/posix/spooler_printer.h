// The system's print spooler as the printer: its default destination, the
// one its `lp` prints to, answers the status calls, and each job goes to it
// raw, byte for byte. The spooler is reached only through its own programs,
// so the reader needs no spooler library to run.
#pragma once

#include "console/printer.h"

PrinterDevice& spoolerPrinter();

// The system's print spooler as the printer: the default printer answers
// the status calls from what the spooler tells of its queue, and each job
// goes to it as one raw document, byte for byte.
#pragma once

#include "console/printer.h"

PrinterDevice& spoolerPrinter();

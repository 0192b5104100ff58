/*
 * Gathers a job's bytes and hands them to the page as one text at its end. An empty job succeeds
 * without printing, and a refused one is dropped.
 */
#include "console/web/web_printer.h"

#include "console/web/page_calls.h"
#include "console/web/print_text.h"

std::uint8_t WebPrinter::readStatus() {
  return doxPageCanPrint() != 0 ? printerSelected | printerNotBusy : printerIoError;
}

std::uint8_t WebPrinter::initialise() { return readStatus(); }

void WebPrinter::write(std::string_view bytes) { job_ += bytes; }

bool WebPrinter::endJob() {
  if (job_.empty()) return true;
  const bool taken = doxPagePrint(printText(job_).c_str()) != 0;
  job_.clear();
  return taken;
}

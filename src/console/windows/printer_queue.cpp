/*
 * Folds the queue's flags into one status byte; the time-out cases are tested first and return
 * without any other flag.
 */
#include "console/windows/printer_queue.h"

#include "console/printer.h"

std::uint8_t queueStatusByte(const PrinterQueue& queue) {
  if (!queue.found || queue.offline || queue.error || queue.notAvailable) return printerTimeOut;
  std::uint8_t status = 0;
  if (!queue.paused) status |= printerSelected;
  if (!queue.busy) status |= printerNotBusy;
  if (queue.paperOut || queue.paperProblem) status |= printerOutOfPaper;
  return status;
}

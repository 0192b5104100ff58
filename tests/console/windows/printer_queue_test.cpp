// The default printer's queue, as the spooler tells of it, read as the
// status byte of a printer port.
#include "console/windows/printer_queue.h"

#include <gtest/gtest.h>

#include "console/printer.h"

namespace {

// Each row sets a few flags of the queue and leaves the rest at their defaults; the first row
// leaves even found unset. Printing loses the not-busy bit and a pause loses the selected bit,
// while the last row sets two flags at once to show that offline outranks a lack of paper.
TEST(PrinterQueue, StatusByteOfEachState) {
  struct Case {
    const char* what;
    PrinterQueue queue;
    std::uint8_t status;
  };
  // The paper rows add printerOutOfPaper to this, so such a queue still reads as selected and not
  // busy.
  const std::uint8_t idle = printerSelected | printerNotBusy;
  const Case cases[] = {
      {"no default printer", {}, printerTimeOut},
      {"idle", {.found = true}, idle},
      {"printing", {.found = true, .busy = true}, printerSelected},
      {"paused: the job waits in the queue", {.found = true, .paused = true}, printerNotBusy},
      {"offline", {.found = true, .offline = true}, printerTimeOut},
      {"in error", {.found = true, .error = true}, printerTimeOut},
      {"not available", {.found = true, .notAvailable = true}, printerTimeOut},
      {"out of paper", {.found = true, .paperOut = true}, idle | printerOutOfPaper},
      {"a paper problem", {.found = true, .paperProblem = true}, idle | printerOutOfPaper},
      {"offline and out of paper",
       {.found = true, .offline = true, .paperOut = true},
       printerTimeOut},
  };
  for (const Case& c : cases) EXPECT_EQ(queueStatusByte(c.queue), c.status) << c.what;
}

}  // namespace

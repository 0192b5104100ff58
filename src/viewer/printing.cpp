// Printing the whole document on the printer, with Ctrl-X to stop after the
// line in progress.
#include "viewer/printing.h"

#include <string>

#include "common/document.h"
#include "console/console.h"
#include "console/printer.h"
#include "textwin/textwin.h"

namespace {

constexpr char panelText[] = "  Now Printing... Press [^X] to Abort  ";
constexpr char notReadyText[] = "  Printer not ready!  ";

constexpr std::uint8_t errorBits = printerTimeOut | printerIoError | printerOutOfPaper;

void tellNotReady() { messageBox(notReadyText, 0, 12, 0, 7, 1500); }

// A key that is not Ctrl-X is taken and dropped, so it never reaches the
// viewer; a line in progress is always finished first.
bool abortRequested() { return consoleKeyWaiting() && consoleReadKey() == keyCtrlX; }

void sendLine(std::int16_t i) { printerWrite(std::string(documentLine(i)) + "\n\r"); }

}  // namespace

std::int16_t printerReady() {
  if (printerStatus() & errorBits) return 0;
  if (printerInitialise() & printerIoError) return 0;
  return 1;
}

void printDocument() {
  TextWindow panel;
  createWindow(&panel, 0, 11, 39, 1, 0, 7, 0, 0);
  if (printerReady() == 0) {
    tellNotReady();
    return;
  }
  openPanel(&panel, 1);
  writeText(&panel, panelText, 0, 1);

  printerWrite("\r");
  for (int i = 0; i < lineCount; ++i) {
    sendLine(static_cast<std::int16_t>(i));
    if (abortRequested()) break;
  }
  printerWrite("\f");
  const bool taken = printerEndJob();
  closePanel(&panel);
  // A job the printer refused or lost is not printed: say so, as for a
  // printer that was never ready.
  if (!taken) tellNotReady();
}

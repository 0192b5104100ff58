// Start-up in a web page: the page has drawn its empty grid and put the
// document and the pictures into the program before it starts; here the
// page learns its glyphs and the device and the printer are attached.
#include <optional>

#include "console/console.h"
#include "console/device.h"
#include "console/web/glyph_text.h"
#include "console/web/page_calls.h"
#include "console/web/web_console.h"
#include "console/web/web_printer.h"

void consoleStartUp() {
  doxPageStart(glyphText().c_str());
  static std::optional<WebConsole> console;
  static std::optional<WebPrinter> printer;
  console.emplace();
  printer.emplace();
  consoleAttach(*console);
  printerAttach(*printer);
}

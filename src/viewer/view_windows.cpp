/*
 * Creates the page and status windows, ending the program if either gets no record.
 */
#include "viewer/view_windows.h"

TextWindow* docWindow;
TextWindow* statusWindow;

void makeRunWindows(TextWindow* docRecord, TextWindow* statusRecord) {
  // Centring leaves x at 0, since (78 - 80) / 2 + 1 = 0.
  docWindow = createWindow(docRecord, 0, 3, 80, 25, 14, 1, 0, 0);
  statusWindow = createWindow(statusRecord, 0, 1, 80, 1, 0, 7, 0, 0);
  if (docWindow == nullptr || statusWindow == nullptr) fatalError("ERROR: Not enuff memory!");
}

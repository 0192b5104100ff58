// The viewer's module state back to its first values, for a program that
// starts its run again on the same process (the tests do, once per case).
#include "viewer/mouse.h"
#include "viewer/search.h"
#include "viewer/view_windows.h"
#include "viewer/viewer.h"

void resetViewer() {
  topLine = 0;
  mousePresent = 0;
  caseSensitive = 0;
  searchInput[0] = '\0';
  searchPattern[0] = '\0';
  searchWindow = nullptr;
  docWindow = nullptr;
  statusWindow = nullptr;
}

// The paging viewer of the embedded document.
#pragma once

#include <cstdint>

extern std::int16_t topLine;  // the document line in the first row of the page

void runViewer();
void drawPage(std::int16_t start);
void scrollLineDown();
void scrollLineUp();
void pageDown();
void pageUp();
void showPercentage(double value);

// The viewer's and the search's state as a freshly started program finds
// it, the run's two windows not yet made.
void resetViewer();

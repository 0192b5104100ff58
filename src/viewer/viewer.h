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
// The first line of the page after the one from `start`, where PgDn and the
// search's step to the next page both land.
std::int16_t pageAfter(std::int16_t start);
void showPercentage(double value);

// The viewer's and the search's state as a freshly started program finds
// it, the run's two windows not yet made.
void resetViewer();

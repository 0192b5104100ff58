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

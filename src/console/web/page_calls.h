// What the page does for the program, written in the page's own script
// (page_library.js). The wait suspends the program until the page has an
// event or the time has passed, and gives the browser its turn meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {
void doxPageStart(const char* glyphs);  // the 256 glyphs in byte order, UTF-8
void doxPageShow(const std::uint32_t* changes, int count, int cursorCell);  // -1: no cursor
void doxPageMoveRows(const int* order);  // 25 rows: the row whose element goes to each
int doxPageNextByte();                   // the next key byte, or -1
int doxPageByteWaiting();                // nothing is consumed
int doxPageMotionWaiting();
int doxPageTakeMotion();          // rows, downward positive, since the last take
void doxPageWait(int timeoutMs);  // until an event or the time-out; -1: without end
void doxPageBell();
void doxPageEnded(int status, const char* output);
int doxPageCanPrint();
int doxPagePrint(const char* text);
}

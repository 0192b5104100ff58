// Searching the document: the dialog that asks for the text and for case,
// and the walk forward a page at a time with every hit on a page highlighted.
#pragma once

#include <cstdint>

#include "textwin/textwin.h"

constexpr int searchTextSize = 33;  // up to 32 characters and the NUL

// Kept for the whole run, so that each search starts from the last one's settings.
extern std::int16_t caseSensitive;
extern char searchInput[searchTextSize];    // as typed, offered again by the next dialog
extern char searchPattern[searchTextSize];  // as searched: in capitals unless case counts

extern TextWindow* searchWindow;  // the dialog, while it is open

void runSearch();  // may move topLine to the page of a hit

// The dialog: 1 with searchPattern set, 0 when the user left the field with Esc.
std::int16_t searchDialog();
std::int16_t hasNonBlank(const char* s);
void drawYesNo(std::int16_t column, std::int16_t row);
std::int16_t askYesNo(std::int16_t column, std::int16_t row);  // 1 for Enter, 0 for Esc

std::int16_t pageHasHit(std::int16_t start);
void highlightHits(std::int16_t start);

// Folds the letters a to z to capitals; every other byte stays as it is.
void upperCaseLetters(char* s);

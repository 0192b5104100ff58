// The search walk: pages are looked at forward from the one on screen, and
// each page with a hit is shown with every hit on a red background.
#include "viewer/search.h"

#include <cstring>

#include "common/document.h"
#include "console/console.h"
#include "viewer/status_texts.h"
#include "viewer/view_windows.h"
#include "viewer/viewer.h"

std::int16_t caseSensitive = 0;
char searchInput[searchTextSize] = "";
char searchPattern[searchTextSize] = "";

namespace {

// One line as it is searched: a document line is at most 80 characters.
constexpr std::size_t workSize = 82;
using WorkLine = char[workSize];

constexpr std::int16_t hitBackground = 4;  // red, the text keeps its own colour
constexpr char searchModeKeys[] = {keySpace, keyEsc, '\0'};
constexpr char noKeys[] = "";
constexpr char endOfSearchText[] = "  End of Search!  ";
constexpr std::int16_t boxRow = 12, boxFg = 0, boxBg = 7, boxMs = 1500;

// The document itself is never changed; case is folded in the copy.
void copyForSearch(WorkLine& work, std::int16_t line) {
  std::strncpy(work, documentLine(line), workSize - 1);
  work[workSize - 1] = '\0';
  if (caseSensitive == 0) upperCaseLetters(work);
}

void showHitPage(std::int16_t start) {
  clearWindow(docWindow);
  for (std::int16_t k = 0; k < visibleRows; ++k)
    writeText(docWindow, documentLine(static_cast<std::int16_t>(start + k)), 1,
              static_cast<std::int16_t>(k + 1));
  highlightHits(start);
}

}  // namespace

void upperCaseLetters(char* s) {
  for (; *s != '\0'; ++s)
    if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 'a' + 'A');
}

std::int16_t pageHasHit(std::int16_t start) {
  WorkLine work;
  for (std::int16_t k = 0; k < visibleRows; ++k) {
    copyForSearch(work, static_cast<std::int16_t>(start + k));
    if (std::strstr(work, searchPattern) != nullptr) return 1;
  }
  return 0;
}

// Hits are taken left to right and never overlap: "AA" in "AAAA" is two hits.
void highlightHits(std::int16_t start) {
  const auto length = static_cast<std::int16_t>(std::strlen(searchPattern));
  if (length == 0) return;  // an empty pattern would match everywhere, for ever
  WorkLine work;
  for (std::int16_t k = 0; k < visibleRows; ++k) {
    copyForSearch(work, static_cast<std::int16_t>(start + k));
    for (const char* hit = std::strstr(work, searchPattern); hit != nullptr;
         hit = std::strstr(hit + length, searchPattern))
      recolourRun(docWindow, static_cast<std::int16_t>(hit - work + 1),
                  static_cast<std::int16_t>(k + 1), hitBackground, length);
  }
}

// The page on screen is looked at first. The page that holds the last line
// is looked at twice before the walk ends, since the step from it gives
// itself again; the walk never wraps round and never goes back.
void runSearch() {
  if (searchDialog() == 0) return;
  std::int16_t pos = topLine;
  bool lastPage = false;
  writeColourCoded(statusWindow, searchStatusText, 1, 1);
  for (;;) {
    // A long document without a hit is walked with no wait for a key.
    consoleHonourEndRequest();
    if (pageHasHit(pos) != 0) {
      showHitPage(pos);
      if (readFilteredKey(searchModeKeys, noKeys, false) == keyEsc) {
        topLine = pos;
        return;
      }
    }
    if (lastPage) {
      messageBox(endOfSearchText, 0, boxRow, boxFg, boxBg, boxMs);
      return;
    }
    pos = pageAfter(pos);
    lastPage = pos + visibleRows - 1 >= lastLine;
  }
}

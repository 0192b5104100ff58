/*
 * Fills the viewer's and the document's globals with other values, then expects resetViewer and
 * resetDocument together to bring back the snapshot recorded at the start.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/document.h"
#include "support/first_values.h"
#include "support/scripted_run.h"
#include "viewer/mouse.h"
#include "viewer/search.h"
#include "viewer/view_windows.h"
#include "viewer/viewer.h"

namespace {

struct ViewerState {
  std::int16_t topLine, mousePresent, caseSensitive;
  std::string searchInput, searchPattern;
  const TextWindow *searchWindow, *docWindow, *statusWindow;
  std::uint16_t lineCount;
  std::int16_t lastLine, visibleRows;

  bool operator==(const ViewerState&) const = default;
};

ViewerState viewerState() {
  // The values go in by position, so their order must match the members of ViewerState. The search
  // texts become strings here, so snapshots compare them by content.
  return {topLine,   mousePresent, caseSensitive, searchInput, searchPattern, searchWindow,
          docWindow, statusWindow, lineCount,     lastLine,    visibleRows};
}

const ViewerState& atStart = recordAtStart(viewerState);

TEST(ViewerReset, EveryGlobalOfTheViewerAndTheDocumentGoesBackToItsFirstValue) {
  ScriptedConsole device;
  freshProgram(device);
  useDocument(numberedLines(40));
  topLine = 12;
  mousePresent = 1;
  caseSensitive = 1;
  std::strcpy(searchInput, "line");
  std::strcpy(searchPattern, "LINE");
  TextWindow dialog;
  searchWindow = &dialog;
  // Without a difference at this point, resets that did nothing would pass too.
  ASSERT_FALSE(viewerState() == atStart);

  resetViewer();
  resetDocument();

  EXPECT_TRUE(viewerState() == atStart);
}

}  // namespace

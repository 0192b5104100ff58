// Pages of the built-in document as the viewer shows them on the
// emulated screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/cp437_glyphs.h"
#include "common/utf8.h"
#include "pty_session.h"
#include "screen_reading.h"
#include "shell/embedded_document.h"

// A page of the built-in document: the page-downs from the first page that
// bring it, and its first line.
struct DocumentPage {
  int pageDowns, top;
};

// The page that holds the document's first box: a corner and the line
// from it.
inline std::optional<DocumentPage> firstBoxPage() {
  readDocumentHeader();
  for (int line = 0; line < lineCount; ++line) {
    const std::string_view text = documentLine(static_cast<std::int16_t>(line));
    if (text.find("\xda\xc4\xc4\xc4") == std::string_view::npos) continue;
    const int pageDowns = line / 22;
    if (pageDowns * 22 + 22 > lineCount) return std::nullopt;
    return DocumentPage{pageDowns, pageDowns * 22};
  }
  return std::nullopt;
}

// The viewer shows the document's lines from `top` on, each as the code
// page draws it.
inline bool showsDocumentPage(const PtySession& session, int top) {
  for (int row = 4; row <= 25; ++row) {
    std::string line;
    for (const char ch : std::string_view(documentLine(static_cast<std::int16_t>(top + row - 4))))
      appendUtf8(line, cp437Glyph(static_cast<std::uint8_t>(ch)));
    line.erase(line.find_last_not_of(' ') + 1);
    if (session.rowText(row) != line) return false;
  }
  return true;
}

// From the start screen: opens the viewer, pages down to `page` and waits
// for it; false where any step does not come.
inline bool viewerTurnsTo(PtySession& session, const DocumentPage& page) {
  if (!session.waitForText("Use our own viewer")) return false;
  session.send("\r");
  if (!session.waitUntil([&] { return !figureOf(session).empty(); })) return false;
  for (int down = 0; down < page.pageDowns; ++down) session.send("\x1b[6~");
  return session.waitUntil([&] { return showsDocumentPage(session, page.top); });
}

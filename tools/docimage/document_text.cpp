/*
 * Reads a whole text into document lines, gathering in one pass everything that must be refused or
 * was changed. Marks at the text's start or end are stripped first, then each source line has its
 * terminal formatting folded before the line reader converts its characters. Refusals go straight
 * into the diagnostics, while changes made by fitting are tallied in a report that is turned into
 * summaries at the end.
 */
#include "docimage/document_text.h"

#include <utility>

#include "docimage/cp437_look.h"
#include "docimage/fit_report.h"
#include "docimage/line_reader.h"
#include "docimage/terminal_formatting.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr char dosEndOfFile = '\x1A';

// The text's lines without their line ends.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // A line end at the very end leaves nothing to loop over: "a\n" gives one line, "a\n\n" gives
  // "a" and an empty one.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A CR goes only when an LF followed it; elsewhere, even at the end of the text, it stays in
    // the line as a character.
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

}  // namespace

DocumentText readDocumentText(std::string_view text, bool fit, TextEncoding encoding) {
  if (encoding == TextEncoding::utf8 && text.starts_with(byteOrderMark))
    text.remove_prefix(byteOrderMark.size());
  // Taken off before splitting, as after a final LF it would make a line of its own. Only one such
  // byte is removed.
  if (encoding == TextEncoding::cp437 && text.ends_with(dosEndOfFile)) text.remove_suffix(1);
  DocumentText document;
  if (encoding == TextEncoding::utf8)
    if (const std::optional<Diagnostic> notice = cp437Look(text))
      document.diagnostics.notices.push_back(*notice);
  FitReport changes;
  bool formattingRefused = false;
  std::size_t number = 0;
  for (const std::string_view raw : splitLines(text)) {
    ++number;
    // The folded text is what gets read in both modes; without fitting, the formatting is refused
    // as well, and reading goes on so that later refusals are still found.
    const FoldedLine folded = foldTerminalFormatting(raw, encoding);
    if (fit) {
      for (std::size_t i = 0; i < folded.overstrikes; ++i)
        changes.note(FitChange::overstrike, number, {});
      for (const FormattingFound& escape : folded.escapes)
        changes.note(FitChange::styleEscape, number, escape.shown);
    } else if (folded.first && !formattingRefused) {
      // Once is enough: a page formatted so is formatted so throughout.
      formattingRefused = true;
      document.diagnostics.refusals.push_back(
          {number, folded.first->position,
           folded.first->kind == FormattingKind::overstrike
               ? "a backspace striking one character over another, as man writes bold and "
                 "underline"
               : "escape sequence " + folded.first->shown + ", as man writes colours and styles",
           terminalFormatting});
    }
    // When fitting, one source line may become several, by wrapping or at form feeds. `number`
    // stays that of the source line, so reports point into the publisher's file and not into
    // `document.lines`.
    for (std::string& line :
         readLine(folded.text, number, {fit, encoding}, document.diagnostics, changes))
      document.lines.push_back(std::move(line));
  }
  // Only after the last line are the tallies complete.
  document.diagnostics.summaries = changes.summaries();
  return document;
}

// `kind` holds a TextRefusal value, and any other number gives an empty hint. `count` only chooses
// the wording.
std::string documentHint(int kind, std::size_t count) {
  const std::string them = count == 1 ? "it" : "them";
  switch (kind) {
    case invalidUtf8:
      return counted(count, "line is", "lines are") +
             " not valid UTF-8: name the text's encoding with --encoding cp1252, latin1 or "
             "cp437, or use --fit to read stray bytes as Windows-1252";
    case controlInLatin1:
      return counted(count, "line holds", "lines hold") +
             " bytes from 0x80 to 0x9F, control characters in Latin-1 where a Windows text "
             "keeps its quotes and dashes: name the encoding with --encoding cp1252";
    case terminalFormatting:
      return "the text is formatted for a terminal, as man writes a page: use --fit, or take "
             "the formatting out with col -b";
    case noCp437Form:
      return counted(count, "character has", "characters have") +
             " no code page 437 form: replace " + them + ", or use --fit";
    case controlCharacter:
      return counted(count, "control character is", "control characters are") +
             " not allowed: remove " + them + ", or use --fit";
    case lineTooLong:
      return counted(count, "line is", "lines are") + " longer than 80 characters: wrap " + them +
             ", or use --fit";
    case inControlByte:
      return counted(count, "character is", "characters are") +
             " kept in control bytes of code page 437, which ASCII.DOX and the printer take as "
             "commands: replace " +
             them + ", or use --fit";
    case documentTooLarge:
      return "the reader carries at most 1,048,576 bytes of text in 32,767 lines, whose image "
             "fits its area: shorten the text";
    case emptyDocument: return "write the text the reader is to show";
  }
  return {};
}

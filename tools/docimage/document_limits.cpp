/*
 * Tests a text already read into lines, and later its packed image, against what a reader can
 * carry. Nothing stops at the first failure: a refusal is appended for each limit passed, so a
 * text too long in both bytes and lines gets two. The image's fit is a separate call, since its
 * sizes exist only after building.
 */
#include "docimage/document_limits.h"

#include "common/embedded_area.h"
#include "common/image_builder.h"
#include "docimage/document_text.h"

namespace {

// "3,000 bytes, 952 over the limit of 2,048"
std::string overLimit(std::size_t reached, std::size_t limit, const std::string& unit) {
  // `reached` must exceed `limit`: the subtraction is unsigned and would wrap.
  return withThousands(reached) + " " + unit + ", " + withThousands(reached - limit) +
         " over the limit of " + withThousands(limit);
}

bool blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::size_t heldTextSize(std::string_view text) {
  std::size_t size = text.size();
  // "a\r\nb" is four bytes and counts three. A CR or LF on its own still counts as one byte.
  for (std::size_t at = text.find("\r\n"); at != std::string_view::npos;
       at = text.find("\r\n", at + 2))
    --size;
  return size;
}

void checkDocumentLimits(std::size_t textBytes, const std::vector<std::string>& lines,
                         Diagnostics& diagnostics) {
  if (textBytes > maxTextSize)
    diagnostics.refusals.push_back(
        {0, 0, "the text the reader holds is " + overLimit(textBytes, maxTextSize, "bytes"),
         documentTooLarge});
  if (lines.size() > maxLineCount)
    diagnostics.refusals.push_back(
        {0, 0, "the document has " + overLimit(lines.size(), maxLineCount, "lines"),
         documentTooLarge});
  // Stays true for no lines at all as well as for lines of nothing but spaces.
  bool empty = true;
  for (const std::string& line : lines) empty = empty && blank(line);
  if (empty)
    diagnostics.refusals.push_back(
        {0, 0, "the document is empty: a reader needs something to read", emptyDocument});
}

void checkAreaFits(std::size_t imageSize, std::size_t contentSize, std::size_t capacity,
                   Diagnostics& diagnostics) {
  // An area this small is judged by the unpacked image, even where the packed content would be
  // shorter than `capacity`.
  if (capacity <= narrowImageSize && imageSize > capacity)
    diagnostics.refusals.push_back({0, 0,
                                    "the document image is " +
                                        overLimit(imageSize, capacity, "bytes") +
                                        " this reader carries",
                                    documentTooLarge});
  else if (contentSize > capacity)
    diagnostics.refusals.push_back(
        {0, 0,
         "the document image of " + withThousands(imageSize) + " bytes packs into " +
             overLimit(contentSize, capacity, "bytes") + " the reader holds for it",
         documentTooLarge});
}

#include "docimage/document_text.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "console/cp437.h"
#include "common/image_builder.h"
#include "docimage/line_wrap.h"
#include "docimage/look_alikes.h"
#include "common/utf8.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t tabStop = 8;
constexpr char32_t formFeed = U'\f';

// The short names of the C0 control characters, by code.
constexpr const char* controlNames[32] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT", "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::string codePoint(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

std::string controlName(char32_t c) {
  if (c < 0x20) return codePoint(c) + " (" + controlNames[c] + ")";
  if (c == 0x7F) return codePoint(c) + " (DEL)";
  return codePoint(c);
}

std::string withThousands(std::size_t n) {
  const std::string digits = std::to_string(n);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

// Adds `item` to a list of distinct items.
void note(std::vector<std::string>& list, const std::string& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

std::string joined(const std::vector<std::string>& list) {
  std::string text;
  for (const std::string& item : list) text += (text.empty() ? "" : ", ") + item;
  return text;
}

// A stretch of a line between form feeds, and the position of the
// character that takes it past the width of a row, or 0.
struct Segment {
  std::string bytes;
  std::size_t over = 0;
};

// One line of the text, its line end already taken off, read into code
// page 437 bytes. Whatever is refused is reported and stands in the bytes
// as a "?", so that the rest of the text is still measured.
class LineReader {
 public:
  LineReader(std::size_t number, bool fit, Diagnostics& diagnostics)
      : number_(number), fit_(fit), diagnostics_(diagnostics) {}

  std::vector<std::string> read(std::string_view text) {
    bool invalidSeen = false;
    for (std::size_t position = 1; !text.empty(); ++position) {
      const std::optional<DecodedChar> decoded = decodeUtf8(text);
      if (!decoded) {
        // One report a line: a file in another encoding fails on most lines.
        if (!invalidSeen) {
          char byte[8];
          std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[0]));
          refuse(position, "invalid UTF-8 (byte " + std::string(byte) + ")", invalidUtf8);
        }
        invalidSeen = true;
        add(position, "?");
        text.remove_prefix(1);
        continue;
      }
      character(position, decoded->code, text.substr(0, decoded->length));
      text.remove_prefix(decoded->length);
    }
    return finish();
  }

 private:
  void character(std::size_t position, char32_t c, std::string_view utf8) {
    if (c == U'\t') {
      add(position, std::string(tabStop - segments_.back().bytes.size() % tabStop, ' '));
    } else if (c == formFeed && fit_) {
      segments_.emplace_back();
      formFeeds_ = true;
    } else if (isControl(c)) {
      if (fit_) return note(dropped_, controlName(c));
      refuse(position, "control character " + controlName(c), controlCharacter);
      add(position, "?");
    } else if (const int byte = unicodeToCp437(c); byte >= 0) {
      add(position, std::string(1, static_cast<char>(byte)));
    } else if (fit_) {
      const std::string stand = std::string(lookAlike(c).value_or("?"));
      note(lookAlikes_, std::string(utf8) + " as " + (stand.empty() ? "nothing" : stand));
      add(position, stand);
    } else {
      refuse(position, codePoint(c) + " \"" + std::string(utf8) + "\" has no code page 437 form",
             noCp437Form);
      add(position, "?");
    }
  }

  // Appends to the current segment.
  void add(std::size_t position, const std::string& bytes) {
    Segment& segment = segments_.back();
    segment.bytes += bytes;
    if (segment.bytes.size() > maxLineLength && segment.over == 0) segment.over = position;
  }

  void refuse(std::size_t position, std::string reason, int kind) {
    diagnostics_.refusals.push_back({number_, position, std::move(reason), kind});
  }
  void warn(std::string reason) {
    diagnostics_.warnings.push_back({number_, 0, std::move(reason), 0});
  }

  // The lines the segments become: a form feed between two segments stands
  // as an empty line, and an empty segment at either side of it is none.
  std::vector<std::string> finish() {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
      if (i > 0) lines.emplace_back();
      if (i > 0 && segments_[i].bytes.empty()) continue;
      if (i == 0 && segments_.size() > 1 && segments_[0].bytes.empty()) continue;
      fitted(segments_[i], lines);
    }
    if (!lookAlikes_.empty()) warn("written with look-alikes: " + joined(lookAlikes_));
    if (!dropped_.empty()) warn("control characters dropped: " + joined(dropped_));
    if (formFeeds_) warn("form feed written as an empty line");
    return lines;
  }

  void fitted(const Segment& segment, std::vector<std::string>& lines) {
    if (segment.bytes.size() <= maxLineLength) return lines.push_back(segment.bytes);
    const std::string length = std::to_string(segment.bytes.size());
    if (!fit_) {
      refuse(segment.over, "the line is " + length + " characters long, more than " +
                       std::to_string(maxLineLength),
             lineTooLong);
      return lines.push_back(segment.bytes);
    }
    const std::vector<std::string> wrapped = wrapLine(segment.bytes, maxLineLength);
    warn("the line of " + length + " characters is wrapped into " + std::to_string(wrapped.size()) +
         " lines");
    lines.insert(lines.end(), wrapped.begin(), wrapped.end());
  }

  const std::size_t number_;
  const bool fit_;
  Diagnostics& diagnostics_;
  std::vector<Segment> segments_{1};  // split at form feeds when fitting
  std::vector<std::string> lookAlikes_, dropped_;
  bool formFeeds_ = false;
};

// The text's lines without their line ends.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

}  // namespace

DocumentText readDocumentText(std::string_view text, bool fit) {
  if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
  DocumentText document;
  std::size_t size = documentImageSizeOf(document.lines);
  std::size_t firstLineOver = 0;  // where the image passes the limit, reported once all is read
  std::size_t number = 0;
  for (const std::string_view raw : splitLines(text)) {
    ++number;
    for (std::string& line : LineReader(number, fit, document.diagnostics).read(raw)) {
      size += lineImageSize(line);
      document.lines.push_back(std::move(line));
    }
    if (size > maxImageSize && firstLineOver == 0) firstLineOver = number;
  }
  if (firstLineOver != 0)
    document.diagnostics.refusals.push_back(
        {firstLineOver, 0,
         "the document image would be " + withThousands(size) + " bytes, more than " +
             withThousands(maxImageSize),
         imageTooLarge});
  return document;
}

std::string documentHint(int kind, std::size_t count) {
  const std::string them = count == 1 ? "it" : "them";
  switch (kind) {
    case invalidUtf8:
      return counted(count, "line is", "lines are") + " not valid UTF-8: save the text as UTF-8";
    case noCp437Form:
      return counted(count, "character has", "characters have") +
             " no code page 437 form: replace " + them + ", or use --fit";
    case controlCharacter:
      return counted(count, "control character is", "control characters are") +
             " not allowed: remove " + them + ", or use --fit";
    case lineTooLong:
      return counted(count, "line is", "lines are") +
             " longer than 80 characters: wrap " + them + ", or use --fit";
    case imageTooLarge:
      return "the reader carries at most 65,536 bytes of document image: shorten the text";
  }
  return {};
}

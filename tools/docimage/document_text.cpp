#include "docimage/document_text.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "console/cp437.h"
#include "docimage/image_builder.h"
#include "docimage/utf8.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t tabStop = 8;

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

std::string at(std::size_t position) { return " at character " + std::to_string(position); }

struct ConvertedLine {
  std::string bytes;
  std::optional<std::string> refusal;
};

ConvertedLine refused(std::string reason) { return {{}, std::move(reason)}; }

// One line of the text, its line end already taken off, as code page 437
// bytes; or why it cannot be one.
ConvertedLine convertLine(std::string_view text) {
  std::string line;
  for (std::size_t position = 1; !text.empty(); ++position) {
    const std::optional<DecodedChar> decoded = decodeUtf8(text);
    if (!decoded) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[0]));
      return refused("invalid UTF-8" + at(position) + " (byte " + byte + ")");
    }
    const char32_t c = decoded->code;
    if (c == U'\t') {
      line.append(tabStop - line.size() % tabStop, ' ');
    } else if (isControl(c)) {
      return refused("control character " + controlName(c) + at(position));
    } else if (const int byte = unicodeToCp437(c); byte >= 0) {
      line += static_cast<char>(byte);
    } else {
      return refused(codePoint(c) + " \"" + std::string(text.substr(0, decoded->length)) +
                     "\" has no code page 437 form" + at(position));
    }
    text.remove_prefix(decoded->length);
  }
  if (line.size() > maxLineLength)
    return refused("the line is " + std::to_string(line.size()) + " characters long, more than " +
                   std::to_string(maxLineLength));
  return {std::move(line), std::nullopt};
}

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

DocumentText readDocumentText(std::string_view text) {
  if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
  std::vector<std::string> lines;
  std::size_t size = documentImageSizeOf(lines);
  std::size_t firstLineOver = 0;  // where the image passes the limit, reported once all is read
  for (const std::string_view raw : splitLines(text)) {
    ConvertedLine converted = convertLine(raw);
    if (converted.refusal) return TextError{lines.size() + 1, std::move(*converted.refusal)};
    size += lineImageSize(converted.bytes);
    lines.push_back(std::move(converted.bytes));
    if (size > maxImageSize && firstLineOver == 0) firstLineOver = lines.size();
  }
  if (firstLineOver != 0)
    return TextError{firstLineOver, "the document image would be " + withThousands(size) +
                                        " bytes, more than " + withThousands(maxImageSize)};
  return lines;
}

#include "docimage/line_reader.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "common/cp437.h"
#include "common/image_builder.h"
#include "common/utf8.h"
#include "docimage/document_text.h"
#include "docimage/line_wrap.h"
#include "docimage/look_alikes.h"
#include "toolbox/unicode_folds.h"

namespace {

constexpr std::size_t tabStop = 8;
constexpr char32_t formFeed = U'\f';
// The first characters of a split run that its warning shows.
constexpr std::size_t runShown = 40;

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Code page 437 bytes as the UTF-8 the report is written in.
std::string shownText(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes)
    text += encodeUtf8(cp437ToUnicode[static_cast<unsigned char>(byte)]);
  return text;
}

// The byte of `c` when it is a printable one of code page 437, else -1.
int printableByte(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
  if (c < 0x80) return -1;
  const int byte = unicodeToCp437(c);
  return byte >= 0x20 && byte != 0x7F ? byte : -1;
}

// A stretch of a line between form feeds, and the position of the
// character that takes it past the width of a row, or 0.
struct Segment {
  std::string bytes;
  std::size_t over = 0;
};

// Whatever is refused is reported and stands in the bytes as a "?", so that
// the rest of the text is still measured.
class LineReader {
 public:
  LineReader(std::size_t number, LineReading how, Diagnostics& diagnostics, FitReport& changes)
      : number_(number), how_(how), diagnostics_(diagnostics), changes_(changes) {}

  std::vector<std::string> read(std::string_view text) {
    for (std::size_t position = 1; !text.empty(); ++position) {
      const std::optional<DecodedChar> decoded = decodeCharacter(text, how_.encoding);
      if (!decoded) {
        notUtf8(position, static_cast<unsigned char>(text[0]));
        text.remove_prefix(1);
      } else if (isoControl(decoded->code)) {
        refuseOnce(position,
                   "byte " + hexByte(decoded->code) + ", a control character in " +
                       (how_.encoding == TextEncoding::latin1 ? "Latin-1" : "Latin-9"),
                   controlInLatin1);
        add(position, "?");
        text.remove_prefix(1);
      } else {
        character(position, decoded->code);
        text.remove_prefix(decoded->length);
      }
    }
    return finish();
  }

 private:
  // Bytes 0x80 to 0x9F of an ISO-8859 text: its C1 controls, which no
  // text means, where a Windows text holds its quotes and dashes.
  bool isoControl(char32_t c) const {
    const bool iso = how_.encoding == TextEncoding::latin1 || how_.encoding == TextEncoding::latin9;
    return iso && c >= 0x80 && c <= 0x9F;
  }

  // A byte of a UTF-8 text that is no UTF-8: when fitting, the character
  // Windows-1252 has for it, as a stray byte in such a text most often
  // comes from a Windows editor.
  void notUtf8(std::size_t position, unsigned char byte) {
    if (how_.fit) {
      const char32_t c = windows1252Character(byte);
      changes_.note(FitChange::windowsByte, number_, hexByte(byte) + " as " + encodeUtf8(c));
      return character(position, c);
    }
    refuseOnce(position, "invalid UTF-8 (byte " + hexByte(byte) + ")", invalidUtf8);
    add(position, "?");
  }

  // One report of a kind a line: a file in another encoding fails on most lines.
  void refuseOnce(std::size_t position, std::string reason, int kind) {
    const std::vector<Diagnostic>& refusals = diagnostics_.refusals;
    for (auto refusal = refusals.rbegin(); refusal != refusals.rend() && refusal->line == number_;
         ++refusal)
      if (refusal->kind == kind) return;
    refuse(position, std::move(reason), kind);
  }

  static std::string hexByte(char32_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(byte));
    return text;
  }

  void character(std::size_t position, char32_t c) {
    const char32_t base = std::exchange(base_, 0);
    if (const int byte = printableByte(c); byte >= 0) {
      add(position, std::string(1, static_cast<char>(byte)));
      base_ = c;
    } else if (c == U'\t') {
      add(position, std::string(tabStop - segments_.back().bytes.size() % tabStop, ' '));
    } else if (c == formFeed && how_.fit) {
      segments_.emplace_back();
      changes_.note(FitChange::formFeed, number_, {});
    } else if (isControl(c)) {
      if (how_.fit) return changes_.note(FitChange::controlDropped, number_, codePointName(c));
      refuse(position, "control character " + codePointName(c), controlCharacter);
      add(position, "?");
    } else if (how_.fit && isCombiningMark(c)) {
      combine(base, c);
    } else if (how_.fit) {
      const StandIn stand = standInFor(c);
      changes_.note(
          stand.kind, number_,
          encodeUtf8(c) + " as " + (stand.text.empty() ? "nothing" : shownText(stand.text)));
      add(position, stand.text);
    } else {
      refuseForm(position, c);
    }
  }

  // A mark after a letter composes with it where code page 437 has the
  // letter they make together; else the letter stands without it.
  void combine(char32_t base, char32_t mark) {
    std::string& bytes = segments_.back().bytes;
    if (const std::optional<std::uint8_t> byte = base ? composed(base, mark) : std::nullopt) {
      bytes.back() = static_cast<char>(*byte);
      const std::string made = shownText(bytes.substr(bytes.size() - 1));
      return changes_.note(FitChange::composed, number_,
                           encodeUtf8(base) + " + " + codePointName(mark) + " as " + made);
    }
    changes_.note(FitChange::markDropped, number_, codePointName(mark));
  }

  void refuseForm(std::size_t position, char32_t c) {
    const std::string named = codePointName(c) + " \"" + encodeUtf8(c) + "\"";
    if (const int byte = unicodeToCp437(c); byte >= 0) {
      char text[16];
      std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(byte));
      refuse(position,
             named + " is code page 437's control byte " + text + " " +
                 codePointName(static_cast<char32_t>(byte)).substr(7),
             inControlByte);
    } else {
      refuse(position, named + " has no code page 437 form", noCp437Form);
    }
    add(position, "?");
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
    return lines;
  }

  void fitted(const Segment& segment, std::vector<std::string>& lines) {
    if (segment.bytes.size() <= maxLineLength) return lines.push_back(segment.bytes);
    if (!how_.fit) {
      refuse(segment.over,
             "the line is " + std::to_string(segment.bytes.size()) +
                 " characters long, more than " + std::to_string(maxLineLength),
             lineTooLong);
      return lines.push_back(segment.bytes);
    }
    WrappedLine wrapped = wrapLine(segment.bytes, maxLineLength);
    changes_.note(FitChange::wrapped, number_, {});
    for (const std::string& run : wrapped.splitRuns) {
      const std::string shown =
          shownText(run.substr(0, runShown)) + (run.size() > runShown ? "..." : "");
      diagnostics_.warnings.push_back({number_, 0,
                                       "\"" + shown + "\", " + std::to_string(run.size()) +
                                           " characters without a blank, is split at column " +
                                           std::to_string(maxLineLength),
                                       0});
    }
    lines.insert(lines.end(), std::make_move_iterator(wrapped.lines.begin()),
                 std::make_move_iterator(wrapped.lines.end()));
  }

  const std::size_t number_;
  const LineReading how_;
  Diagnostics& diagnostics_;
  FitReport& changes_;
  std::vector<Segment> segments_{1};  // split at form feeds when fitting
  char32_t base_ = 0;  // the character just added as one byte, which a mark may compose with
};

}  // namespace

std::vector<std::string> readLine(std::string_view text, std::size_t number, LineReading how,
                                  Diagnostics& diagnostics, FitReport& changes) {
  return LineReader(number, how, diagnostics, changes).read(text);
}

#include "picture/ansi_reader.h"

#include <algorithm>
#include <string_view>

#include "common/cp437.h"
#include "common/utf8.h"
#include "docimage/block_elements.h"
#include "docimage/fit_report.h"
#include "docimage/look_alikes.h"
#include "docimage/text_encoding.h"
#include "picture/ansi_pen.h"
#include "toolbox/unicode_folds.h"

namespace {

constexpr std::uint8_t esc = 0x1B;
// Rows below the screen and columns right of it are only counted, up to here.
constexpr int lowestRow = 65535;
constexpr int farthestColumn = 9999;

struct Position {
  int row = 0;
  int column = 0;
};

// A glyph shows where it differs from its background; a cell shows where
// its glyph does or its background is not the cleared screen's.
bool glyphShows(PictureCell cell) {
  const bool blank = cell.ch == 0x00 || cell.ch == ' ' || cell.ch == 0xFF;
  return !blank && (cell.attr & 0x0F) != (cell.attr >> 4 & 0x07);
}
bool cellShows(PictureCell cell, TextAttr cleared) {
  return (cell.attr & 0x70) != (cleared & 0x70) || glyphShows(cell);
}

std::string hex(std::uint8_t b) {
  static const char digits[] = "0123456789ABCDEF";
  return std::string("0x") + digits[b >> 4] + digits[b & 15];
}

// Where a row runs on into the next: at the width the SAUCE record gives;
// without one, at column 80 in the art of the PC's art editors, which save
// full rows without line ends, and nowhere in a text of lines (UTF-8, or
// ASCII alone), whose lines are its rows however long.
int rowWidth(const std::vector<std::uint8_t>& bytes, const ArtFile& file, bool utf8) {
  if (file.width > 0) return std::min(file.width, farthestColumn);
  const auto art = bytes.begin() + static_cast<std::ptrdiff_t>(file.length);
  const bool ascii = std::all_of(bytes.begin(), art, [](std::uint8_t b) { return b < 0x80; });
  return utf8 || ascii ? farthestColumn : screenColumns;
}

class Reader {
 public:
  Reader(const std::vector<std::uint8_t>& bytes, TextAttr cleared, ArtOptions options)
      : bytes_(bytes),
        file_(describeArtFile(bytes)),
        cleared_(cleared),
        fit_(options.fit),
        utf8_(artEncoding(bytes, file_, options.encoding) == ArtEncoding::utf8),
        wrap_(rowWidth(bytes, file_, utf8_)),
        columns_(std::clamp(file_.width, screenColumns, farthestColumn)) {
    reading_.picture = Picture::cleared(cleared);
  }

  ArtReading read() {
    if (const std::optional<std::string> why = notArt(bytes_, file_)) {
      reading_.diagnostics.refusals.push_back({0, 0, "not ANSI art: " + *why, notAnsiArt});
      return std::move(reading_);
    }
    while (at_ < file_.length) step();
    finish();
    return std::move(reading_);
  }

 private:
  void step() {
    const std::uint8_t b = bytes_[at_++];
    if (b == '\r') {
      column_ = 0;
    } else if (b == '\n') {
      row_ = std::min(row_ + 1, lowestRow);
      column_ = 0;
    } else if (b == esc) {
      escape();
    } else if (b == 0) {
      // Where the art is cut a NUL takes its cell as the blank the PC shows.
      if (cut(placeAt())) return place(' ');
      refuse(placeAt(), "a NUL byte cannot be placed", nulByte);
    } else if (utf8_ && b < 0x20) {
      if (cut(placeAt())) return;
      refuse(placeAt(), "control character " + codePointName(b) + " outside an escape sequence",
             controlInArt);
    } else if (utf8_ && b >= 0x80) {
      character();
    } else {
      place(b);  // in code page 437 the bytes below 0x20 show as their glyphs
    }
  }

  // A character of UTF-8 art, its first byte taken.
  void character() {
    const std::size_t start = at_ - 1;
    const std::string_view rest(reinterpret_cast<const char*>(&bytes_[start]),
                                file_.length - start);
    const std::optional<DecodedChar> decoded = decodeUtf8(rest);
    // What is refused still takes its cell, so that the places after it are right.
    if (!decoded) {
      if (!cut(placeAt()))
        refuse(placeAt(), "invalid UTF-8 (byte " + hex(bytes_[start]) + ")", invalidArtUtf8);
      return place('?');
    }
    at_ = start + decoded->length;
    const char32_t c = decoded->code;
    if (const int byte = unicodeToCp437(c); byte > 0) return place(static_cast<std::uint8_t>(byte));
    const std::optional<Drawn> drawn = fit_ ? nearestForm(c) : std::nullopt;
    if (!drawn) {
      if (!cut(placeAt()))
        refuse(placeAt(), codePointName(c) + " \"" + encodeUtf8(c) + "\" has no code page 437 form",
               noArtForm);
      return place('?');
    }
    if (!cut(placeAt()))
      changes_.note(drawn->kind, static_cast<std::size_t>(placeAt().row) + 1,
                    encodeUtf8(c) + " as " + encodeUtf8(cp437ToUnicode[drawn->byte]));
    place(drawn->byte);
  }

  // A character without a form, as --fit draws it in one cell.
  struct Drawn {
    std::uint8_t byte;
    FitChange kind;
  };
  static std::optional<Drawn> nearestForm(char32_t c) {
    if (const std::optional<UnicodeFold> fold = unicodeFold(c)) {
      const FitChange kind = fold->kind == FoldKind::boxLine     ? FitChange::boxLine
                             : fold->kind == FoldKind::widthForm ? FitChange::widthForm
                                                                 : FitChange::baseLetter;
      return Drawn{fold->byte, kind};
    }
    if (const std::optional<std::uint8_t> block = nearestBlock(c))
      return Drawn{*block, FitChange::blockElement};
    if (const std::optional<std::uint8_t> sign = oneCellLookAlike(c))
      return Drawn{*sign, FitChange::lookAlike};
    return std::nullopt;
  }

  // Whether what lands at `where` is cut: below the screen, or right of it
  // when fitting. What is cut is never refused for what it holds.
  bool cut(Position where) const {
    return where.row >= screenRows || (fit_ && where.column >= screenColumns);
  }

  // A character after the last column of a row begins the next row.
  Position placeAt() const {
    return column_ >= wrap_ ? Position{std::min(row_ + 1, lowestRow), 0} : Position{row_, column_};
  }

  void place(std::uint8_t ch) {
    const Position where = placeAt();
    const PictureCell cell{ch, pen_.attr()};
    if (where.column >= screenColumns)
      wider(where.column + 1, where);
    else if (where.row < screenRows)
      reading_.picture.at(where.row, where.column) = cell;
    else if (cellShows(cell, cleared_))
      cutBelowScreen(where);
    row_ = where.row;
    column_ = where.column + 1;
  }

  void cutBelowScreen(Position where) {
    if (cut_) return;
    cut_ = true;
    warn(where, "the art is taller than 25 rows; it is cut after row 25");
  }

  // Art that reaches `width` columns, first at `where`.
  void wider(int width, Position where) {
    if (widest_ == 0) widestAt_ = where;
    widest_ = std::max(widest_, width);
  }

  // A blank as an erase leaves it: in the pen's background, which is the
  // cleared screen's own cell when it looks the same.
  PictureCell blank() const {
    const TextAttr attr = pen_.attr();
    if ((attr & 0xF0) == (cleared_ & 0xF0)) return {' ', cleared_};
    return {' ', attr};
  }

  void escape() {
    const Position where{row_, column_};
    const std::size_t start = at_ - 1;
    if (at_ >= file_.length)
      return refuse(where, "unfinished escape sequence at the end", sequenceNotHandled);
    if (bytes_[at_] != '[') {
      ++at_;
      return notHandled(where, shown(start, at_));
    }
    std::size_t finalAt = at_ + 1;
    while (finalAt < file_.length && bytes_[finalAt] >= 0x20 && bytes_[finalAt] < 0x40) ++finalAt;
    if (finalAt >= file_.length || bytes_[finalAt] > 0x7E) {
      at_ = finalAt;
      return refuse(where, "unfinished escape sequence " + shown(start, finalAt),
                    sequenceNotHandled);
    }
    at_ = finalAt + 1;
    const std::string sequence = shown(start, at_);
    // Line wrapping and the bright-background mode of some terminals: the
    // picture wraps and has no bright backgrounds of its own anyway.
    if (sequence == "ESC[?7h" || sequence == "ESC[?33h") return;
    const std::optional<std::vector<int>> numbers = parameters(start + 2, finalAt);
    if (!numbers) return notHandled(where, sequence);
    control(bytes_[finalAt], *numbers, where, sequence);
  }

  void control(std::uint8_t final, const std::vector<int>& numbers, Position where,
               const std::string& sequence) {
    const std::size_t count = numbers.size();
    const int n = std::max(numbers[0], 1);
    if (final == 'm') return graphics(numbers, where, sequence);
    if (count == 1 && final == 'A') return moveTo(row_ - n, column_);
    if (count == 1 && final == 'B') return moveTo(row_ + n, column_);
    if (count == 1 && final == 'C') return forward(n, where);
    if (count == 1 && final == 'D') return moveTo(row_, std::min(column_, columns_ - 1) - n);
    if (count <= 2 && (final == 'H' || final == 'f'))
      return moveTo(n - 1, std::max(count == 2 ? numbers[1] : 1, 1) - 1);
    if (count == 1 && numbers[0] == 0 && final == 's') return save();
    if (count == 1 && numbers[0] == 0 && final == 'u') return moveTo(saved_.row, saved_.column);
    if (count == 1 && numbers[0] == 2 && final == 'J') return eraseDisplay();
    if (count == 1 && numbers[0] == 0 && final == 'K') return eraseLine();
    notHandled(where, sequence);
  }

  // The cursor stays on the columns of the terminal the art was drawn on,
  // as there; rows below the screen are counted so that what lands there
  // is cut.
  void moveTo(int row, int column) {
    row_ = std::clamp(row, 0, lowestRow);
    column_ = std::clamp(column, 0, columns_ - 1);
  }

  // A move past column 80 makes the art wider than the screen, as whatever
  // is drawn there.
  void forward(int n, Position where) {
    const int target = std::min(column_ + n, farthestColumn);
    if (target > screenColumns) wider(target, where);
    column_ = std::min(target, columns_);
  }

  void save() { saved_ = {row_, column_}; }

  void eraseDisplay() {
    reading_.picture.cells.fill(blank());
    row_ = column_ = 0;
  }

  void eraseLine() {
    if (row_ >= screenRows) return;
    for (int column = column_; column < screenColumns; ++column)
      reading_.picture.at(row_, column) = blank();
  }

  // Decimal numbers separated by semicolons, an empty one counting as 0.
  std::optional<std::vector<int>> parameters(std::size_t from, std::size_t to) const {
    std::vector<int> numbers{0};
    for (std::size_t i = from; i < to; ++i) {
      const std::uint8_t b = bytes_[i];
      if (b == ';') {
        numbers.push_back(0);
      } else if (b >= '0' && b <= '9') {
        numbers.back() = std::min(numbers.back() * 10 + (b - '0'), 9999);
      } else {
        return std::nullopt;
      }
    }
    return numbers;
  }

  void graphics(const std::vector<int>& numbers, Position where, const std::string& sequence) {
    const GraphicsOutcome outcome = selectGraphics(pen_, numbers);
    if (outcome.brightBackground && !brightBackgroundSeen_) {
      brightBackgroundSeen_ = true;
      warn(where, "bright backgrounds are shown in their normal colour");
    }
    if (outcome.unhandled)
      refuse(where,
             "escape sequence " + sequence + " is not handled (attribute " +
                 std::to_string(*outcome.unhandled) + ")",
             sequenceNotHandled);
  }

  // What can be told only once the whole art is read.
  void finish() {
    const int width = std::max(widest_, file_.width);
    if (width > screenColumns) {
      const Position where = widest_ > screenColumns ? widestAt_ : Position{-1, -1};
      const std::string columns = "the art is " + std::to_string(width) + " columns wide";
      if (fit_)
        warn(where, columns + "; it is cut after column 80");
      else
        refuse(where, columns + ", more than 80", widerThanScreen);
    }
    const auto& cells = reading_.picture.cells;
    if (file_.iceColours && std::any_of(cells.begin(), cells.end(), [](PictureCell cell) {
          return (cell.attr & 0x80) && glyphShows(cell);
        }))
      warn(Position{-1, -1},
           "the SAUCE record asks for iCE colours; the reader shows the top bit of a cell's "
           "colour as blink");
    if (!reading_.diagnostics.refused() &&
        std::none_of(cells.begin(), cells.end(),
                     [&](PictureCell cell) { return cellShows(cell, cleared_); }))
      reading_.diagnostics.refusals.push_back(
          {0, 0, "not ANSI art: it draws nothing on the screen", notAnsiArt});
    reading_.diagnostics.summaries = changes_.summaries();
  }

  void notHandled(Position where, const std::string& sequence) {
    refuse(where, "escape sequence " + sequence + " is not handled", sequenceNotHandled);
  }

  // A position of row -1 concerns the whole file.
  static Diagnostic at(Position where, std::string reason, int kind) {
    if (where.row < 0) return {0, 0, std::move(reason), kind};
    return {static_cast<std::size_t>(where.row) + 1,
            static_cast<std::size_t>(std::min(where.column, screenColumns - 1)) + 1,
            std::move(reason), kind};
  }
  void refuse(Position where, std::string reason, int kind) {
    reading_.diagnostics.refusals.push_back(at(where, std::move(reason), kind));
  }
  void warn(Position where, std::string reason) {
    reading_.diagnostics.warnings.push_back(at(where, std::move(reason), 0));
  }

  std::string shown(std::size_t from, std::size_t to) const {
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
      const std::uint8_t b = bytes_[i];
      if (b == esc)
        text += "ESC";
      else if (b >= 0x20 && b < 0x7F)
        text += static_cast<char>(b);
      else
        text.append("<").append(hex(b)).append(">");
    }
    return text;
  }

  const std::vector<std::uint8_t>& bytes_;
  const ArtFile file_;
  const TextAttr cleared_;
  const bool fit_;
  const bool utf8_;
  const int wrap_;     // the columns of a row before the next begins: the SAUCE width, or none
  const int columns_;  // the terminal's: the SAUCE width, at least the screen's
  std::size_t at_ = 0;
  int row_ = 0;
  int column_ = 0;  // wrap_ after the last column of a row, until the next byte
  Position saved_;
  Pen pen_;
  bool cut_ = false;
  bool brightBackgroundSeen_ = false;
  int widest_ = 0;  // the columns the art reaches, where more than the screen's
  Position widestAt_;
  FitReport changes_;  // the characters drawn as their nearest form
  ArtReading reading_;
};

}  // namespace

ArtReading readAnsiArt(const std::vector<std::uint8_t>& bytes, TextAttr cleared,
                       ArtOptions options) {
  return Reader(bytes, cleared, options).read();
}

std::string artHint(int kind, std::size_t count) {
  switch (kind) {
    case sequenceNotHandled:
      return counted(count, "escape sequence is", "escape sequences are") +
             " not handled: save the art with colours and cursor moves only";
    case widerThanScreen:
      return "the screen is 80 columns wide: save the art 80 columns wide, or cut it there with "
             "--fit";
    case nulByte:
      return counted(count, "NUL byte", "NUL bytes") +
             " cannot be placed: save the art with blanks in their place";
    case notAnsiArt:
      return "a picture is an ANSI art file (.ans): text with colour and cursor escape sequences";
    case invalidArtUtf8:
      return counted(count, "character is", "characters are") +
             " not valid UTF-8: save the art as UTF-8, or read it as code page 437 with "
             "--encoding cp437";
    case noArtForm:
      return counted(count, "character has", "characters have") +
             " no code page 437 form: replace " + (count == 1 ? "it" : "them") +
             ", or use --fit for box lines and letters that have a near one";
    case controlInArt:
      return counted(count, "control character stands", "control characters stand") +
             " outside an escape sequence: remove " + (count == 1 ? "it" : "them");
  }
  return {};
}

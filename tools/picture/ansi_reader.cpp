#include "picture/ansi_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr std::uint8_t esc = 0x1B;
constexpr std::uint8_t endOfFile = 0x1A;
constexpr std::size_t sauceSize = 128;
constexpr std::size_t sauceDataTypeField = 94;
constexpr std::size_t sauceCommentsField = 104;
constexpr std::size_t sauceFlagsField = 105;
constexpr std::size_t commentLineSize = 64;
// Rows below the screen are only counted, up to here.
constexpr int lowestRow = 65535;

// ANSI numbers its colours red-green-yellow; the PC screen blue-green-red.
constexpr int pcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct ArtExtent {
  std::size_t length;  // the bytes that are art
  bool iceColours;     // the SAUCE record asks for bright backgrounds
};

// The art ends at the end-of-file byte; the SAUCE record (with its comment
// block) after it describes the file and is never part of the picture.
ArtExtent artExtent(const std::vector<std::uint8_t>& bytes) {
  std::size_t length = bytes.size();
  bool ice = false;
  if (length >= sauceSize && std::memcmp(&bytes[length - sauceSize], "SAUCE00", 7) == 0) {
    const std::uint8_t* sauce = &bytes[length - sauceSize];
    const std::size_t comments = sauce[sauceCommentsField];
    // The flag means bright backgrounds for character art and binary text.
    const std::uint8_t type = sauce[sauceDataTypeField];
    ice = (type == 1 || type == 5) && (sauce[sauceFlagsField] & 1);
    length -= sauceSize;
    const std::size_t block = 5 + comments * commentLineSize;
    if (comments > 0 && length >= block && std::memcmp(&bytes[length - block], "COMNT", 5) == 0)
      length -= block;
  }
  const auto end = std::find(bytes.begin(), bytes.begin() + length, endOfFile);
  return {static_cast<std::size_t>(end - bytes.begin()), ice};
}

struct Pen {
  int fg = 7;  // the three colour bits of the foreground
  bool bold = false;
  bool brightColour = false;
  bool blink = false;
  bool reverse = false;
  int bg = 0;

  TextAttr attr() const {
    const int bright = bold || brightColour ? 8 : 0;
    // Reversed, the colours swap and the brightness stays in front.
    const int front = (reverse ? bg : fg) | bright;
    const int back = reverse ? fg : bg;
    return static_cast<TextAttr>(front | back << 4 | (blink ? 0x80 : 0));
  }
};

struct Position {
  int row = 0;
  int column = 0;
};

class Reader {
 public:
  Reader(const std::vector<std::uint8_t>& bytes, TextAttr cleared)
      : bytes_(bytes), extent_(artExtent(bytes)), cleared_(cleared) {
    reading_.picture = Picture::cleared(cleared);
  }

  ArtReading read() {
    if (extent_.iceColours)
      warn(std::nullopt, "the SAUCE record asks for iCE colours; the reader shows the top bit of a "
               "cell's colour as blink");
    while (at_ < extent_.length) step();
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
    } else if (b == 0 && placeRow() >= screenRows) {
      cutBelowScreen(placeRow(), placeColumn());  // as anything placed there
    } else if (b == 0) {
      refuse({placeRow(), placeColumn()}, "a NUL byte cannot be placed", nulByte);
    } else {
      place(b);  // the bytes below 0x20 show as their glyphs
    }
  }

  // A character after the 80th column of a row begins the next row.
  int placeRow() const { return column_ == screenColumns ? row_ + 1 : row_; }
  int placeColumn() const { return column_ == screenColumns ? 0 : column_; }

  void place(std::uint8_t ch) {
    const int row = std::min(placeRow(), lowestRow);
    const int column = placeColumn();
    if (row < screenRows)
      reading_.picture.at(row, column) = PictureCell{ch, pen_.attr()};
    else
      cutBelowScreen(row, column);
    row_ = row;
    column_ = column + 1;
  }

  void cutBelowScreen(int row, int column) {
    if (cut_) return;
    cut_ = true;
    warn(Position{row, column}, "the art is taller than 25 rows; it is cut after row 25");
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
    if (at_ >= extent_.length)
      return refuse(where, "unfinished escape sequence at the end", sequenceNotHandled);
    if (bytes_[at_] != '[') {
      ++at_;
      return notHandled(where, shown(start, at_));
    }
    std::size_t finalAt = at_ + 1;
    while (finalAt < extent_.length && bytes_[finalAt] >= 0x20 && bytes_[finalAt] < 0x40)
      ++finalAt;
    if (finalAt >= extent_.length || bytes_[finalAt] > 0x7E) {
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
    if (final == 'm') return selectGraphics(numbers, where, sequence);
    if (count == 1 && final == 'A') return moveTo(row_ - n, column_);
    if (count == 1 && final == 'B') return moveTo(row_ + n, column_);
    if (count == 1 && final == 'C') return forward(n, where);
    if (count == 1 && final == 'D') return moveTo(row_, std::min(column_, screenColumns - 1) - n);
    if (count <= 2 && (final == 'H' || final == 'f'))
      return moveTo(n - 1, std::max(count == 2 ? numbers[1] : 1, 1) - 1);
    if (count == 1 && numbers[0] == 0 && final == 's') return save();
    if (count == 1 && numbers[0] == 0 && final == 'u') return moveTo(saved_.row, saved_.column);
    if (count == 1 && numbers[0] == 2 && final == 'J') return eraseDisplay();
    if (count == 1 && numbers[0] == 0 && final == 'K') return eraseLine();
    notHandled(where, sequence);
  }

  // The cursor stays on the screen's columns, as on a terminal; rows below
  // the screen are counted so that what lands there is cut.
  void moveTo(int row, int column) {
    row_ = std::clamp(row, 0, lowestRow);
    column_ = std::clamp(column, 0, screenColumns - 1);
  }

  void forward(int n, Position where) {
    const int target = column_ + n;
    if (target > screenColumns)
      refuse(where, "wider than 80 columns", widerThanScreen);
    column_ = std::min(target, screenColumns);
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

  void selectGraphics(const std::vector<int>& numbers, Position where,
                      const std::string& sequence) {
    for (const int n : numbers) {
      if (n == 0) {
        pen_ = Pen{};
      } else if (n == 1) {
        pen_.bold = true;
      } else if (n == 5) {
        pen_.blink = true;
      } else if (n == 7) {
        pen_.reverse = true;
      } else if (n == 21 || n == 22) {
        pen_.bold = false;
      } else if (n == 25) {
        pen_.blink = false;
      } else if (n == 27) {
        pen_.reverse = false;
      } else if (n >= 30 && n <= 37) {
        pen_.fg = pcColour[n - 30];
        pen_.brightColour = false;
      } else if (n == 39) {
        pen_.fg = 7;
        pen_.brightColour = false;
      } else if (n >= 40 && n <= 47) {
        pen_.bg = pcColour[n - 40];
      } else if (n == 49) {
        pen_.bg = 0;
      } else if (n >= 90 && n <= 97) {
        pen_.fg = pcColour[n - 90];
        pen_.brightColour = true;
      } else if (n >= 100 && n <= 107) {
        pen_.bg = pcColour[n - 100];
        brightBackground(where);
      } else {
        // What follows may be this attribute's own operands (38;5;n).
        return refuse(where,
                      "escape sequence " + sequence + " is not handled (attribute " +
                          std::to_string(n) + ")",
                      sequenceNotHandled);
      }
    }
  }

  void brightBackground(Position where) {
    if (brightBackgroundSeen_) return;
    brightBackgroundSeen_ = true;
    warn(where, "bright backgrounds are shown in their normal colour");
  }

  void notHandled(Position where, const std::string& sequence) {
    refuse(where, "escape sequence " + sequence + " is not handled", sequenceNotHandled);
  }

  static Diagnostic at(Position where, std::string reason, int kind) {
    return {static_cast<std::size_t>(where.row) + 1,
            static_cast<std::size_t>(std::min(where.column, screenColumns - 1)) + 1,
            std::move(reason), kind};
  }
  void refuse(Position where, std::string reason, int kind) {
    reading_.diagnostics.refusals.push_back(at(where, std::move(reason), kind));
  }
  // A warning without a position concerns the whole file.
  void warn(std::optional<Position> where, std::string reason) {
    if (where)
      reading_.diagnostics.warnings.push_back(at(*where, std::move(reason), 0));
    else
      reading_.diagnostics.warnings.push_back({0, 0, std::move(reason), 0});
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

  static std::string hex(std::uint8_t b) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[b >> 4] + digits[b & 15];
  }

  const std::vector<std::uint8_t>& bytes_;
  const ArtExtent extent_;
  const TextAttr cleared_;
  std::size_t at_ = 0;
  int row_ = 0;
  int column_ = 0;  // 80 after the last column of a row, until the next byte
  Position saved_;
  Pen pen_;
  bool cut_ = false;
  bool brightBackgroundSeen_ = false;
  ArtReading reading_;
};

}  // namespace

ArtReading readAnsiArt(const std::vector<std::uint8_t>& bytes, TextAttr cleared) {
  return Reader(bytes, cleared).read();
}

std::string artHint(int kind, std::size_t count) {
  switch (kind) {
    case sequenceNotHandled:
      return counted(count, "escape sequence is", "escape sequences are") +
             " not handled: save the art with colours and cursor moves only";
    case widerThanScreen:
      return counted(count, "cursor move goes", "cursor moves go") +
             " past column 80: save the art 80 columns wide";
    case nulByte:
      return counted(count, "NUL byte", "NUL bytes") +
             " cannot be placed: save the art with blanks in their place";
  }
  return {};
}

#include "picture/ansi_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr std::uint8_t esc = 0x1B;
constexpr std::uint8_t endOfFile = 0x1A;
constexpr std::size_t sauceSize = 128;
constexpr std::size_t sauceCommentsField = 104;
constexpr std::size_t commentLineSize = 64;

// ANSI numbers its colours red-green-yellow; the PC screen blue-green-red.
constexpr int pcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The art ends at the end-of-file byte; the SAUCE record (with its comment
// block) after it describes the file and is never part of the picture.
std::size_t artLength(const std::vector<std::uint8_t>& bytes) {
  std::size_t length = bytes.size();
  if (length >= sauceSize && std::memcmp(&bytes[length - sauceSize], "SAUCE00", 7) == 0) {
    const std::size_t comments = bytes[length - sauceSize + sauceCommentsField];
    length -= sauceSize;
    const std::size_t block = 5 + comments * commentLineSize;
    if (comments > 0 && length >= block && std::memcmp(&bytes[length - block], "COMNT", 5) == 0)
      length -= block;
  }
  const auto end = std::find(bytes.begin(), bytes.begin() + length, endOfFile);
  return static_cast<std::size_t>(end - bytes.begin());
}

struct Pen {
  int fg = 7;  // the three colour bits of the foreground
  bool bold = false;
  bool brightColour = false;
  bool blink = false;
  int bg = 0;

  TextAttr attr() const {
    const int bright = bold || brightColour ? 8 : 0;
    return static_cast<TextAttr>((fg | bright) | bg << 4 | (blink ? 0x80 : 0));
  }
};

class Reader {
 public:
  Reader(const std::vector<std::uint8_t>& bytes, TextAttr cleared)
      : bytes_(bytes), end_(artLength(bytes)), picture_(Picture::cleared(cleared)) {}

  std::variant<Picture, ArtError> read() {
    while (at_ < end_ && !error_) step();
    if (error_) return *error_;
    return picture_;
  }

 private:
  void step() {
    const std::uint8_t b = bytes_[at_++];
    if (b == '\r') {
      column_ = 0;
    } else if (b == '\n') {
      ++row_;
      column_ = 0;
    } else if (b == esc) {
      escape();
    } else if (b < 0x20) {
      fail(placeRow(), placeColumn(), "control character " + hex(b) + " cannot be placed");
    } else {
      place(b);
    }
  }

  // A character after the 80th column of a row begins the next row.
  int placeRow() const { return column_ == screenColumns ? row_ + 1 : row_; }
  int placeColumn() const { return column_ == screenColumns ? 0 : column_; }

  void place(std::uint8_t ch) {
    const int row = placeRow();
    const int column = placeColumn();
    if (row >= screenRows) return fail(row, column, "more than 25 rows");
    picture_.at(row, column) = PictureCell{ch, pen_.attr()};
    row_ = row;
    column_ = column + 1;
  }

  void escape() {
    const std::size_t start = at_ - 1;
    if (at_ >= end_) return fail(row_, column_, "unfinished escape sequence at the end");
    if (bytes_[at_] != '[')
      return fail(row_, column_, "escape sequence " + shown(start, at_ + 1) + " is not handled");
    std::size_t finalAt = at_ + 1;
    while (finalAt < end_ && bytes_[finalAt] >= 0x20 && bytes_[finalAt] < 0x40) ++finalAt;
    if (finalAt >= end_ || bytes_[finalAt] > 0x7E)
      return fail(row_, column_, "unfinished escape sequence " + shown(start, finalAt));
    at_ = finalAt + 1;
    const std::optional<std::vector<int>> numbers = parameters(start + 2, finalAt);
    const std::string sequence = shown(start, at_);
    if (!numbers) return fail(row_, column_, "escape sequence " + sequence + " is not handled");
    if (bytes_[finalAt] == 'm') return selectGraphics(*numbers, sequence);
    if (bytes_[finalAt] == 'C') return forward(*numbers, sequence);
    fail(row_, column_, "escape sequence " + sequence + " is not handled");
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

  void selectGraphics(const std::vector<int>& numbers, const std::string& sequence) {
    for (const int n : numbers) {
      if (n == 0) {
        pen_ = Pen{};
      } else if (n == 1) {
        pen_.bold = true;
      } else if (n == 5) {
        pen_.blink = true;
      } else if (n == 22) {
        pen_.bold = false;
      } else if (n == 25) {
        pen_.blink = false;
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
      } else {
        return fail(row_, column_,
                    "escape sequence " + sequence + " is not handled (attribute " +
                        std::to_string(n) + ")");
      }
    }
  }

  void forward(const std::vector<int>& numbers, const std::string& sequence) {
    if (numbers.size() != 1)
      return fail(row_, column_, "escape sequence " + sequence + " is not handled");
    const int target = column_ + std::max(numbers[0], 1);
    if (target > screenColumns) return fail(row_, column_, "wider than 80 columns");
    column_ = target;
  }

  void fail(int row, int column, std::string reason) {
    if (!error_) error_ = ArtError{row + 1, std::min(column, screenColumns - 1) + 1, reason};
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
        text += "<" + hex(b) + ">";
    }
    return text;
  }

  static std::string hex(std::uint8_t b) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[b >> 4] + digits[b & 15];
  }

  const std::vector<std::uint8_t>& bytes_;
  const std::size_t end_;
  std::size_t at_ = 0;
  int row_ = 0;
  int column_ = 0;  // 80 after the last column of a row, until the next byte
  Pen pen_;
  Picture picture_;
  std::optional<ArtError> error_;
};

}  // namespace

std::variant<Picture, ArtError> readAnsiArt(const std::vector<std::uint8_t>& bytes,
                                            TextAttr cleared) {
  return Reader(bytes, cleared).read();
}

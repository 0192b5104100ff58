// Builds the bytes of one frame from the terminal's own capabilities, one
// function for each thing done to the terminal. It keeps track of where the
// cursor stands and of the attributes in force, so that each cursor move is
// the cheapest the terminal offers and attributes already in force are never
// sent again. Nothing is written here: the frame goes out in one write.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "console/terminal/model/glyphs.h"
#include "console/terminal/model/pc_colours.h"
#include "console/terminal/model/terminal_caps.h"

// The attributes a cell is drawn in. Colours are the terminal's numbers;
// -1 is the terminal's own colour.
struct Pen {
  bool bold = false, blink = false, reverse = false;
  int foreground = -1, background = -1;

  bool operator==(const Pen&) const = default;
};
Pen penFor(const CellLook& look, ColourDepth depth);

class FrameWriter {
 public:
  explicit FrameWriter(const TerminalCaps& caps);
  FrameWriter(const FrameWriter&) = delete;
  FrameWriter& operator=(const FrameWriter&) = delete;

  void resize(int columns, int rows);
  // The terminal may hold anything now: the cursor, the attributes and the
  // character set are unknown until set again.
  void forget();

  // 0-based terminal cells. `moveToRow` leaves the column to chance.
  void moveTo(int column, int row);
  void moveToRow(int row);
  std::size_t moveCost(int column, int row) const;
  // The cost of the move from (`fromColumn`, `fromRow`) to (`column`, `row`),
  // wherever the cursor stands now; -1 is a column not known. A move the
  // terminal cannot make costs nothing, as it sends nothing.
  std::size_t moveCostFrom(int fromColumn, int fromRow, int column, int row) const;
  // No move to a column further right on the same row costs fewer bytes.
  std::size_t leastMoveRight() const { return leastMoveRight_; }
  // Where the cursor stands; -1 where that is not known.
  int column() const { return column_; }
  int row() const { return row_; }
  // Nearly every cell is drawn in the pen in force, with a character of the
  // text, short of the row's end: those cost no more than a comparison.
  void pen(const Pen& pen) {
    if (!penKnown_ || pen != pen_) changePen(pen);
  }
  // Writes a glyph where the cursor stands and moves it on by one cell.
  void glyph(const Glyph& glyph) {
    if (glyph.lineDrawing || glyph.letter != 0 || lineDrawing_ != State::off || column_ < 0 ||
        column_ >= columns_ - 1)
      return anyGlyph(glyph);
    if (glyph.ch < 0x80)
      out_ += static_cast<char>(glyph.ch);  // most of a page is ASCII
    else
      appendUtf8(out_, glyph.ch);
    ++column_;
  }
  // How many cells of plain ASCII can go out from the cursor as `glyph`
  // would write them one by one, with nothing to change first: none where
  // the pen, the character set or the cursor is not known, and never the
  // terminal's last column.
  int plainRoom() const {
    return penKnown_ && lineDrawing_ == State::off && column_ >= 0 ? columns_ - 1 - column_ : 0;
  }
  // At most `plainRoom()` characters below 0x80 that are no letters.
  void plainRun(std::string_view ascii) {
    out_ += ascii;
    column_ += static_cast<int>(ascii.size());
  }
  // The bytes a glyph costs in the character set in force, and the least
  // and the most it costs whichever set is in force.
  // Most glyphs of a page are ASCII, a byte in any set.
  std::size_t glyphCost(const Glyph& glyph) const {
    return glyph.ch < 0x80 && !glyph.lineDrawing && glyph.letter == 0 ? 1 : anyGlyphCost(glyph);
  }
  std::size_t leastGlyphCost(const Glyph& glyph) const {
    return glyph.ch < 0x80 && !glyph.lineDrawing && glyph.letter == 0 ? 1 : leastCost(glyph);
  }
  static std::size_t mostGlyphCost(const Glyph& glyph);
  void text(std::string_view ascii);

  // Erasing fills with the pen in force: true where the terminal says so
  // and where there is no colour to fill with.
  bool erasesInPen() const;
  void clearScreen();
  bool canClearToEnd() const { return !caps_.clearToEnd.empty(); }
  std::size_t clearToEndCost() const { return caps_.clearToEnd.size(); }
  void clearToEnd();
  // Moves rows `first`..`last` up by `lines` (down where negative); the rows
  // that come in hold anything. False where the terminal cannot.
  bool scroll(int first, int last, int lines);
  // Blanks rows `first`..`last` over the whole width in the pen in force:
  // erased to the screen's end where they reach its bottom, else scrolled
  // out. False where the terminal can do neither.
  bool blankRows(int first, int last);
  void cursorShown(bool shown);
  // Back to the terminal's own attributes and character set.
  void plain();

  std::string take();

  // Where the frame stands, to weigh two ways of drawing the same cells: the
  // bytes so far and what the terminal is known to be in. What comes after
  // a mark never rewrites what came before it.
  class Mark;
  struct Drawn;
  Mark mark();
  std::size_t bytesSince(const Mark& mark) const;
  // Takes back what was written since `mark`, and keeps it to write again.
  Drawn takeBack(const Mark& mark);
  // Writes what was taken back again, from the mark it was taken back to.
  void redo(const Drawn& drawn);

 private:
  enum class State { off, on, unknown };
  void restore(const Mark& mark);
  static constexpr int unknownPlace = -1;

  const std::string& parameterised(const std::string& capability, int first, int second = 0) const;
  struct Motion;
  // A capability with parameters, and the fewest bytes it comes to.
  struct Parameterised {
    explicit Parameterised(const std::string& capability)
        : text(&capability), least(leastFilledSize(capability)) {}
    const std::string* text;
    std::size_t least;
  };
  static std::size_t leastMoveRightOf(const TerminalCaps& caps,
                                      std::initializer_list<Parameterised> withParameters);
  Motion orFilledIn(const Motion& candidate, const Parameterised& capability, int first,
                    int second = 0) const;
  // The ways to a cell: from where the cursor stands, from the start of its
  // row, or by the address.
  enum class Way { here, rowStart, address };
  struct Choice {
    Way way;
    std::size_t size;
  };
  Choice chooseMotion(int fromColumn, int fromRow, int column, int row) const;
  Motion motionTo(int column, int row) const;
  Motion horizontal(int from, int to) const;
  Motion vertical(int from, int to) const;
  std::size_t horizontalSize(int from, int to) const;
  std::size_t verticalSize(int from, int to) const;
  std::size_t addressSize(int column, int row) const;
  static std::size_t sizesFor(int columns, int rows);
  template <typename Size>
  std::size_t remembered(std::size_t at, Size size) const;
  void send(const Motion& motion);
  void sendTimes(std::string_view text, int count);
  void lineDrawing(bool on);
  void changePen(const Pen& pen);
  void anyGlyph(const Glyph& glyph);
  char inSet(const Glyph& glyph) const;
  std::size_t anyGlyphCost(const Glyph& glyph) const;
  std::size_t leastCost(const Glyph& glyph) const;
  void putGlyph(const Glyph& glyph);
  void putSetOrUtf8(const Glyph& glyph, char drawn);

  TerminalCaps caps_;
  Parameterised address_, columnCap_, rowCap_, rightBy_, leftBy_, downBy_, upBy_;
  std::size_t leastMoveRight_;
  std::array<char, 128> lineDrawingSet_{};  // the terminal's character for each letter, or 0
  int columns_ = 80, rows_ = 25;
  int column_ = unknownPlace, row_ = unknownPlace;
  Pen pen_;
  bool penKnown_ = false;
  State lineDrawing_ = State::unknown;
  State cursorShown_ = State::unknown;
  // The glyphs last written in UTF-8 that the line-drawing set also draws:
  // where their bytes start and end in the frame, and their letters.
  struct LetterRun {
    std::size_t start = 0, end = std::string::npos;
    std::string letters;
  };
  LetterRun run_;
  std::string out_;
  mutable std::unordered_map<std::uint64_t, std::string> filledIn_;
  // The sizes of the moves along a row, along a column and by the address,
  // each worked out once for the terminal's size: a frame weighs thousands
  // of moves, most of them the same few. 0 is not known yet.
  mutable std::vector<std::uint16_t> sizes_;
};

class FrameWriter::Mark {
  friend class FrameWriter;
  std::size_t size = 0;
  int column = unknownPlace, row = unknownPlace;
  Pen pen;
  bool penKnown = false;
  State lineDrawing = State::unknown, cursorShown = State::unknown;
};

struct FrameWriter::Drawn {
  std::string bytes;
  Mark end;  // where they left the terminal
};

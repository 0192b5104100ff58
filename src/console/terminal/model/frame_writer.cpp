#include "console/terminal/model/frame_writer.h"

#include <algorithm>
#include <cstdint>

namespace {

// An attribute sequence of the ANSI form, Esc [ numbers m.
bool ansiAttributes(std::string_view text) {
  if (text.size() < 3 || !text.starts_with("\x1b[") || text.back() != 'm') return false;
  return std::all_of(text.begin() + 2, text.end() - 1,
                     [](char ch) { return (ch >= '0' && ch <= '9') || ch == ';'; });
}

// Consecutive ANSI attribute sequences go out as one: Esc[1m Esc[44m is
// Esc[1;44m. `joinable` is where the last one stands in `text`, if any.
void appendAttributes(std::string& text, std::size_t& joinable, const std::string& piece) {
  if (piece.empty()) return;
  const std::size_t at = text.size();
  if (joinable != std::string::npos && ansiAttributes(piece)) {
    text.pop_back();
    text += ';';
    text.append(piece, 2);
    return;
  }
  text += piece;
  const std::size_t start = piece.rfind("\x1b[");
  joinable = start != std::string::npos && ansiAttributes(std::string_view(piece).substr(start))
                 ? at + start
                 : std::string::npos;
}

}  // namespace

// A cursor motion as up to three pieces (a return, an up or down part and a
// sideways one), each sent a number of times. Candidates are weighed by
// their sizes alone: no string is built for a move that is not made.
struct FrameWriter::Motion {
  struct Piece {
    std::string_view text;
    int times = 0;
  };
  // Larger than any real motion, and safe to add sizes to.
  static constexpr std::size_t impossibleSize = std::size_t{1} << 20;

  std::array<Piece, 3> pieces{};
  int count = 0;
  std::size_t size = 0;

  bool possible() const { return size < impossibleSize; }

  static Motion none() { return {}; }
  static Motion impossible() {
    Motion motion;
    motion.size = impossibleSize;
    return motion;
  }
  // `text` sent once; a capability the terminal lacks is no motion.
  static Motion once(std::string_view text) { return times(text, 1); }
  // `text` sent `count` times, where the repeats stay shorter than any
  // move with a parameter.
  static Motion times(std::string_view text, int count) {
    constexpr std::size_t longest = 16;
    const std::size_t size = text.size() * static_cast<std::size_t>(count);
    if (text.empty() || size > longest) return impossible();
    Motion motion;
    motion.pieces[0] = {text, count};
    motion.count = 1;
    motion.size = size;
    return motion;
  }

  Motion then(const Motion& next) const {
    if (!possible() || !next.possible()) return impossible();
    Motion joined = *this;
    for (int at = 0; at < next.count; ++at) joined.pieces[joined.count++] = next.pieces[at];
    joined.size += next.size;
    return joined;
  }

  // The first of the smallest, so that equal costs keep the order given.
  static Motion cheapest(std::initializer_list<Motion> candidates) {
    Motion best = impossible();
    for (const Motion& candidate : candidates)
      if (candidate.size < best.size) best = candidate;
    return best;
  }
};

// A move right along a row is steps right, a step with a count, the column
// or the address (from the row's start too, which only adds the return).
std::size_t FrameWriter::leastMoveRightOf(const TerminalCaps& caps,
                                          std::initializer_list<Parameterised> withParameters) {
  std::size_t least = caps.right.empty() ? Motion::impossibleSize : caps.right.size();
  for (const Parameterised& capability : withParameters)
    if (!capability.text->empty()) least = std::min(least, capability.least);
  return least;
}

Pen penFor(const CellLook& look, ColourDepth depth) {
  Pen pen{look.bold, look.blink, look.reverse, -1, -1};
  if (depth != ColourDepth::none) {
    const ColourPair colours = pairColours(look.pair, depth);
    pen.foreground = colours.foreground;
    pen.background = colours.background;
  }
  return pen;
}

FrameWriter::FrameWriter(const TerminalCaps& caps)
    : caps_(caps),
      address_(caps_.cursorAddress),
      columnCap_(caps_.column),
      rowCap_(caps_.row),
      rightBy_(caps_.rightBy),
      leftBy_(caps_.leftBy),
      downBy_(caps_.downBy),
      upBy_(caps_.upBy),
      leastMoveRight_(leastMoveRightOf(caps_, {address_, columnCap_, rightBy_})),
      sizes_(sizesFor(columns_, rows_), 0) {
  const std::string& pairs = caps_.lineDrawingPairs;
  for (std::size_t at = 0; at + 1 < pairs.size(); at += 2)
    if (static_cast<unsigned char>(pairs[at]) < 128) lineDrawingSet_[pairs[at]] = pairs[at + 1];
}

// Each move weighs several candidates; filling in the parameters is the
// slow part, and the same few are asked for again and again. The store is
// bounded: it starts over after a frame that filled it.
const std::string& FrameWriter::parameterised(const std::string& capability, int first,
                                              int second) const {
  // The capability by its place in the description, and the parameters:
  // colours below 2^24, rows and columns below 2^16.
  const auto place = static_cast<std::uint64_t>(reinterpret_cast<const char*>(&capability) -
                                                reinterpret_cast<const char*>(&caps_));
  const std::uint64_t key = place << 48 | static_cast<std::uint64_t>(first & 0xFFFFFF) << 24 |
                            static_cast<std::uint64_t>(second & 0xFFFFFF);
  auto found = filledIn_.find(key);
  if (found == filledIn_.end())
    found = filledIn_.emplace(key, withParameters(capability, first, second)).first;
  return found->second;
}

void FrameWriter::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  sizes_.assign(sizesFor(columns, rows), 0);
  forget();
}

void FrameWriter::forget() {
  column_ = row_ = unknownPlace;
  penKnown_ = false;
  lineDrawing_ = State::unknown;
  cursorShown_ = State::unknown;
  run_ = {};
}

// `candidate`, or the capability filled in where that is shorter. Filling
// in is the slow part of weighing a move, so it is left out where the
// capability cannot come to less than the candidate.
FrameWriter::Motion FrameWriter::orFilledIn(const Motion& candidate,
                                            const Parameterised& capability, int first,
                                            int second) const {
  if (candidate.size <= capability.least) return candidate;
  const Motion filledIn = Motion::once(parameterised(*capability.text, first, second));
  return Motion::cheapest({candidate, filledIn});
}

FrameWriter::Motion FrameWriter::horizontal(int from, int to) const {
  if (from == to) return Motion::none();
  if (from == unknownPlace) return orFilledIn(Motion::impossible(), columnCap_, to);
  const int distance = std::abs(to - from);
  const bool right = to > from;
  const Motion steps = Motion::times(right ? caps_.right : caps_.left, distance);
  return orFilledIn(orFilledIn(steps, right ? rightBy_ : leftBy_, distance), columnCap_, to);
}

FrameWriter::Motion FrameWriter::vertical(int from, int to) const {
  if (from == to) return Motion::none();
  const int distance = std::abs(to - from);
  const bool down = to > from;
  const Motion steps = Motion::times(down ? caps_.down : caps_.up, distance);
  return orFilledIn(orFilledIn(steps, down ? downBy_ : upBy_, distance), rowCap_, to);
}

// The table holds the moves along a row from each column or from an
// unknown one, the same along a column, and the address of every cell; a
// terminal so large that it would take more than half a megabyte weighs
// every move afresh.
std::size_t FrameWriter::sizesFor(int columns, int rows) {
  constexpr std::size_t mostSizes = std::size_t{1} << 18;
  if (columns <= 0 || rows <= 0 || columns > 1024 || rows > 1024) return 0;
  const auto across = static_cast<std::size_t>(columns), down = static_cast<std::size_t>(rows);
  const std::size_t sizes = (across + 1) * across + (down + 1) * down + down * across;
  return sizes <= mostSizes ? sizes : 0;
}

// The size of `size()` for entry `at` of the table of sizes, worked out the
// first time it is asked for. A move the terminal cannot make is kept as
// the largest size the table holds.
template <typename Size>
std::size_t FrameWriter::remembered(std::size_t at, Size size) const {
  constexpr std::uint16_t impossible = 0xFFFF;
  if (sizes_.empty()) return size();
  if (sizes_[at] == 0) {
    const std::size_t worked = size();
    sizes_[at] = worked >= impossible - 1 ? impossible : static_cast<std::uint16_t>(worked + 1);
  }
  return sizes_[at] == impossible ? Motion::impossibleSize : sizes_[at] - 1u;
}

// The tables cover the terminal: a place outside it, which no frame moves
// to, is weighed afresh.
std::size_t FrameWriter::horizontalSize(int from, int to) const {
  if (from < unknownPlace || from >= columns_ || to < 0 || to >= columns_)
    return horizontal(from, to).size;
  const auto at = static_cast<std::size_t>((from + 1) * columns_ + to);
  return remembered(at, [&] { return horizontal(from, to).size; });
}

std::size_t FrameWriter::verticalSize(int from, int to) const {
  if (from < unknownPlace || from >= rows_ || to < 0 || to >= rows_) return vertical(from, to).size;
  const auto at = static_cast<std::size_t>((columns_ + 1) * columns_ + (from + 1) * rows_ + to);
  return remembered(at, [&] { return vertical(from, to).size; });
}

std::size_t FrameWriter::addressSize(int column, int row) const {
  const auto address = [&] {
    return Motion::once(parameterised(caps_.cursorAddress, row, column)).size;
  };
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return address();
  const auto at = static_cast<std::size_t>((columns_ + 1) * columns_ + (rows_ + 1) * rows_ +
                                           row * columns_ + column);
  return remembered(at, address);
}

// Relative moves from where the cursor stands, from the start of its row, or
// the absolute address, whichever is shortest, the first of equal ones. A
// move that the terminal cannot make relatively (a part it has no
// capability for) is no candidate. The sizes decide; only the move made is
// put together.
FrameWriter::Choice FrameWriter::chooseMotion(int fromColumn, int fromRow, int column,
                                              int row) const {
  const auto joined = [](std::size_t first, std::size_t second) {
    return first >= Motion::impossibleSize || second >= Motion::impossibleSize
               ? Motion::impossibleSize
               : first + second;
  };
  Choice relative{Way::here, Motion::impossibleSize};
  if (fromRow != unknownPlace) {
    const std::size_t down = fromRow == row ? 0 : verticalSize(fromRow, row);
    const std::size_t here = joined(down, horizontalSize(fromColumn, column));
    const std::size_t fromStart =
        joined(joined(Motion::once(caps_.carriageReturn).size, down), horizontalSize(0, column));
    relative = here <= fromStart ? Choice{Way::here, here} : Choice{Way::rowStart, fromStart};
  }
  if (relative.size <= address_.least) return relative;
  const std::size_t address = addressSize(column, row);
  return address < relative.size ? Choice{Way::address, address} : relative;
}

FrameWriter::Motion FrameWriter::motionTo(int column, int row) const {
  const Choice choice = chooseMotion(column_, row_, column, row);
  if (choice.size >= Motion::impossibleSize) return Motion::impossible();
  switch (choice.way) {
    case Way::here: return vertical(row_, row).then(horizontal(column_, column));
    case Way::rowStart:
      return Motion::once(caps_.carriageReturn)
          .then(vertical(row_, row))
          .then(horizontal(0, column));
    case Way::address: break;
  }
  return Motion::once(parameterised(caps_.cursorAddress, row, column));
}

void FrameWriter::send(const Motion& motion) {
  for (int at = 0; at < motion.count; ++at)
    sendTimes(motion.pieces[at].text, motion.pieces[at].times);
}

void FrameWriter::sendTimes(std::string_view text, int count) {
  for (int at = 0; at < count; ++at) out_ += text;
}

void FrameWriter::moveTo(int column, int row) {
  if (column == column_ && row == row_) return;
  send(motionTo(column, row));
  column_ = column;
  row_ = row;
}

void FrameWriter::moveToRow(int row) {
  if (row == row_) return;
  const Motion down = row_ == unknownPlace ? Motion::impossible() : vertical(row_, row);
  const Motion address = Motion::once(parameterised(caps_.cursorAddress, row, 0));
  if (down.possible() && down.size <= address.size) {
    send(down);
  } else {
    send(address);
    column_ = 0;
  }
  row_ = row;
}

std::size_t FrameWriter::moveCost(int column, int row) const {
  return column == column_ && row == row_ ? 0 : chooseMotion(column_, row_, column, row).size;
}

std::size_t FrameWriter::moveCostFrom(int fromColumn, int fromRow, int column, int row) const {
  if (fromColumn == column && fromRow == row) return 0;
  const std::size_t size = chooseMotion(fromColumn, fromRow, column, row).size;
  return size >= Motion::impossibleSize ? 0 : size;
}

// A reset is needed to turn an attribute off or to go back to the
// terminal's own colours; colours are set only where they change.
void FrameWriter::changePen(const Pen& pen) {
  std::string text;
  std::size_t joinable = std::string::npos;
  Pen now = pen_;
  const bool reset = !penKnown_ || (now.bold && !pen.bold) || (now.blink && !pen.blink) ||
                     (now.reverse && !pen.reverse) || (now.foreground >= 0 && pen.foreground < 0) ||
                     (now.background >= 0 && pen.background < 0);
  if (reset) {
    appendAttributes(text, joinable, caps_.reset);
    now = Pen{};
    if (resetEndsLineDrawing(caps_)) lineDrawing_ = State::off;
  }
  if (pen.bold && !now.bold) appendAttributes(text, joinable, caps_.bold);
  if (pen.blink && !now.blink) appendAttributes(text, joinable, caps_.blink);
  if (pen.reverse && !now.reverse) appendAttributes(text, joinable, caps_.reverse);
  if (pen.foreground >= 0 && pen.foreground != now.foreground)
    appendAttributes(text, joinable, parameterised(caps_.foreground, pen.foreground));
  if (pen.background >= 0 && pen.background != now.background)
    appendAttributes(text, joinable, parameterised(caps_.background, pen.background));
  out_ += text;
  pen_ = pen;
  penKnown_ = true;
}

bool FrameWriter::erasesInPen() const {
  return caps_.eraseInColour || (caps_.foreground.empty() && caps_.background.empty()) ||
         caps_.colours < 8;
}

void FrameWriter::clearScreen() {
  out_ += caps_.clearScreen;
  column_ = row_ = 0;
}

void FrameWriter::clearToEnd() { out_ += caps_.clearToEnd; }

// Where the rows reach the bottom of the screen, deleting lines at the top
// (or inserting them) moves them; elsewhere a scroll region confines the
// scroll to them. The cursor stands anywhere afterwards.
bool FrameWriter::scroll(int first, int last, int lines) {
  const int count = std::abs(lines);
  const std::string& line = lines > 0 ? caps_.deleteLine : caps_.insertLine;
  const std::string& step = lines > 0 ? caps_.scrollForward : caps_.scrollBack;
  if (last == rows_ - 1 && !line.empty()) {
    moveToRow(first);
    sendTimes(line, count);
    column_ = unknownPlace;  // the row stays, the column may go to the margin
    return true;
  }
  if (!caps_.scrollRegion.empty() && !step.empty()) {
    out_ += parameterised(caps_.scrollRegion, first, last);
    column_ = row_ = unknownPlace;
    moveToRow(lines > 0 ? last : first);
    sendTimes(step, count);
    out_ += parameterised(caps_.scrollRegion, 0, rows_ - 1);
    column_ = row_ = unknownPlace;
    return true;
  }
  return false;
}

bool FrameWriter::blankRows(int first, int last) {
  if (last == rows_ - 1 && !caps_.clearToScreenEnd.empty()) {
    moveTo(0, first);
    out_ += caps_.clearToScreenEnd;
    return true;
  }
  return scroll(first, last, last - first + 1);
}

void FrameWriter::cursorShown(bool shown) {
  const State wanted = shown ? State::on : State::off;
  if (cursorShown_ == wanted) return;
  out_ += shown ? caps_.cursorNormal : caps_.cursorHidden;
  cursorShown_ = wanted;
}

void FrameWriter::plain() {
  out_ += caps_.reset;
  penKnown_ = false;
  if (resetEndsLineDrawing(caps_))
    lineDrawing_ = State::off;
  else
    lineDrawing(false);
}

FrameWriter::Mark FrameWriter::mark() {
  run_ = {};
  Mark mark;
  mark.size = out_.size();
  mark.column = column_;
  mark.row = row_;
  mark.pen = pen_;
  mark.penKnown = penKnown_;
  mark.lineDrawing = lineDrawing_;
  mark.cursorShown = cursorShown_;
  return mark;
}

std::size_t FrameWriter::bytesSince(const Mark& mark) const { return out_.size() - mark.size; }

void FrameWriter::restore(const Mark& mark) {
  run_ = {};
  column_ = mark.column;
  row_ = mark.row;
  pen_ = mark.pen;
  penKnown_ = mark.penKnown;
  lineDrawing_ = mark.lineDrawing;
  cursorShown_ = mark.cursorShown;
}

FrameWriter::Drawn FrameWriter::takeBack(const Mark& mark) {
  Drawn drawn{out_.substr(mark.size), this->mark()};
  out_.resize(mark.size);
  restore(mark);
  return drawn;
}

void FrameWriter::redo(const Drawn& drawn) {
  out_ += drawn.bytes;
  restore(drawn.end);
}

std::string FrameWriter::take() {
  // Room for every place of a screen of 80x25 and every move along a row or
  // a column, so that a frame that changes most cells does not empty the
  // store while it fills it; a far larger terminal may still.
  constexpr std::size_t mostKept = 4096;
  if (filledIn_.size() > mostKept) filledIn_.clear();
  std::string frame;
  frame.swap(out_);
  run_ = {};
  return frame;
}

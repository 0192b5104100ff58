#include "console/terminal/frame_writer.h"

#include <algorithm>
#include <cstdint>

namespace {

// The line-drawing letters shown as ASCII on a terminal without them.
constexpr std::string_view lineDrawingLetters = "lkmjtuvwnqxhaO`~fgyz{},+-.";
constexpr std::string_view lineDrawingStandIns = "++++++++++-|#:#+o'#<>*f<>^v";

char standInFor(char letter) {
  const std::size_t at = lineDrawingLetters.find(letter);
  return at != std::string_view::npos ? lineDrawingStandIns[at] : letter;
}

// `piece` repeated `count` times; empty where there is no such piece, or
// where the repeats grow longer than any move with a parameter.
std::string repeated(const std::string& piece, int count) {
  constexpr std::size_t longest = 16;
  if (piece.empty() || piece.size() * static_cast<std::size_t>(count) > longest) return "";
  std::string text;
  for (int at = 0; at < count; ++at) text += piece;
  return text;
}

// The shortest of the candidates that exist (an empty one does not).
std::string shortest(std::initializer_list<std::string> candidates) {
  const std::string* best = nullptr;
  for (const std::string& candidate : candidates)
    if (!candidate.empty() && (best == nullptr || candidate.size() < best->size()))
      best = &candidate;
  return best != nullptr ? *best : "";
}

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

Pen penFor(const CellLook& look, ColourDepth depth) {
  Pen pen{look.bold, look.blink, look.reverse, -1, -1};
  if (depth != ColourDepth::none) {
    const ColourPair colours = pairColours(look.pair, depth);
    pen.foreground = colours.foreground;
    pen.background = colours.background;
  }
  return pen;
}

FrameWriter::FrameWriter(const TerminalCaps& caps) : caps_(caps) {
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
  forget();
}

void FrameWriter::forget() {
  column_ = row_ = unknownPlace;
  penKnown_ = false;
  lineDrawing_ = State::unknown;
  cursorShown_ = State::unknown;
}

std::string FrameWriter::horizontal(int from, int to) const {
  if (from == to) return "";
  const std::string absolute = parameterised(caps_.column, to);
  if (from == unknownPlace) return absolute;
  const int distance = std::abs(to - from);
  if (to > from)
    return shortest(
        {repeated(caps_.right, distance), parameterised(caps_.rightBy, distance), absolute});
  return shortest(
      {repeated(caps_.left, distance), parameterised(caps_.leftBy, distance), absolute});
}

std::string FrameWriter::vertical(int from, int to) const {
  if (from == to) return "";
  const int distance = std::abs(to - from);
  const std::string absolute = parameterised(caps_.row, to);
  if (to > from)
    return shortest(
        {repeated(caps_.down, distance), parameterised(caps_.downBy, distance), absolute});
  return shortest({repeated(caps_.up, distance), parameterised(caps_.upBy, distance), absolute});
}

// Relative moves from where the cursor stands, from the start of its row, or
// the absolute address, whichever is shortest. A move that the terminal
// cannot make relatively (an empty part where one is needed) is no candidate.
std::string FrameWriter::motionTo(int column, int row) const {
  const std::string address = parameterised(caps_.cursorAddress, row, column);
  if (row_ == unknownPlace) return address;
  const std::string down = vertical(row_, row);
  const bool rowReached = row == row_ || !down.empty();
  std::string fromHere, fromStart;
  if (rowReached) {
    const std::string across = horizontal(column_, column);
    if (column == column_ || !across.empty()) fromHere = down + across;
    const std::string fromLeft = horizontal(0, column);
    if (!caps_.carriageReturn.empty() && (column == 0 || !fromLeft.empty()))
      fromStart = caps_.carriageReturn + down + fromLeft;
  }
  return shortest({fromHere, fromStart, address});
}

void FrameWriter::moveTo(int column, int row) {
  if (column == column_ && row == row_) return;
  out_ += motionTo(column, row);
  column_ = column;
  row_ = row;
}

void FrameWriter::moveToRow(int row) {
  if (row == row_) return;
  const std::string down = row_ == unknownPlace ? "" : vertical(row_, row);
  const std::string address = parameterised(caps_.cursorAddress, row, 0);
  if (!down.empty() && down.size() <= address.size()) {
    out_ += down;
  } else {
    out_ += address;
    column_ = 0;
  }
  row_ = row;
}

std::size_t FrameWriter::moveCost(int column, int row) const {
  return column == column_ && row == row_ ? 0 : motionTo(column, row).size();
}

// A reset is needed to turn an attribute off or to go back to the
// terminal's own colours; colours are set only where they change.
void FrameWriter::pen(const Pen& pen) {
  if (penKnown_ && pen == pen_) return;
  std::string text;
  std::size_t joinable = std::string::npos;
  Pen now = pen_;
  const bool reset = !penKnown_ || (now.bold && !pen.bold) || (now.blink && !pen.blink) ||
                     (now.reverse && !pen.reverse) || (now.foreground >= 0 && pen.foreground < 0) ||
                     (now.background >= 0 && pen.background < 0);
  if (reset) {
    appendAttributes(text, joinable, caps_.reset);
    now = Pen{};
    const bool charsetReset =
        caps_.lineDrawingOff.empty() || caps_.reset.find(caps_.lineDrawingOff) != std::string::npos;
    if (charsetReset) lineDrawing_ = State::off;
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

void FrameWriter::lineDrawing(bool on) {
  const State wanted = on ? State::on : State::off;
  if (lineDrawing_ == wanted) return;
  out_ += on ? caps_.lineDrawingOn : caps_.lineDrawingOff;
  lineDrawing_ = wanted;
}

std::size_t FrameWriter::glyphCost(const Glyph& glyph) const {
  if (glyph.lineDrawing) return 1;
  std::string bytes;
  appendUtf8(bytes, glyph.ch);
  return bytes.size();
}

bool FrameWriter::drawsAsIs(const Pen& pen, const Glyph& glyph) const {
  if (!penKnown_ || pen != pen_) return false;
  const bool drawn = glyph.lineDrawing && lineDrawingSet_[glyph.ch & 0x7F] != 0;
  return lineDrawing_ == (drawn ? State::on : State::off);
}

void FrameWriter::glyph(const Glyph& glyph) {
  const bool lastCell = column_ == columns_ - 1 && row_ == rows_ - 1;
  // Where the last column wraps at once, the bottom-right cell would scroll
  // the whole screen: it is written with the wrap off, or not at all.
  const bool scrollsAtEnd = lastCell && caps_.autoWrap && !caps_.wrapPending;
  if (scrollsAtEnd && caps_.wrapOff.empty()) return;
  if (scrollsAtEnd) out_ += caps_.wrapOff;
  const char letter = static_cast<char>(glyph.ch & 0x7F);
  const bool drawn = glyph.lineDrawing && lineDrawingSet_[letter] != 0;
  lineDrawing(drawn);
  if (drawn)
    out_ += lineDrawingSet_[letter];
  else if (glyph.lineDrawing)
    out_ += standInFor(letter);
  else
    appendUtf8(out_, glyph.ch);
  if (scrollsAtEnd) out_ += caps_.wrapOn;
  if (column_ == unknownPlace) return;
  if (column_ < columns_ - 1) {
    ++column_;
  } else if (caps_.autoWrap && !caps_.wrapPending && !scrollsAtEnd) {
    column_ = 0;
    ++row_;
  } else if (caps_.autoWrap) {
    // The terminal waits with the wrap for the next character: only a move
    // of its own puts the cursor anywhere certain.
    column_ = unknownPlace;
  }
}

void FrameWriter::text(std::string_view ascii) {
  for (char ch : ascii) glyph(Glyph{static_cast<char32_t>(ch), false});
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
    out_ += repeated(line, count);
    column_ = unknownPlace;  // the row stays, the column may go to the margin
    return true;
  }
  if (!caps_.scrollRegion.empty() && !step.empty()) {
    out_ += parameterised(caps_.scrollRegion, first, last);
    column_ = row_ = unknownPlace;
    moveToRow(lines > 0 ? last : first);
    out_ += repeated(step, count);
    out_ += parameterised(caps_.scrollRegion, 0, rows_ - 1);
    column_ = row_ = unknownPlace;
    return true;
  }
  return false;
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
  if (caps_.reset.find(caps_.lineDrawingOff) == std::string::npos) lineDrawing(false);
}

std::string FrameWriter::take() {
  // Room for every place of a screen of 80x25 and every move along a row or
  // a column, so that a frame that changes most cells does not empty the
  // store while it fills it; a far larger terminal may still.
  constexpr std::size_t mostKept = 4096;
  if (filledIn_.size() > mostKept) filledIn_.clear();
  std::string frame;
  frame.swap(out_);
  return frame;
}

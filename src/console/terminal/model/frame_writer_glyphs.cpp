// The glyphs of a frame: each in the character set it is cheapest in,
// the terminal's line-drawing set or UTF-8, and the bottom-right cell
// written without scrolling the screen.
#include "console/terminal/model/frame_writer.h"

void FrameWriter::lineDrawing(bool on) {
  const State wanted = on ? State::on : State::off;
  if (lineDrawing_ == wanted) return;
  out_ += on ? caps_.lineDrawingOn : caps_.lineDrawingOff;
  lineDrawing_ = wanted;
}

std::size_t FrameWriter::anyGlyphCost(const Glyph& glyph) const {
  if (glyph.lineDrawing || (glyph.letter != 0 && lineDrawing_ == State::on && inSet(glyph) != 0))
    return 1;
  return utf8Size(glyph.ch);
}

std::size_t FrameWriter::leastCost(const Glyph& glyph) const {
  return glyph.lineDrawing || inSet(glyph) != 0 ? 1 : utf8Size(glyph.ch);
}

std::size_t FrameWriter::mostGlyphCost(const Glyph& glyph) {
  return glyph.lineDrawing ? 1 : utf8Size(glyph.ch);
}

// The terminal's character for the glyph in its line-drawing set, or 0.
// UTF-8 glyphs go through the set only where it can be turned on and off.
char FrameWriter::inSet(const Glyph& glyph) const {
  if (glyph.lineDrawing) return lineDrawingSet_[glyph.ch & 0x7F];
  if (glyph.letter == 0 || caps_.lineDrawingOn.empty() || caps_.lineDrawingOff.empty()) return 0;
  return lineDrawingSet_[glyph.letter & 0x7F];
}

void FrameWriter::anyGlyph(const Glyph& glyph) {
  const bool lastCell = column_ == columns_ - 1 && row_ == rows_ - 1;
  // Where the last column wraps at once, the bottom-right cell would scroll
  // the whole screen: it is written with the wrap off, or not at all.
  const bool scrollsAtEnd = lastCell && caps_.autoWrap && !caps_.wrapPending;
  if (scrollsAtEnd && caps_.wrapOff.empty()) return;
  if (scrollsAtEnd) out_ += caps_.wrapOff;
  putGlyph(glyph);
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

void FrameWriter::putGlyph(const Glyph& glyph) {
  const char drawn = inSet(glyph);
  if (glyph.letter != 0 && drawn != 0) return putSetOrUtf8(glyph, drawn);
  lineDrawing(drawn != 0);
  if (drawn != 0)
    out_ += drawn;
  else if (glyph.lineDrawing)
    out_ += glyph.standIn;
  else
    appendUtf8(out_, glyph.ch);
}

// A glyph the line-drawing set draws as well as UTF-8 does: in the set
// while the set is on; else in UTF-8, until the run of such glyphs has
// grown so long that turning the set on and off again costs less, when the
// run is written again in the set. A run ends with anything else written.
void FrameWriter::putSetOrUtf8(const Glyph& glyph, char drawn) {
  if (lineDrawing_ == State::on) {
    out_ += drawn;
    return;
  }
  lineDrawing(false);
  if (run_.end != out_.size()) run_ = {out_.size(), out_.size(), {}};
  appendUtf8(out_, glyph.ch);
  run_.letters += drawn;
  run_.end = out_.size();
  const std::size_t inSetCost =
      caps_.lineDrawingOn.size() + run_.letters.size() + caps_.lineDrawingOff.size();
  if (run_.end - run_.start <= inSetCost) return;
  out_.resize(run_.start);
  out_ += caps_.lineDrawingOn;
  out_ += run_.letters;
  lineDrawing_ = State::on;
  run_ = {};
}

void FrameWriter::text(std::string_view ascii) {
  for (char ch : ascii) glyph(Glyph{static_cast<char32_t>(ch), false});
}

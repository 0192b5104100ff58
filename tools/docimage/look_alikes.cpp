/*
 * Finds printable text for a character by asking several sources in a fixed order and returning at
 * the first that knows it. An entry in the symbol table therefore counts only for a character that
 * the control glyphs, the Unicode folds and the block elements have all passed over. Each answer
 * also carries the kind of change it makes. A separate, much smaller lookup serves output that has
 * room for a single byte.
 */
#include "docimage/look_alikes.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "common/cp437.h"
#include "docimage/block_elements.h"
#include "toolbox/unicode_folds.h"

namespace {

// The glyphs of bytes 0x00 to 0x1F and 0x7F, which ASCII.DOX and the
// printer would carry as control bytes (0x07 rings, 0x1B begins an escape
// sequence, 0x18 cancels the printer's line).
constexpr std::string_view controlGlyphs[32] = {
    " ", ":)", ":)", "<3",  "<>",  "*",   "*", "*",  // blank ☺ ☻ ♥ ♦ ♣ ♠ •
    "o", "o",  "o",  "(m)", "(f)", "#",   "#", "*",  // ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    ">", "<",  "|",  "!!",  "P",   "S",   "=", "|",  // ► ◄ ↕ ‼ ¶ § ▬ ↨
    "^", "v",  "->", "<-",  "L",   "<->", "^", "v",  // ↑ ↓ → ← ∟ ↔ ▲ ▼
};
constexpr std::string_view houseGlyph = "^";  // ⌂, byte 0x7F

struct LookAlike {
  char32_t code;
  std::string_view text;
};

// Sorted by code: punctuation, symbols and the letters that are no marked
// form of another (Unicode's data gives those their base letter).
constexpr LookAlike symbols[] = {
    {U'\u00A4', "?"},  {U'\u00A6', "|"},   {U'\u00A8', "\""},   {U'\u00A9', "(C)"},
    {U'\u00AD', ""},   {U'\u00AE', "(R)"}, {U'\u00AF', "-"},    {U'\u00B3', "3"},
    {U'\u00B4', "'"},  {U'\u00B8', ","},   {U'\u00B9', "1"},    {U'\u00BE', "3/4"},
    {U'\u00C6', "AE"}, {U'\u00D0', "D"},   {U'\u00D7', "x"},    {U'\u00DE', "Th"},
    {U'\u00E6', "ae"}, {U'\u00F0', "d"},   {U'\u00F7', "/"},    {U'\u00FE', "th"},
    {U'\u0132', "IJ"}, {U'\u0133', "ij"},  {U'\u0138', "k"},    {U'\u0149', "'n"},
    {U'\u014A', "N"},  {U'\u014B', "n"},   {U'\u0152', "OE"},   {U'\u0153', "oe"},
    {U'\u02C6', "^"},  {U'\u02DC', "~"},   {U'\u2000', " "},    {U'\u2001', " "},
    {U'\u2002', " "},  {U'\u2003', " "},   {U'\u2004', " "},    {U'\u2005', " "},
    {U'\u2006', " "},  {U'\u2007', " "},   {U'\u2008', " "},    {U'\u2009', " "},
    {U'\u200A', " "},  {U'\u200B', ""},    {U'\u200C', ""},     {U'\u200D', ""},
    {U'\u2010', "-"},  {U'\u2011', "-"},   {U'\u2012', "-"},    {U'\u2013', "-"},
    {U'\u2014', "--"}, {U'\u2015', "--"},  {U'\u2016', "||"},   {U'\u2018', "'"},
    {U'\u2019', "'"},  {U'\u201A', "'"},   {U'\u201B', "'"},    {U'\u201C', "\""},
    {U'\u201D', "\""}, {U'\u201E', "\""},  {U'\u201F', "\""},   {U'\u2020', "+"},
    {U'\u2021', "+"},  {U'\u2023', "*"},   {U'\u2026', "..."},  {U'\u202F', " "},
    {U'\u2030', "%o"}, {U'\u2032', "'"},   {U'\u2033', "\""},   {U'\u2039', "<"},
    {U'\u203A', ">"},  {U'\u2043', "-"},   {U'\u2044', "/"},    {U'\u205F', " "},
    {U'\u2060', ""},   {U'\u20AC', "EUR"}, {U'\u2122', "(TM)"}, {U'\u2212', "-"},
    {U'\u2215', "/"},  {U'\u2217', "*"},   {U'\u2571', "/"},    {U'\u2572', "\\"},
    {U'\u2573', "X"},  {U'\u25AA', "*"},   {U'\u25AB', "*"},    {U'\u25CF', "*"},
    {U'\u25E6', "*"},  {U'\uFEFF', ""},
};
// Compares codes alone, so a search key can leave its text empty.
constexpr bool byCode(const LookAlike& a, const LookAlike& b) { return a.code < b.code; }
// The binary search in standInFor relies on this order; an entry added out of place stops the
// compilation instead of being missed at run time.
static_assert(std::is_sorted(std::begin(symbols), std::end(symbols), byCode));

FitChange changeOf(FoldKind kind) {
  switch (kind) {
    case FoldKind::boxLine: return FitChange::boxLine;
    case FoldKind::widthForm: return FitChange::widthForm;
    // Leaves the switch for the return below, which also catches a kind that has no case here.
    case FoldKind::baseLetter: break;
  }
  return FitChange::baseLetter;
}

}  // namespace

StandIn standInFor(char32_t c) {
  // The caller must have ruled out printable characters: any byte from 0x20 up is taken for 0x7F
  // and becomes the house glyph. As an example, ♥ is byte 0x03, which picks "<3".
  if (const int byte = unicodeToCp437(c); byte >= 0)
    return {std::string(byte < 0x20 ? controlGlyphs[byte] : houseGlyph), FitChange::controlGlyph};
  if (const std::optional<UnicodeFold> fold = unicodeFold(c))
    return {std::string(1, static_cast<char>(fold->byte)), changeOf(fold->kind)};
  if (const std::optional<std::uint8_t> block = nearestBlock(c))
    return {std::string(1, static_cast<char>(*block)), FitChange::blockElement};
  // Gives the first entry whose code is not below c, which may be a later character's or the end
  // of the table, so both are checked before it is used.
  const auto symbol =
      std::lower_bound(std::begin(symbols), std::end(symbols), LookAlike{c, {}}, byCode);
  // A match may have empty text, as U+200B does: the character is dropped but still reported as a
  // change.
  if (symbol != std::end(symbols) && symbol->code == c)
    return {std::string(symbol->text), FitChange::lookAlike};
  return {"?", FitChange::noLookAlike};
}

std::optional<std::uint8_t> oneCellLookAlike(char32_t c) {
  switch (c) {
    case U'\u00A9': return 'C';  // ©
    case U'\u00AE': return 'R';  // ®
    case U'\u2122': return 'T';  // ™
    default: return std::nullopt;
  }
}

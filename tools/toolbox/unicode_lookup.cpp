/*
 * Binary searches over the sorted tables: each finds the first entry not below the key, then
 * checks that it really matches, so an unsorted table would lose entries.
 */
#include <algorithm>
#include <tuple>

#include "toolbox/unicode_folds.h"

std::optional<UnicodeFold> unicodeFold(char32_t c) {
  const UnicodeFold* end = unicodeFolds + unicodeFoldCount;
  const UnicodeFold* found =
      std::lower_bound(unicodeFolds, end, c,
                       [](const UnicodeFold& fold, char32_t code) { return fold.code < code; });
  if (found == end || found->code != c) return std::nullopt;
  return *found;
}

std::optional<std::uint8_t> composed(char32_t base, char32_t mark) {
  const Composition* end = compositions + compositionCount;
  // Taken by reference, since the tie refers to the pair's members and a copy would be gone before
  // the comparison.
  const auto key = [](const Composition& pair) { return std::tie(pair.base, pair.mark); };
  const Composition* found =
      std::lower_bound(compositions, end, Composition{base, mark, 0},
                       [&](const Composition& a, const Composition& b) { return key(a) < key(b); });
  if (found == end || found->base != base || found->mark != mark) return std::nullopt;
  return found->byte;
}

bool isCombiningMark(char32_t c) {
  const CodeRange* end = combiningMarks + combiningMarkCount;
  // The first range ending at or after c: among 10-20 and 30-40, 25 finds 30-40 but fails the
  // check on first.
  const CodeRange* found =
      std::lower_bound(combiningMarks, end, c,
                       [](const CodeRange& range, char32_t code) { return range.last < code; });
  return found != end && found->first <= c;
}

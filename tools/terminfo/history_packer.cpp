/*
 * Splits each text into literals and copies, a copy pointing back into the joined bytes of this
 * text and those before it. Both members grow with each call, so the order of the calls decides
 * the output.
 */
#include "terminfo/history_packer.h"

#include <algorithm>

#include "common/history_packing.h"

using namespace history_packing;

namespace {

// Enough to find the long shared runs; the build stays quick.
constexpr std::size_t candidatesTried = 64;

}  // namespace

HistoryPacker::Copy HistoryPacker::bestCopy(std::size_t at, std::size_t end) const {
  Copy best;
  if (end - at < minimumCopy) return best;
  const auto found = starts_.find(history_.substr(at, minimumCopy));
  if (found == starts_.end()) return best;
  const std::vector<std::size_t>& starts = found->second;
  const std::size_t longest = std::min(longestCopy, end - at);
  for (std::size_t tried = 0; tried < candidatesTried && tried < starts.size(); ++tried) {
    // Latest first, so distances only grow and the first one too far ends the search. Among equal
    // lengths the nearest wins.
    const std::size_t from = starts[starts.size() - 1 - tried];
    if (at - from > farthestCopy) break;
    std::size_t length = 0;
    while (length < longest && history_[from + length] == history_[at + length]) ++length;
    if (length > best.length) best = {length, at - from};
  }
  return best;
}

void HistoryPacker::remember(std::size_t at) {
  // A sequence cut off by the current text's end is not indexed, even once another text follows.
  if (at + minimumCopy <= history_.size()) starts_[history_.substr(at, minimumCopy)].push_back(at);
}

std::string HistoryPacker::pack(const std::string& text) {
  const std::size_t begin = history_.size();
  history_ += text;
  const std::size_t end = history_.size();
  std::string packed, literal;
  const auto flush = [&] {
    // Without this, an empty literal's size less one would wrap round.
    if (literal.empty()) return;
    packed += static_cast<char>(literal.size() - 1);
    packed += literal;
    literal.clear();
  };
  for (std::size_t at = begin; at < end;) {
    const Copy copy = bestCopy(at, end);
    if (copy.length < minimumCopy) {
      literal += history_[at];
      remember(at++);
      if (literal.size() == longestLiteral) flush();
      continue;
    }
    flush();
    // The shortest copy is written as 0x80, one a byte longer as 0x81. The distance follows low
    // byte first: 300 becomes 0x2C 0x01 0x00.
    packed += static_cast<char>(0x80 + copy.length - minimumCopy);
    for (int byte = 0; byte < 3; ++byte) packed += static_cast<char>(copy.distance >> (8 * byte));
    for (std::size_t step = 0; step < copy.length; ++step) remember(at++);
  }
  flush();
  return packed;
}

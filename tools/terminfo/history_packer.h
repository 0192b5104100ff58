// Packs texts in turn, each against all that were packed before it (see
// common/history_packing.h): texts that share most of their bytes, as the
// descriptions of one terminal's variants do, take little more than their
// differences.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class HistoryPacker {
 public:
  std::string pack(const std::string& text);

 private:
  struct Copy {
    std::size_t length = 0, distance = 0;
  };
  Copy bestCopy(std::size_t at, std::size_t end) const;
  void remember(std::size_t at);

  std::string history_;
  // Where each four-byte sequence began, latest last.
  std::unordered_map<std::string, std::vector<std::size_t>> starts_;
};

// The fuzzer's input taken apart front to back: a few small numbers that
// choose the case, then the bytes the code under test reads. Running out of
// input yields zeros and empty text, so every input is a valid case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

class FuzzData {
 public:
  FuzzData(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  std::uint8_t byte() {
    if (rest_.empty()) return 0;
    const auto value = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return value;
  }
  std::uint16_t word() { return static_cast<std::uint16_t>(byte() | byte() << 8); }
  // Up to `most` bytes, fewer when the input ends first.
  std::string_view bytes(std::size_t most) {
    const std::string_view taken = rest_.substr(0, most);
    rest_.remove_prefix(taken.size());
    return taken;
  }
  // A string for code that reads up to a NUL: the bytes up to the next NUL
  // (or the end of the input), that NUL taken off the input.
  std::string text() {
    const std::size_t end = rest_.find('\0');
    const std::string taken(rest_.substr(0, end));
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return taken;
  }
  std::string_view rest() {
    const std::string_view taken = rest_;
    rest_ = {};
    return taken;
  }
  bool empty() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// A copy of `text` and its NUL in a heap block of exactly that size, so that
// the address sanitizer sees a read one byte past the end.
class ExactCopy {
 public:
  explicit ExactCopy(std::string_view text) : bytes_(new char[text.size() + 1]) {
    text.copy(bytes_, text.size());
    bytes_[text.size()] = '\0';
  }
  ~ExactCopy() { delete[] bytes_; }
  ExactCopy(const ExactCopy&) = delete;
  ExactCopy& operator=(const ExactCopy&) = delete;
  char* get() { return bytes_; }

 private:
  char* bytes_;
};

// Stops the run with the reason when a property of the code under test
// fails; libFuzzer keeps the input that did it.
[[noreturn]] inline void fuzzFailure(const char* what) {
  std::fprintf(stderr, "property failed: %s\n", what);
  std::abort();
}
#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : fuzzFailure(#condition " at " __FILE__))

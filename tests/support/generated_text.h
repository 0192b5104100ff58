// Documents of a given size made up on the spot: `count` lines "line N:"
// filled with words to `bytes` bytes of text in all, each line end
// counted, the lengths spread evenly (none over 80 for up to 32 bytes a
// line more than the words need).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

inline std::vector<std::string> generatedLines(std::size_t count, std::size_t bytes) {
  static const char* const words[] = {"weather", "station", "sensor",  "reading", "wind",
                                      "rain",    "gauge",   "battery", "mast",    "logger"};
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < count; ++i) {
    std::string line = "line " + std::to_string(i + 1) + ":";
    const std::size_t length = bytes * (i + 1) / count - bytes * i / count - 1;
    for (std::size_t w = i; line.size() < length; ++w) line += std::string(" ") + words[w % 10];
    line.resize(length, '.');
    if (line.ends_with(' ')) line.back() = '.';  // no trailing blank, as a tidy text has
    lines.push_back(line);
  }
  return lines;
}

// The lines, each followed by `end`.
inline std::string joinedLines(const std::vector<std::string>& lines, const std::string& end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

inline std::string generatedText(std::size_t count, std::size_t bytes) {
  return joinedLines(generatedLines(count, bytes), "\n");
}

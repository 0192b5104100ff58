// The MESSAGES table of the built-in manual, read as a user reads it: each
// message whole, its words "name" and "reason" standing for what the reader
// puts there.
#pragma once

#include <cstddef>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

// The table's messages in order, each joined from its lines in the table's
// first column; a message begins with "ERROR:" or "doxview:".
inline std::vector<std::string> manualMessages(const std::string& manualPath) {
  std::ifstream in(manualPath, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::string> messages;
  const std::size_t section = text.find("MESSAGES\n");
  if (section == std::string::npos) return messages;
  const std::size_t from = text.find("├", section), bottom = text.find("└", section);
  if (from == std::string::npos || bottom == std::string::npos) return messages;
  const std::size_t to = text.rfind('\n', bottom);  // the end of the table's last row
  const std::string bar = "│";
  for (std::size_t line = text.find('\n', from) + 1; line < to; line = text.find('\n', line) + 1) {
    const std::size_t open = text.find(bar, line), close = text.find(bar, open + bar.size());
    std::string cell = text.substr(open + bar.size(), close - open - bar.size());
    cell.erase(0, cell.find_first_not_of(' '));
    cell.erase(cell.find_last_not_of(' ') + 1);
    if (cell.starts_with("ERROR:") || cell.starts_with("doxview:"))
      messages.push_back(cell);
    else if (!cell.empty() && !messages.empty())
      messages.back() += " " + cell;
  }
  return messages;
}

// Whether `written` is `message` with its placeholders filled.
inline bool fillsMessage(const std::string& message, const std::string& written) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  static const std::regex placeholder(R"(\b(name|reason)\b)");
  const std::string escaped = std::regex_replace(message, special, R"(\$&)");
  return std::regex_match(written, std::regex(std::regex_replace(escaped, placeholder, ".+")));
}

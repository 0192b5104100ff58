/*
 * Replaces the text between a page's title tags and copies everything around it unchanged. The
 * tags are matched in lower case and without attributes, and a page where they are not found gives
 * nothing.
 */
#include "toolbox/page_title.h"

namespace {

constexpr std::string_view openTag = "<title>", closeTag = "</title>";

struct Span {
  std::size_t begin, end;  // of the element's text
};

std::optional<Span> titleText(std::string_view page) {
  const std::size_t open = page.find(openTag);
  // With no script in the page the second find gives npos, the largest value, so the title is
  // still accepted.
  if (open == std::string_view::npos || open > page.find("<script")) return std::nullopt;
  const std::size_t begin = open + openTag.size();
  const std::size_t end = page.find(closeTag, begin);
  if (end == std::string_view::npos) return std::nullopt;
  return Span{begin, end};
}

// A title is text, never markup: "<" in it would end the element early.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

}  // namespace

std::optional<std::string> withPageTitle(std::string_view page, std::string_view title) {
  const std::optional<Span> text = titleText(page);
  if (!text) return std::nullopt;
  std::string result(page.substr(0, text->begin));
  result += escaped(title);
  result += page.substr(text->end);
  return result;
}

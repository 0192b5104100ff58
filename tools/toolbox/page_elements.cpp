#include "toolbox/page_elements.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// The elements whose text holds no tags for the parser.
constexpr std::string_view rawTextNames[] = {"script", "style",   "title",    "textarea", "xmp",
                                             "iframe", "noembed", "noframes", "noscript"};

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool endsName(std::string_view page, std::size_t at) {
  return at >= page.size() || page[at] == '>' || page[at] == '/' ||
         std::isspace(static_cast<unsigned char>(page[at]));
}

// The name of the tag that starts at `at` ("<" is at at - 1), in lower case.
std::string tagName(std::string_view page, std::size_t at) {
  std::string name;
  for (; !endsName(page, at); ++at) name += lower(page[at]);
  return name;
}

// Past the ">" of the tag from `at`, quoted attribute values being taken
// whole, as a ">" in them ends nothing.
std::size_t pastTag(std::string_view page, std::size_t at) {
  char quote = 0;
  for (; at < page.size(); ++at) {
    const char c = page[at];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return at + 1;
    }
  }
  return page.size();
}

// Past the comment that opens at `at` with "<!--": "<!-->" and "<!--->"
// end at once, as the parser takes them; an unclosed one runs to the end.
std::size_t pastComment(std::string_view page, std::size_t at) {
  const std::size_t text = at + 4;
  if (page.substr(text, 1) == ">") return text + 1;
  if (page.substr(text, 2) == "->") return text + 2;
  const std::size_t close = page.find("-->", text);
  return close == std::string_view::npos ? page.size() : close + 3;
}

// Where the end tag of `name` starts from `at`, in any case, or the end.
std::size_t endTagAt(std::string_view page, std::size_t at, const std::string& name) {
  for (std::size_t found = page.find("</", at); found != std::string_view::npos;
       found = page.find("</", found + 1)) {
    const std::size_t after = found + 2 + name.size();
    if (after > page.size()) break;
    std::string candidate(page.substr(found + 2, name.size()));
    std::transform(candidate.begin(), candidate.end(), candidate.begin(), lower);
    if (candidate == name && endsName(page, after)) return found;
  }
  return page.size();
}

}  // namespace

std::vector<RawTextElement> rawTextElements(std::string_view page) {
  std::vector<RawTextElement> elements;
  std::size_t at = 0;
  while ((at = page.find('<', at)) != std::string_view::npos) {
    if (page.substr(at, 4) == "<!--") {
      at = pastComment(page, at);
      continue;
    }
    const bool startTag =
        at + 1 < page.size() && std::isalpha(static_cast<unsigned char>(page[at + 1]));
    if (!startTag) {
      // An end tag, a declaration or a stray "<", which is text.
      at = page.substr(at + 1, 1) == "/" || page.substr(at + 1, 1) == "!" ||
                   page.substr(at + 1, 1) == "?"
               ? pastTag(page, at + 1)
               : at + 1;
      continue;
    }
    const std::string name = tagName(page, at + 1);
    const std::size_t textBegin = pastTag(page, at + 1);
    if (std::find(std::begin(rawTextNames), std::end(rawTextNames), name) ==
        std::end(rawTextNames)) {
      at = textBegin;
      continue;
    }
    const std::size_t textEnd = endTagAt(page, textBegin, name);
    const std::size_t end = textEnd == page.size() ? textEnd : pastTag(page, textEnd + 2);
    elements.push_back({page.substr(at, textBegin - at), at, textBegin, textEnd, end});
    at = end;
  }
  return elements;
}

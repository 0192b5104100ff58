// The elements of a page whose text the browser takes as it stands (a
// script, a style sheet, a title, a text area and the like), found as the
// browser's parser finds them: a tag inside a comment, or inside such an
// element's text, is no element, only text. The packer finds the page's
// areas and its program among these, where the page's script reads them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

struct RawTextElement {
  std::string_view startTag;       // from "<" to ">", as written
  std::size_t begin;               // the start tag's "<"
  std::size_t textBegin, textEnd;  // the text between the tags
  std::size_t end;                 // past the end tag's ">", or the page's end
};

std::vector<RawTextElement> rawTextElements(std::string_view page);

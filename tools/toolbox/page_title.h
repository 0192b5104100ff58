// The title of the web reader's page: the text of its <title> element,
// which the browser shows on the tab and keeps with a bookmark. The page's
// frame has one, in its head before any script; the page builder and the
// packer write the document's title into it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// `page` with `title` (UTF-8) as its title, markup characters escaped;
// nothing when the page has no <title> element before its first script.
std::optional<std::string> withPageTitle(std::string_view page, std::string_view title);

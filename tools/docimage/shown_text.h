// The document as the reader shows it, read back from its image: for a
// publisher to read or compare before packing (--write-text), and for the
// title of the web reader's page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The image's lines in code page 437, in order: as built, from the header
// to the line table, each ended by its NUL. As far as a damaged image goes.
std::vector<std::string> imageLines(const std::vector<std::uint8_t>& image);

// The lines in UTF-8, each ended by LF: ASCII.DOX read as code page 437.
std::string shownText(const std::vector<std::string>& lines);

// The first line with more than blanks, each run of blanks made one and
// its ends trimmed, in UTF-8; empty when every line is blank.
std::string defaultTitle(const std::vector<std::string>& lines);

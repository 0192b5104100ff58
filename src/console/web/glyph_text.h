// The Unicode character the page shows for each code page 437 byte, as one
// UTF-8 text of 256 characters, in byte order: the page's own glyph table.
#pragma once

#include <cstdint>
#include <string>

// The byte's glyph (cp437Glyph, common/cp437_glyphs.h) in UTF-8.
void appendGlyph(std::string& text, std::uint8_t byte);
std::string glyphText();

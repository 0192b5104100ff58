// The bytes printing sends, as the text the page prints: each line a line
// of code page 437 glyphs, a form feed the end of a sheet.
#pragma once

#include <string>
#include <string_view>

// The carriage returns only bring the head back and are dropped; a line
// feed ends a line and a form feed a sheet ("\f" in the text). Every other
// byte, control bytes included, is its glyph, so nothing printed is lost.
std::string printText(std::string_view bytes);

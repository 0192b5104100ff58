// Code page 437 as the PC text screen shows it, one row per character byte:
// the glyph in Unicode (the form every device writes where it can, UTF-8 on
// a terminal), the letter of the terminal line-drawing set (the VT100
// alternate characters) that draws it where there is one, and the ASCII
// look-alike for a screen with neither. A glyph's two stand-ins live in one
// row so that they always show the same kind of thing: a corner is `l` in
// the line-drawing set and `+` in ASCII, a full block `0` and `#`.
//
// Every byte has a glyph, the low control bytes and 0x7F included, because
// the screen shows each cell's byte as a picture and never acts on it. Byte
// 0x00 shows as a blank and is given U+0020; byte 0xFF is the other blank,
// U+00A0.
#pragma once

#include <cstdint>

struct Cp437Glyph {
  char32_t unicode;
  char lineDrawing;  // the line-drawing letter, or 0 where none draws it
  char lookalike;    // printable ASCII
};

// clang-format off
inline constexpr Cp437Glyph cp437Glyphs[256] = {
    // 00 to 1F: the blank, then the pictures the screen shows for the control bytes.
    {U' ', 0, ' '},           // 00 blank
    {U'\u263A', 0, 'o'},      // 01 white smiling face
    {U'\u263B', 0, 'o'},      // 02 black smiling face
    {U'\u2665', 0, 'V'},      // 03 black heart suit
    {U'\u2666', '`', '*'},    // 04 black diamond suit
    {U'\u2663', 0, 'C'},      // 05 black club suit
    {U'\u2660', 0, 'S'},      // 06 black spade suit
    {U'\u2022', '~', '*'},    // 07 bullet
    {U'\u25D8', 0, 'o'},      // 08 inverse bullet
    {U'\u25CB', 0, 'O'},      // 09 white circle
    {U'\u25D9', 0, 'o'},      // 0A inverse white circle
    {U'\u2642', 0, '/'},      // 0B male sign
    {U'\u2640', 0, '+'},      // 0C female sign
    {U'\u266A', 0, 'd'},      // 0D eighth note
    {U'\u266B', 0, 'd'},      // 0E beamed eighth notes
    {U'\u263C', 0, '*'},      // 0F white sun with rays
    {U'\u25BA', '+', '>'},    // 10 black right-pointing pointer
    {U'\u25C4', ',', '<'},    // 11 black left-pointing pointer
    {U'\u2195', 0, '|'},      // 12 up down arrow
    {U'\u203C', 0, '!'},      // 13 double exclamation mark
    {U'\u00B6', 0, 'P'},      // 14 pilcrow sign
    {U'\u00A7', 0, 'S'},      // 15 section sign
    {U'\u25AC', 0, '_'},      // 16 black rectangle
    {U'\u21A8', 0, '|'},      // 17 up down arrow with base
    {U'\u2191', '-', '^'},    // 18 upwards arrow
    {U'\u2193', '.', 'v'},    // 19 downwards arrow
    {U'\u2192', '+', '>'},    // 1A rightwards arrow
    {U'\u2190', ',', '<'},    // 1B leftwards arrow
    {U'\u221F', 0, 'L'},      // 1C right angle
    {U'\u2194', 0, '-'},      // 1D left right arrow
    {U'\u25B2', '-', '^'},    // 1E black up-pointing triangle
    {U'\u25BC', '.', 'v'},    // 1F black down-pointing triangle
    // 20 to 7E: ASCII, each its own look-alike.
    {U' ', 0, ' '}, {U'!', 0, '!'}, {U'"', 0, '"'}, {U'#', 0, '#'},
    {U'$', 0, '$'}, {U'%', 0, '%'}, {U'&', 0, '&'}, {U'\'', 0, '\''},
    {U'(', 0, '('}, {U')', 0, ')'}, {U'*', 0, '*'}, {U'+', 0, '+'},
    {U',', 0, ','}, {U'-', 0, '-'}, {U'.', 0, '.'}, {U'/', 0, '/'},
    {U'0', 0, '0'}, {U'1', 0, '1'}, {U'2', 0, '2'}, {U'3', 0, '3'},
    {U'4', 0, '4'}, {U'5', 0, '5'}, {U'6', 0, '6'}, {U'7', 0, '7'},
    {U'8', 0, '8'}, {U'9', 0, '9'}, {U':', 0, ':'}, {U';', 0, ';'},
    {U'<', 0, '<'}, {U'=', 0, '='}, {U'>', 0, '>'}, {U'?', 0, '?'},
    {U'@', 0, '@'}, {U'A', 0, 'A'}, {U'B', 0, 'B'}, {U'C', 0, 'C'},
    {U'D', 0, 'D'}, {U'E', 0, 'E'}, {U'F', 0, 'F'}, {U'G', 0, 'G'},
    {U'H', 0, 'H'}, {U'I', 0, 'I'}, {U'J', 0, 'J'}, {U'K', 0, 'K'},
    {U'L', 0, 'L'}, {U'M', 0, 'M'}, {U'N', 0, 'N'}, {U'O', 0, 'O'},
    {U'P', 0, 'P'}, {U'Q', 0, 'Q'}, {U'R', 0, 'R'}, {U'S', 0, 'S'},
    {U'T', 0, 'T'}, {U'U', 0, 'U'}, {U'V', 0, 'V'}, {U'W', 0, 'W'},
    {U'X', 0, 'X'}, {U'Y', 0, 'Y'}, {U'Z', 0, 'Z'}, {U'[', 0, '['},
    {U'\\', 0, '\\'}, {U']', 0, ']'}, {U'^', 0, '^'}, {U'_', 0, '_'},
    {U'`', 0, '`'}, {U'a', 0, 'a'}, {U'b', 0, 'b'}, {U'c', 0, 'c'},
    {U'd', 0, 'd'}, {U'e', 0, 'e'}, {U'f', 0, 'f'}, {U'g', 0, 'g'},
    {U'h', 0, 'h'}, {U'i', 0, 'i'}, {U'j', 0, 'j'}, {U'k', 0, 'k'},
    {U'l', 0, 'l'}, {U'm', 0, 'm'}, {U'n', 0, 'n'}, {U'o', 0, 'o'},
    {U'p', 0, 'p'}, {U'q', 0, 'q'}, {U'r', 0, 'r'}, {U's', 0, 's'},
    {U't', 0, 't'}, {U'u', 0, 'u'}, {U'v', 0, 'v'}, {U'w', 0, 'w'},
    {U'x', 0, 'x'}, {U'y', 0, 'y'}, {U'z', 0, 'z'}, {U'{', 0, '{'},
    {U'|', 0, '|'}, {U'}', 0, '}'}, {U'~', 0, '~'},
    {U'\u2302', 0, '^'},      // 7F house
    // 80 to AF: accented letters, currency and punctuation.
    {U'\u00C7', 0, 'C'},      // 80 latin capital letter c with cedilla
    {U'\u00FC', 0, 'u'},      // 81 latin small letter u with diaeresis
    {U'\u00E9', 0, 'e'},      // 82 latin small letter e with acute
    {U'\u00E2', 0, 'a'},      // 83 latin small letter a with circumflex
    {U'\u00E4', 0, 'a'},      // 84 latin small letter a with diaeresis
    {U'\u00E0', 0, 'a'},      // 85 latin small letter a with grave
    {U'\u00E5', 0, 'a'},      // 86 latin small letter a with ring above
    {U'\u00E7', 0, 'c'},      // 87 latin small letter c with cedilla
    {U'\u00EA', 0, 'e'},      // 88 latin small letter e with circumflex
    {U'\u00EB', 0, 'e'},      // 89 latin small letter e with diaeresis
    {U'\u00E8', 0, 'e'},      // 8A latin small letter e with grave
    {U'\u00EF', 0, 'i'},      // 8B latin small letter i with diaeresis
    {U'\u00EE', 0, 'i'},      // 8C latin small letter i with circumflex
    {U'\u00EC', 0, 'i'},      // 8D latin small letter i with grave
    {U'\u00C4', 0, 'A'},      // 8E latin capital letter a with diaeresis
    {U'\u00C5', 0, 'A'},      // 8F latin capital letter a with ring above
    {U'\u00C9', 0, 'E'},      // 90 latin capital letter e with acute
    {U'\u00E6', 0, 'a'},      // 91 latin small letter ae
    {U'\u00C6', 0, 'A'},      // 92 latin capital letter ae
    {U'\u00F4', 0, 'o'},      // 93 latin small letter o with circumflex
    {U'\u00F6', 0, 'o'},      // 94 latin small letter o with diaeresis
    {U'\u00F2', 0, 'o'},      // 95 latin small letter o with grave
    {U'\u00FB', 0, 'u'},      // 96 latin small letter u with circumflex
    {U'\u00F9', 0, 'u'},      // 97 latin small letter u with grave
    {U'\u00FF', 0, 'y'},      // 98 latin small letter y with diaeresis
    {U'\u00D6', 0, 'O'},      // 99 latin capital letter o with diaeresis
    {U'\u00DC', 0, 'U'},      // 9A latin capital letter u with diaeresis
    {U'\u00A2', 0, 'c'},      // 9B cent sign
    {U'\u00A3', '}', 'L'},    // 9C pound sign
    {U'\u00A5', 0, 'Y'},      // 9D yen sign
    {U'\u20A7', 0, 'P'},      // 9E peseta sign
    {U'\u0192', 0, 'f'},      // 9F latin small letter f with hook
    {U'\u00E1', 0, 'a'},      // A0 latin small letter a with acute
    {U'\u00ED', 0, 'i'},      // A1 latin small letter i with acute
    {U'\u00F3', 0, 'o'},      // A2 latin small letter o with acute
    {U'\u00FA', 0, 'u'},      // A3 latin small letter u with acute
    {U'\u00F1', 0, 'n'},      // A4 latin small letter n with tilde
    {U'\u00D1', 0, 'N'},      // A5 latin capital letter n with tilde
    {U'\u00AA', 0, 'a'},      // A6 feminine ordinal indicator
    {U'\u00BA', 0, 'o'},      // A7 masculine ordinal indicator
    {U'\u00BF', 0, '?'},      // A8 inverted question mark
    {U'\u2310', 0, '-'},      // A9 reversed not sign
    {U'\u00AC', 0, '-'},      // AA not sign
    {U'\u00BD', 0, '2'},      // AB vulgar fraction one half
    {U'\u00BC', 0, '4'},      // AC vulgar fraction one quarter
    {U'\u00A1', 0, '!'},      // AD inverted exclamation mark
    {U'\u00AB', 0, '<'},      // AE left-pointing double angle quotation mark
    {U'\u00BB', 0, '>'},      // AF right-pointing double angle quotation mark
    // B0 to DF: shades, box lines and blocks.
    {U'\u2591', 'h', ':'},    // B0 light shade
    {U'\u2592', 'a', '%'},    // B1 medium shade
    {U'\u2593', 'a', '#'},    // B2 dark shade
    {U'\u2502', 'x', '|'},    // B3 light vertical
    {U'\u2524', 'u', '+'},    // B4 light vertical and left
    {U'\u2561', 'u', '+'},    // B5 vertical single and left double
    {U'\u2562', 'u', '+'},    // B6 vertical double and left single
    {U'\u2556', 'k', '+'},    // B7 down double and left single
    {U'\u2555', 'k', '+'},    // B8 down single and left double
    {U'\u2563', 'u', '+'},    // B9 double vertical and left
    {U'\u2551', 'x', '|'},    // BA double vertical
    {U'\u2557', 'k', '+'},    // BB double down and left
    {U'\u255D', 'j', '+'},    // BC double up and left
    {U'\u255C', 'j', '+'},    // BD up double and left single
    {U'\u255B', 'j', '+'},    // BE up single and left double
    {U'\u2510', 'k', '+'},    // BF light down and left
    {U'\u2514', 'm', '+'},    // C0 light up and right
    {U'\u2534', 'v', '+'},    // C1 light up and horizontal
    {U'\u252C', 'w', '+'},    // C2 light down and horizontal
    {U'\u251C', 't', '+'},    // C3 light vertical and right
    {U'\u2500', 'q', '-'},    // C4 light horizontal
    {U'\u253C', 'n', '+'},    // C5 light vertical and horizontal
    {U'\u255E', 't', '+'},    // C6 vertical single and right double
    {U'\u255F', 't', '+'},    // C7 vertical double and right single
    {U'\u255A', 'm', '+'},    // C8 double up and right
    {U'\u2554', 'l', '+'},    // C9 double down and right
    {U'\u2569', 'v', '+'},    // CA double up and horizontal
    {U'\u2566', 'w', '+'},    // CB double down and horizontal
    {U'\u2560', 't', '+'},    // CC double vertical and right
    {U'\u2550', 'q', '='},    // CD double horizontal
    {U'\u256C', 'n', '+'},    // CE double vertical and horizontal
    {U'\u2567', 'v', '+'},    // CF up single and horizontal double
    {U'\u2568', 'v', '+'},    // D0 up double and horizontal single
    {U'\u2564', 'w', '+'},    // D1 down single and horizontal double
    {U'\u2565', 'w', '+'},    // D2 down double and horizontal single
    {U'\u2559', 'm', '+'},    // D3 up double and right single
    {U'\u2558', 'm', '+'},    // D4 up single and right double
    {U'\u2552', 'l', '+'},    // D5 down single and right double
    {U'\u2553', 'l', '+'},    // D6 down double and right single
    {U'\u256B', 'n', '+'},    // D7 vertical double and horizontal single
    {U'\u256A', 'n', '+'},    // D8 vertical single and horizontal double
    {U'\u2518', 'j', '+'},    // D9 light up and left
    {U'\u250C', 'l', '+'},    // DA light down and right
    {U'\u2588', '0', '#'},    // DB full block
    {U'\u2584', '0', '#'},    // DC lower half block
    {U'\u258C', '0', '#'},    // DD left half block
    {U'\u2590', '0', '#'},    // DE right half block
    {U'\u2580', '0', '#'},    // DF upper half block
    // E0 to FF: Greek letters and mathematics.
    {U'\u03B1', 0, 'a'},      // E0 greek small letter alpha
    {U'\u00DF', 0, 'B'},      // E1 latin small letter sharp s
    {U'\u0393', 0, 'G'},      // E2 greek capital letter gamma
    {U'\u03C0', '{', 'p'},    // E3 greek small letter pi
    {U'\u03A3', 0, 'S'},      // E4 greek capital letter sigma
    {U'\u03C3', 0, 's'},      // E5 greek small letter sigma
    {U'\u00B5', 0, 'm'},      // E6 micro sign
    {U'\u03C4', 0, 't'},      // E7 greek small letter tau
    {U'\u03A6', 0, 'F'},      // E8 greek capital letter phi
    {U'\u0398', 0, 'T'},      // E9 greek capital letter theta
    {U'\u03A9', 0, 'O'},      // EA greek capital letter omega
    {U'\u03B4', 0, 'd'},      // EB greek small letter delta
    {U'\u221E', 0, '8'},      // EC infinity
    {U'\u03C6', 0, 'f'},      // ED greek small letter phi
    {U'\u03B5', 0, 'e'},      // EE greek small letter epsilon
    {U'\u2229', 0, 'n'},      // EF intersection
    {U'\u2261', 0, '='},      // F0 identical to
    {U'\u00B1', 'g', '+'},    // F1 plus-minus sign
    {U'\u2265', 'z', '>'},    // F2 greater-than or equal to
    {U'\u2264', 'y', '<'},    // F3 less-than or equal to
    {U'\u2320', 0, '('},      // F4 top half integral
    {U'\u2321', 0, ')'},      // F5 bottom half integral
    {U'\u00F7', 0, '/'},      // F6 division sign
    {U'\u2248', 0, '~'},      // F7 almost equal to
    {U'\u00B0', 'f', 'o'},    // F8 degree sign
    {U'\u2219', '~', '.'},    // F9 bullet operator
    {U'\u00B7', '~', '.'},    // FA middle dot
    {U'\u221A', 0, 'V'},      // FB square root
    {U'\u207F', 0, 'n'},      // FC superscript latin small letter n
    {U'\u00B2', 0, '2'},      // FD superscript two
    {U'\u25A0', '0', '#'},    // FE black square
    {U'\u00A0', 0, ' '},      // FF no-break space
};
// clang-format on

// The byte shown as Unicode: 0x00 and 0xFF blank like a space, as on the
// PC, never a control character.
constexpr char32_t cp437Glyph(std::uint8_t byte) {
  return byte == 0x00 || byte == 0xFF ? U' ' : cp437Glyphs[byte].unicode;
}

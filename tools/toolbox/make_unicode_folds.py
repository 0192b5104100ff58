#!/usr/bin/env python3
"""Writes unicode_folds.cpp: what --fit makes of the characters that code
page 437 has no form for but that Unicode's own data ties to one that it
has: letters with marks (and styled letters) to their base letter, the
fullwidth and halfwidth forms to their plain character, heavy, rounded,
dashed and half box lines to the nearest light or double line, and the
pairs of a letter and a combining mark that compose into a letter of code
page 437.

    tools/toolbox/make_unicode_folds.py [UnicodeData.txt] > tools/toolbox/unicode_folds.cpp

UnicodeData.txt comes from Debian's unicode-data package
(/usr/share/unicode/UnicodeData.txt); the glyphs of code page 437 from
src/common/cp437_glyphs.h, so the two tables cannot disagree.
"""
import pathlib
import re
import sys

here = pathlib.Path(__file__).resolve().parent
source = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode/UnicodeData.txt")


def cp437_glyphs():
    text = (here.parent.parent / "src/common/cp437_glyphs.h").read_text(encoding="utf-8")
    body = text[text.index("cp437Glyphs[256]"):]
    literals = re.findall(r"U'(\\u[0-9A-Fa-f]{4}|\\\\|\\'|[^'])'", body)[:256]
    assert len(literals) == 256
    glyphs = [int(l[2:], 16) if l.startswith("\\u") else ord(l[-1]) for l in literals]
    # The printable bytes: the control bytes' pictures and the house at 7F
    # are what --fit writes look-alikes for, never what a fold makes.
    return {code: byte for byte, code in enumerate(glyphs) if byte >= 0x20 and byte != 0x7F}


cp437 = cp437_glyphs()
records = {}
for line in source.read_text(encoding="utf-8").splitlines():
    fields = line.split(";")
    records[int(fields[0], 16)] = (fields[1], fields[2], fields[5])


def decomposition(code):
    """(tag, codes) of a character's decomposition; tag None when canonical."""
    if code not in records or not records[code][2]:
        return None, []
    parts = records[code][2].split()
    tag = parts.pop(0) if parts[0].startswith("<") else None
    return tag, [int(p, 16) for p in parts]


def is_mark(code):
    return code in records and records[code][1].startswith("M")


def base_letter(code):
    """The nearest character of code page 437 a letter is written with."""
    name, category, _ = records[code]
    if not category.startswith("L"):
        return None
    seen = code
    while True:
        tag, codes = decomposition(seen)
        if not codes or (tag and len(codes) != 1) or not all(map(is_mark, codes[1:])):
            break
        seen = codes[0]
        if seen in cp437:
            return cp437[seen]
    # Letters with a stroke, a hook or a bar have no decomposition; their
    # names say which letter they are made from.
    named = re.match(r"LATIN (CAPITAL|SMALL) LETTER (?:DOTLESS ([A-Z])$|([A-Z]) WITH )", name)
    if named:
        letter = named.group(2) or named.group(3)
        return ord(letter if named.group(1) == "CAPITAL" else letter.lower())
    return None


def width_form(code):
    tag, codes = decomposition(code)
    if tag in ("<wide>", "<narrow>") and len(codes) == 1 and codes[0] in cp437:
        return cp437[codes[0]]
    return None


# Box lines: each of the four arms none, light (1) or double (2).
arms = ("UP", "DOWN", "LEFT", "RIGHT")
pairs = {"VERTICAL": ("UP", "DOWN"), "HORIZONTAL": ("LEFT", "RIGHT")}
weights = {"LIGHT": 1, "HEAVY": 1, "SINGLE": 1, "DOUBLE": 2}


def box_arms(name):
    """The arms a box drawing name draws, heavy taken as light; None for a
    diagonal."""
    words = name.removeprefix("BOX DRAWINGS ").split()
    if "DIAGONAL" in words:
        return None
    drawn, unweighted, pending = {}, [], None
    for i, word in enumerate(words):
        following = words[i + 1] if i + 1 < len(words) else ""
        if word in weights and following != "DASH":
            if unweighted:  # "DOWN LIGHT AND RIGHT HEAVY": the weight follows its arms
                drawn.update((arm, weights[word]) for arm in unweighted)
                unweighted = []
            else:  # "LIGHT DOWN AND RIGHT": it goes before them
                pending = weights[word]
        elif word in arms or word in pairs:
            for arm in pairs.get(word, (word,)):
                if pending:
                    drawn[arm] = pending
                else:
                    unweighted.append(arm)
    drawn.update((arm, pending or 1) for arm in unweighted)
    if len(drawn) == 1:  # a half line stands as the whole one
        (arm, weight), = drawn.items()
        drawn[{"UP": "DOWN", "DOWN": "UP", "LEFT": "RIGHT", "RIGHT": "LEFT"}[arm]] = weight
    return tuple(drawn.get(arm, 0) for arm in arms)


boxes = {code: (name, box_arms(name)) for code, (name, _, _) in records.items()
         if name.startswith("BOX DRAWINGS ")}
cp437_boxes = {shape: cp437[code] for code, (_, shape) in boxes.items() if code in cp437}


def box_form(code):
    if code not in boxes or boxes[code][1] is None:
        return None
    return cp437_boxes.get(boxes[code][1])


folds = []
for code in sorted(records):
    if code in cp437 or code < 0x80:
        continue
    for kind, rule in (("L", box_form), ("W", width_form), ("B", base_letter)):
        byte = rule(code)
        if byte is not None:
            folds.append((code, byte, kind))
            break

compositions = []
for code, byte in sorted(cp437.items()):
    tag, codes = decomposition(code)
    if tag is None and len(codes) == 2 and is_mark(codes[1]):
        compositions.append((codes[0], codes[1], byte))
compositions.sort()

marks, start, last = [], None, None
for code in sorted(c for c in records if is_mark(c)):
    if start is not None and code == last + 1:
        last = code
        continue
    if start is not None:
        marks.append((start, last))
    start = last = code
marks.append((start, last))


def rows(items, per_line):
    lines = []
    for i in range(0, len(items), per_line):
        lines.append("    " + " ".join(items[i:i + per_line]))
    return "\n".join(lines)


print(f"""// Made by make_unicode_folds.py from {source.name} and common/cp437_glyphs.h;
// run it again rather than editing this file.
#include <iterator>

#include "toolbox/unicode_folds.h"

namespace {{
constexpr FoldKind B = FoldKind::baseLetter, W = FoldKind::widthForm, L = FoldKind::boxLine;
}}  // namespace

const UnicodeFold unicodeFolds[] = {{
{rows([f"{{0x{c:X}, 0x{b:02X}, {k[0].upper()}}}," for c, b, k in folds], 4)}
}};
const std::size_t unicodeFoldCount = std::size(unicodeFolds);

const Composition compositions[] = {{
{rows([f"{{0x{a:X}, 0x{m:X}, 0x{b:02X}}}," for a, m, b in compositions], 4)}
}};
const std::size_t compositionCount = std::size(compositions);

const CodeRange combiningMarks[] = {{
{rows([f"{{0x{a:X}, 0x{b:X}}}," for a, b in marks], 4)}
}};
const std::size_t combiningMarkCount = std::size(combiningMarks);""")

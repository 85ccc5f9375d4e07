#!/usr/bin/env python3
"""The characters the game's texts use, for the browser build's font subset.

  text_characters.py collect OUT.txt FOLDER...
      writes every character of the string literals in the C++ sources (*.cpp, *.h) under the
      folders, plus printable ASCII, to OUT.txt (UTF-8), for pyftsubset --text-file.
  text_characters.py check FONT.ttf FOLDER...
      fails (exit 1) when a string literal under the folders uses a character FONT's character
      map lacks, naming the character and where it is used first.

Only string literals count: comments are the developers' and are never shown. The browser has
no other font for Chinese, so a character missing from the subset would show as a box.
"""
import os
import re
import sys

PRINTABLE_ASCII = "".join(chr(c) for c in range(0x20, 0x7F))

# A string literal (any encoding prefix, raw or not), a character literal, or a comment.
TOKEN = re.compile(
    r'''(?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^()\\\s]{0,16})\((?P<rawbody>.*?)\)(?P=delim)")'''
    r'''|(?P<str>(?:u8|u|U|L)?"(?P<body>(?:[^"\\\n]|\\.)*)")'''
    r"""|(?P<chr>'(?:[^'\\\n]|\\.)*')"""
    r'''|(?P<line>//[^\n]*)'''
    r'''|(?P<block>/\*.*?\*/)''',
    re.S)
ESCAPE = re.compile(r'\\(u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|.)', re.S)


def literals(text):
    """Yields (offset, characters) for each string literal, escapes decoded."""
    for m in TOKEN.finditer(text):
        if m.group("raw"):
            yield m.start(), m.group("rawbody")
        elif m.group("str"):
            def unescape(e):
                code = e.group(1)
                if code[0] in "uU" and len(code) > 1:
                    return chr(int(code[1:], 16))
                return {"n": "\n", "t": "\t"}.get(code, code)
            yield m.start(), ESCAPE.sub(unescape, m.group("body"))


def sources(folders):
    for folder in folders:
        for root, dirs, files in os.walk(folder):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(root, name)


def uses(folders):
    """Maps each character used in a text to the first place it is used (file:line)."""
    found = {}
    for path in sources(folders):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for offset, body in literals(text):
            for ch in body:
                if ch not in found and ch.isprintable():
                    found[ch] = f"{path}:{text.count(chr(10), 0, offset) + 1}"
    return found


def collect(out, folders):
    characters = set(PRINTABLE_ASCII) | set(uses(folders))
    with open(out, "w", encoding="utf-8") as f:
        f.write("".join(sorted(characters)))
        f.write("\n")
    return 0


def check(font_path, folders):
    from fontTools.ttLib import TTFont
    cmap = TTFont(font_path, fontNumber=0).getBestCmap()
    used = uses(folders)
    missing = sorted(ch for ch in used if ord(ch) not in cmap)
    for ch in missing:
        print(f"{font_path}: no glyph for {ch!r} (U+{ord(ch):04X}), used at {used[ch]}")
    wide = sum(1 for ch in used if ord(ch) > 0x7F)
    print(f"{len(used)} characters in the texts ({wide} beyond ASCII), "
          f"{len(missing)} missing from {os.path.basename(font_path)}")
    return 1 if missing else 0


if __name__ == "__main__":
    if len(sys.argv) >= 4 and sys.argv[1] == "collect":
        sys.exit(collect(sys.argv[2], sys.argv[3:]))
    if len(sys.argv) >= 4 and sys.argv[1] == "check":
        sys.exit(check(sys.argv[2], sys.argv[3:]))
    sys.exit(__doc__)

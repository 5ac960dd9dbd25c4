#!/usr/bin/env python3
"""Writes the program's face with only the characters that the program can show.

usage: subset-font.py FONT OUTPUT TEXT_FILE...

Everything the program shows comes from its own texts (UTF-8 files: sources and help pages) or
from data.csv, which is in code page 932 and so holds nothing beyond that code page's
characters. The face keeps those, and drops the rest of its 12,000 glyphs.
"""
import pathlib
import subprocess
import sys
import tempfile


def code_page_932():
    characters = {chr(c) for c in range(0x20, 0x7F)}
    for lead in range(0x81, 0x100):
        single = bytes([lead])
        try:
            characters.add(single.decode("cp932"))
            continue
        except UnicodeDecodeError:
            pass
        for trail in range(0x40, 0xFD):
            try:
                characters.add(bytes([lead, trail]).decode("cp932"))
            except UnicodeDecodeError:
                pass
    return characters


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    font, output, texts = sys.argv[1], sys.argv[2], sys.argv[3:]
    characters = code_page_932()
    for text in texts:
        characters.update(pathlib.Path(text).read_text(encoding="utf-8", errors="ignore"))
    characters = {c for c in characters if c.isprintable() or c == "\u3000"}
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as listed:
        listed.write("".join(sorted(characters)))
        listed.flush()
        subprocess.run(["pyftsubset", font, f"--text-file={listed.name}", f"--output-file={output}",
                        "--layout-features=*", "--no-hinting"], check=True)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes to OUT every character that the given JSON asset files show in bold: the text inside
<b>...</b> of their strings (rich text; the other tags are not shown). The web build ships a bold
face with only these; the renderer draws any other bold character from the regular face.

    bold_characters.py OUT FILE...
"""
import json
import re
import sys

TAG = re.compile(r"(</?(?:b|i|color|size)(?:=[^>]*)?>)")


def bold_in(text, found):
    depth = 0
    for piece in TAG.split(text):
        if piece == "<b>":
            depth += 1
        elif piece == "</b>":
            depth = max(0, depth - 1)
        elif not TAG.fullmatch(piece) and depth > 0:
            found.update(piece)


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings(v)


def main(out, paths):
    found = set()
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for text in strings(json.load(f)):
                if "<b>" in text:
                    bold_in(text, found)
    found.discard("\n")
    with open(out, "w", encoding="utf-8") as f:
        f.write("".join(sorted(found)))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])

#!/usr/bin/env python3
"""Doxygen's input filter for the engine's and the toolkit's headers (docs/Doxyfile).

The headers are commented in plain `//` comments; this reads them as documentation, line for
line (warnings keep their line numbers):
- the comment under `#pragma once` documents the file;
- a comment block directly above a declaration documents it;
- a comment after a member or an enumerator on its line documents that.
Comments above a blank line, a preprocessor line or a closing brace stay plain. The comments are
plain text, not Doxygen's markup: outside `code spans` the characters Doxygen would take for a
command, a tag or a link (a header name such as <coroutine>, a colour tag, #RRGGBB) are escaped.
"""
import re
import sys

COMMENT = re.compile(r"^(\s*)// ?(.*)$")
TRAILING = re.compile(r"^(.*?[;,]|.*?\{\})(\s+)// (?!NOLINT)(.*)$")
SPECIAL = re.compile(r"([\\@&$#<>%])")


def as_text(comment):
    """The comment with Doxygen's special characters escaped outside `code spans`."""
    parts = comment.split("`")
    for i in range(0, len(parts), 2):  # the even parts lie outside code spans
        parts[i] = SPECIAL.sub(r"\\\1", parts[i])
    return "`".join(parts)


def is_declaration(line):
    stripped = line.strip()
    return bool(stripped) and not stripped.startswith(("#", "}", "//"))


def filter_lines(lines):
    out = list(lines)
    i = 0
    n = len(lines)
    while i < n:
        line = lines[i]
        if line.strip() == "#pragma once":
            j = i + 1
            while j < n and COMMENT.match(lines[j]):
                j += 1
            if j > i + 1:
                out[i] = "/// \\file\n"
                for k in range(i + 1, j):
                    indent, text = COMMENT.match(lines[k]).groups()
                    out[k] = f"{indent}/// {as_text(text)}\n"
            i = j
            continue
        if COMMENT.match(line):
            j = i
            while j < n and COMMENT.match(lines[j]):
                j += 1
            if j < n and is_declaration(lines[j]):
                for k in range(i, j):
                    indent, text = COMMENT.match(lines[k]).groups()
                    out[k] = f"{indent}/// {as_text(text)}\n"
            i = j
            continue
        trailing = TRAILING.match(line.rstrip("\n"))
        if trailing and '"' not in trailing.group(1):
            code, space, text = trailing.groups()
            out[i] = f"{code}{space}///< {as_text(text)}\n"
        i += 1
    return out


def main():
    with open(sys.argv[1], encoding="utf-8") as header:
        sys.stdout.write("".join(filter_lines(header.readlines())))


if __name__ == "__main__":
    main()

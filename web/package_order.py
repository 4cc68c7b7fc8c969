#!/usr/bin/env python3
"""Writes the Emscripten response file that packs a folder into the web build's data file one
file at a time, in the order that compresses best: files of a kind together (JSON files by their
"type", templates and scenes as one kind, other files by their extension), each kind from the
smallest file to the largest, so that similar text lies close together. (A whole folder goes in
the order the file system lists it, which also differs from one machine to the next.)

    package_order.py FOLDER MOUNT OUT     e.g. package_order.py build/web/web-assets /assets assets.rsp
"""
import json
import os
import shlex
import sys


def kind(path):
    if path.endswith(".json"):
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        if isinstance(doc, dict):
            return "json " + ("objects" if "objects" in doc else str(doc.get("type", "")))
        return "json"
    return os.path.splitext(path)[1]


def main(folder, mount, out):
    files = []
    for directory, _, names in os.walk(folder):
        for name in names:
            if name.startswith("."):  # left out, as the packager leaves them out of a folder
                continue
            full = os.path.join(directory, name)
            files.append((kind(full), os.path.getsize(full), os.path.relpath(full, folder).replace(os.sep, "/"), full))
    lines = [f"--preload-file {shlex.quote(full + '@' + mount + '/' + relative)}"
             for _, _, relative, full in sorted(files)]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(*sys.argv[1:4])

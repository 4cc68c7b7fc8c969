#!/usr/bin/env python3
"""Rewrites JSON asset files in place, as small as they go and meaning the same to the game:
no whitespace, and each fractional number with the fewest digits that still read back as the
same single-precision float (the engine reads every asset number into a float or an integer).
Integers stay integers and fractions stay fractions.

    minify_json.py FILE...
"""
import json
import struct
import sys


FLOAT32_MAX = 3.4028234663852886e38


def as_float32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def shortest(value):
    """The shortest text of `value` that reads back as the same float32 (and as a fraction)."""
    if not abs(value) <= FLOAT32_MAX:  # out of a float's range (or not a number): left as it is
        return repr(value)
    target = as_float32(value)
    for digits in range(1, 18):
        text = f"{value:.{digits}g}"
        if as_float32(float(text)) == target:
            break
    else:
        text = repr(value)
    if not any(c in text for c in ".e"):  # "3" would read back as an integer
        text += ".0"
    return text


class Encoder(json.JSONEncoder):
    def iterencode(self, o, _one_shot=False):
        return json.encoder._make_iterencode(
            {}, self.default, json.encoder.py_encode_basestring_ascii if self.ensure_ascii else json.encoder.py_encode_basestring,
            self.indent, shortest, self.key_separator, self.item_separator, self.sort_keys, self.skipkeys, _one_shot)(o, 0)


def reject_constant(name):
    raise ValueError(f"{name} is not JSON")


def minify(path):
    with open(path, encoding="utf-8") as f:
        try:
            doc = json.load(f, parse_constant=reject_constant)
        except ValueError as e:
            sys.exit(f"{path}: {e}")
    text = "".join(Encoder(separators=(",", ":"), ensure_ascii=False, allow_nan=False).iterencode(doc))
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    for name in sys.argv[1:]:
        minify(name)

#!/usr/bin/env python3
"""Writes every character that the game's content can put on screen (all strings of the
JSON files under CONTENT_DIR) to OUT_FILE, for cutting the web page's font down to them.

    scripts/font-glyphs.py CONTENT_DIR OUT_FILE
"""
import json
import os
import sys


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    chars = set()
    for root, _, names in os.walk(sys.argv[1]):
        for name in names:
            if not name.endswith(".json"):
                continue
            try:
                with open(os.path.join(root, name), encoding="utf-8") as f:
                    data = json.load(f)
            except (OSError, ValueError):
                continue  # a broken file is the content check's to report, not this one's
            for s in strings(data):
                chars.update(c for c in s if c.isprintable())
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("".join(sorted(chars)))


if __name__ == "__main__":
    main()

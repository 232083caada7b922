#!/usr/bin/env python3
"""Copies the content folder for the web page with its JSON files minified.

    minify-content.py SOURCE DEST

Every .json file is written without the whitespace between tokens (the same values, keys in
the same order); other files are copied as they are. Files that did not change keep their
time stamp, so the page relinks only when content changed. A file that is not valid JSON
stops the copy with its name: content errors are found before they reach a phone.
"""
import json
import os
import shutil
import sys


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: minify-content.py SOURCE DEST")
    source, dest = sys.argv[1], sys.argv[2]
    before = after = 0
    for folder, _, files in os.walk(source):
        out_folder = os.path.join(dest, os.path.relpath(folder, source))
        os.makedirs(out_folder, exist_ok=True)
        for name in files:
            src = os.path.join(folder, name)
            out = os.path.join(out_folder, name)
            if name.endswith(".json"):
                with open(src, "rb") as f:
                    raw = f.read()
                try:
                    value = json.loads(raw.decode("utf-8"))
                except (UnicodeDecodeError, json.JSONDecodeError) as e:
                    sys.exit(f"{src}: not valid JSON: {e}")
                small = json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
                before += len(raw)
                after += len(small)
                write_if_changed(out, small)
            elif not os.path.exists(out) or os.path.getmtime(out) < os.path.getmtime(src):
                shutil.copy2(src, out)
    # Files gone from the source go from the copy too.
    for folder, _, files in os.walk(dest):
        for name in files:
            if not os.path.exists(os.path.join(source, os.path.relpath(os.path.join(folder, name), dest))):
                os.remove(os.path.join(folder, name))
    print(f"content JSON: {before} bytes -> {after} bytes minified")


if __name__ == "__main__":
    main()

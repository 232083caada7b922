#!/usr/bin/env python3
"""Turns the web build into a release bundle that a static host or a game portal takes as
it is: hashed file names, a service worker and manifest for offline play and installing,
precompressed .br and .gz beside each file, a short hosting README, and one zip.

    scripts/package-web.py BUILD_DIR BUNDLE_DIR

BUILD_DIR holds emscripten's index.html, index.js, index.wasm and index.data. Prints each
file's size raw, gzipped and brotli-compressed.
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
WEB_SOURCE = os.path.join(HERE, "..", "apps", "tubula-web")
HASHED = ("index.js", "index.wasm", "index.data")
COMPRESSED_SUFFIXES = (".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".txt", ".md")

HOSTING = """# Hosting Tubula

Upload this folder as it is (or unpack tubula-web.zip) to any static host; the game is
`index.html`. Files named `tubula.<hash>.*` never change: a new build has new names.

- MIME types: `.wasm` must be served as `application/wasm`; `.webmanifest` as
  `application/manifest+json`; `.data` as `application/octet-stream`.
- Compression: every text and binary file has a `.br` and a `.gz` beside it. Serve the `.br`
  (with `Content-Encoding: br`) or the `.gz` (`Content-Encoding: gzip`) when the browser's
  `Accept-Encoding` allows it, with the original file's MIME type and `Vary: Accept-Encoding`.
- Caching: `tubula.<hash>.*` and `icons/*` may be cached for a year
  (`Cache-Control: public, max-age=31536000, immutable`); `index.html`, `sw.js` and
  `manifest.webmanifest` must be revalidated (`Cache-Control: no-cache`), so players get a
  new build as soon as it is out.
- HTTPS is needed for offline play and installing (the service worker); `localhost` works
  for testing.
- The game asks the browser for nothing but its own storage (progress) and, on phones that
  have it, vibration.
"""


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def brotli_path():
    return shutil.which("brotli")


def compress(path):
    with open(path, "rb") as f:
        data = f.read()
    # mtime 0: the same input gives the same bytes.
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(data, 9, mtime=0))
    tool = brotli_path()
    if tool:
        subprocess.run([tool, "-f", "-q", "11", "-o", path + ".br", path], check=True)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build, out = sys.argv[1], sys.argv[2]
    for name in ("index.html",) + HASHED:
        if not os.path.isfile(os.path.join(build, name)):
            sys.exit(f"package-web: {os.path.join(build, name)} is missing: build the web version first")
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(os.path.join(out, "icons"))

    renamed = {}
    sizes = {}  # the loading bar weighs the downloads by these (the served files are compressed)
    build_hash = hashlib.sha256()
    for name in HASHED:
        with open(os.path.join(build, name), "rb") as f:
            data = f.read()
        build_hash.update(data)
        sizes[name] = len(data)
        stem, ext = os.path.splitext(name)
        hashed = f"tubula.{digest(data)}{ext}"
        renamed[name] = hashed
        with open(os.path.join(out, hashed), "wb") as f:
            f.write(data)

    with open(os.path.join(build, "index.html"), encoding="utf-8") as f:
        page = f.read()
    if 'src="index.js"' not in page:
        sys.exit("package-web: index.html does not load index.js as expected")
    page = page.replace('src="index.js"', f'src="{renamed["index.js"]}"')
    # The page's early start of the content download (a preload link), under its new name.
    page = page.replace('href="index.data"', f'href="{renamed["index.data"]}"')
    files = {k: v for k, v in renamed.items() if k != "index.js"}
    # The page finds the renamed wasm and data through Module.locateFile, and registers the
    # service worker only in a bundle.
    marker = "</head>"
    head = (
        '<link rel="manifest" href="manifest.webmanifest">\n'
        '<link rel="icon" type="image/png" sizes="192x192" href="icons/icon-192.png">\n'
        '<link rel="apple-touch-icon" href="icons/apple-touch-icon.png">\n'
        f"<script>window.TUBULA_BUNDLE = {json.dumps(files)};\n"
        f"window.TUBULA_SIZES = {json.dumps({k: v for k, v in sizes.items() if k != 'index.js'})};\n"
        "if ('serviceWorker' in navigator) window.addEventListener('load', function () {\n"
        "  navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('Offline play unavailable:', e); });\n"
        "});</script>\n")
    page = page.replace('<link rel="icon" href="data:,">\n', "", 1)
    page = page.replace(marker, head + marker, 1)
    build_hash.update(page.encode("utf-8"))

    shutil.copy(os.path.join(WEB_SOURCE, "manifest.webmanifest"), out)
    icons = sorted(os.listdir(os.path.join(WEB_SOURCE, "icons")))
    for icon in icons:
        shutil.copy(os.path.join(WEB_SOURCE, "icons", icon), os.path.join(out, "icons", icon))
        with open(os.path.join(WEB_SOURCE, "icons", icon), "rb") as f:
            build_hash.update(f.read())
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)
    # The pages the game opens itself (privacy policy, terms of use) travel with it.
    documents = []
    if os.path.isdir(os.path.join(build, "docs")):
        shutil.copytree(os.path.join(build, "docs"), os.path.join(out, "docs"))
        for name in sorted(os.listdir(os.path.join(out, "docs"))):
            documents.append(f"./docs/{name}")
            with open(os.path.join(out, "docs", name), "rb") as f:
                build_hash.update(f.read())

    cached = ["./", "./index.html", "./manifest.webmanifest"] + [f"./{v}" for v in renamed.values()]
    cached += [f"./icons/{i}" for i in icons] + documents
    with open(os.path.join(WEB_SOURCE, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("'__TUBULA_BUILD__'", json.dumps(build_hash.hexdigest()[:16]))
    worker = worker.replace("__TUBULA_FILES__", json.dumps(cached))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)
    with open(os.path.join(out, "HOSTING.md"), "w", encoding="utf-8") as f:
        f.write(HOSTING)

    rows = []
    for root, _, names in os.walk(out):
        for name in sorted(names):
            path = os.path.join(root, name)
            if name.endswith(COMPRESSED_SUFFIXES):
                compress(path)
    for root, _, names in os.walk(out):
        for name in sorted(names):
            if name.endswith((".gz", ".br")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, out)
            gz = os.path.getsize(path + ".gz") if os.path.exists(path + ".gz") else None
            br = os.path.getsize(path + ".br") if os.path.exists(path + ".br") else None
            rows.append((rel, os.path.getsize(path), gz, br))

    archive = shutil.make_archive(os.path.join(os.path.dirname(os.path.abspath(out)), "tubula-web"), "zip", out)

    def kb(n):
        return "-" if n is None else f"{n / 1024:.1f} KB"

    print(f"{'file':32} {'raw':>11} {'gzip':>11} {'brotli':>11}")
    total = [0, 0, 0]
    for rel, raw, gz, br in sorted(rows):
        print(f"{rel:32} {kb(raw):>11} {kb(gz):>11} {kb(br):>11}")
        total[0] += raw
        total[1] += gz if gz is not None else raw
        total[2] += br if br is not None else (gz if gz is not None else raw)
    print(f"{'total (as served)':32} {kb(total[0]):>11} {kb(total[1]):>11} {kb(total[2]):>11}")
    if not brotli_path():
        print("(no brotli command: .br files not written; scripts/install-deps.sh installs it)")
    print(f"bundle: {out}\nzip:    {archive}")


if __name__ == "__main__":
    main()

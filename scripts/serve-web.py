#!/usr/bin/env python3
"""Serves the web build on 127.0.0.1, sending the precompressed FILE.br or FILE.gz that
scripts/precompress-web.js wrote beside a file when the browser accepts that encoding (the
file as it is otherwise), with the right types (application/wasm for the module).

    python3 scripts/serve-web.py DIR PORT
"""
import http.server
import os
import sys

ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class PrecompressedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
        ".html": "text/html; charset=utf-8",
    }

    def send_head(self):
        path = self.translate_path(self.path)  # confined to the served folder
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = self.headers.get("Accept-Encoding", "")
        accepted = {part.split(";")[0].strip() for part in accepted.split(",")}
        if os.path.isfile(path):
            for encoding, suffix in ENCODINGS:
                packed = path + suffix
                if encoding in accepted and os.path.isfile(packed):
                    return self.send_packed(packed, self.guess_type(path), encoding)
        return super().send_head()

    def send_packed(self, packed, content_type, encoding):
        f = open(packed, "rb")
        size = os.fstat(f.fileno()).st_size
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f

    def log_message(self, format, *args):
        pass  # quiet: the page's own console says what matters


def main():
    if len(sys.argv) != 3 or not sys.argv[2].isdigit():
        print("usage: serve-web.py DIR PORT", file=sys.stderr)
        return 2
    directory, port = sys.argv[1], int(sys.argv[2])
    handler = lambda *a, **k: PrecompressedHandler(*a, directory=directory, **k)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main())

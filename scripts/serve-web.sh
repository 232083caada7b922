#!/usr/bin/env bash
# Serves the web build on 127.0.0.1 and prints the address (Ctrl+C stops it). Files go out
# precompressed (FILE.br or FILE.gz, written by scripts/build-web.sh) to browsers that accept
# them; see scripts/serve-web.py.
#   scripts/serve-web.sh [PORT]        (default: the first free port from 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${TUBULA_WEB_BUILD:-build-web}/apps/tubula-web
if [ ! -f "$dir/index.html" ]; then
  echo "No web build in $dir: run scripts/build-web.sh first" >&2
  exit 1
fi
port=${1:-}
if [ -z "$port" ]; then
  port=$(python3 - <<'PY'
import socket
for p in range(8080, 8180):
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", p))
    except OSError:
        continue
    finally:
        s.close()
    print(p)
    break
PY
)
fi
echo "Tubula is served at http://127.0.0.1:$port/"
exec python3 scripts/serve-web.py "$dir" "$port"

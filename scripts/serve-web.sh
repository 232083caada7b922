#!/usr/bin/env bash
# Packages the web build as a release bundle and serves exactly that bundle on 127.0.0.1,
# compressed and with the right types, as a static host would (Ctrl+C stops it).
#   scripts/serve-web.sh [PORT]        (default: the first free port from 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TUBULA_WEB_BUILD:-build-web}
if [ ! -f "$build/apps/tubula-web/index.html" ]; then
  echo "No web build in $build/apps/tubula-web: run scripts/build-web.sh first" >&2
  exit 1
fi
bundle=${TUBULA_WEB_BUNDLE:-$build/bundle}
python3 scripts/package-web.py "$build/apps/tubula-web" "$bundle"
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
exec python3 scripts/serve-bundle.py "$bundle" "$port"

#!/usr/bin/env bash
# Builds the web version and writes its release bundle (see scripts/package-web.py):
#   scripts/package-web.sh            -> build-web/bundle/ and build-web/tubula-web.zip
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TUBULA_WEB_BUILD:-build-web}
./scripts/build-web.sh >/dev/null
exec python3 scripts/package-web.py "$build/apps/tubula-web" "${TUBULA_WEB_BUNDLE:-$build/bundle}"

#!/usr/bin/env bash
# Builds the browser version into build-web/ (index.html, .js, .wasm, .data) with emscripten.
set -euo pipefail
cd "$(dirname "$0")/.."
# The optimiser's JavaScript parser comes from Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
build=${TUBULA_WEB_BUILD:-build-web}
if [ ! -f "$build/CMakeCache.txt" ]; then
  # -O2: nearly as fast as -O3 here, and quicker to build on small CI machines.
  emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target tubula-web
echo "Web build ready: $build/apps/tubula-web/index.html"

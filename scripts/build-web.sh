#!/usr/bin/env bash
# Builds the browser version into build-web/ (index.html, .js, .wasm, .data) with emscripten.
set -euo pipefail
cd "$(dirname "$0")/.."
# The optimiser's JavaScript parser comes from Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
build=${TUBULA_WEB_BUILD:-build-web}
# -Oz with link-time optimisation: the download is what a phone waits for. Configured every
# time (a no-op when nothing changed) so an older build folder picks up these flags too.
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-Oz -DNDEBUG -flto" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-flto" -DTUBULA_WEB_EXCEPTIONS=-fwasm-exceptions >/dev/null
cmake --build "$build" -j"$(nproc)" --target tubula-web
echo "Web build ready: $build/apps/tubula-web/index.html"

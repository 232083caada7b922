#!/usr/bin/env bash
# Builds the browser version into build-web/ (index.html, .js, .wasm, .data) with emscripten.
#   TUBULA_WEB_NAMES=1 also links a copy with function names (build-web/names/index.wasm; same
#   code, plus a name section) for scripts/wasm-names.py.
set -euo pipefail
cd "$(dirname "$0")/.."
# The optimiser's JavaScript parser comes from Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
build=${TUBULA_WEB_BUILD:-build-web}
# -Oz with link-time optimisation: the download is what a phone waits for. Configured every
# time (a no-op when nothing changed) so an older build folder picks up these flags too.
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-Oz -DNDEBUG -flto" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-flto" -DTUBULA_WEB_EXCEPTIONS=-fwasm-exceptions >/dev/null
cmake --build "$build" -j"${TUBULA_JOBS:-$(nproc)}" --target tubula-web
if [ "${TUBULA_WEB_NAMES:-0}" = 1 ]; then
  # The page's own link command once more, with --profiling-funcs: names without other changes.
  page="$build/apps/tubula-web"
  mkdir -p "$build/names"
  names=$(cd "$build/names" && pwd)
  link=$(cat "$page/CMakeFiles/tubula-web.dir/link.txt")
  [[ "$link" == *"-o index.html"* ]] || { echo "build-web: unexpected link command in $page" >&2; exit 1; }
  (cd "$page" && eval "${link/-o index.html/-o $names/index.html --profiling-funcs}")
  echo "Named copy: $build/names/index.wasm (scripts/wasm-names.py $build/names/index.wasm)"
fi
echo "Web build ready: $build/apps/tubula-web/index.html"

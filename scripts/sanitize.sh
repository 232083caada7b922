#!/usr/bin/env bash
# Builds test binaries with AddressSanitizer and UndefinedBehaviorSanitizer and runs them;
# any finding fails the run.
#
#   scripts/sanitize.sh           the engine and game unit tests, once each, with clang if present
#   scripts/sanitize.sh --all     every test binary (the GL ones too) and every ctest test
#   TUBULA_SANITIZE_CXX=g++ scripts/sanitize.sh [--all]     with g++ instead of clang
#
# The build goes to build-san-<compiler>/. With clang it is the same build scripts/fuzz.sh
# uses (the libraries carry the fuzzer's coverage too), so ./test compiles the code once.
set -euo pipefail
cd "$(dirname "$0")/.."
all=0
[ "${1:-}" = "--all" ] && all=1

cxx="${TUBULA_SANITIZE_CXX:-}"
if [ -z "$cxx" ]; then
  if command -v clang++ >/dev/null 2>&1; then cxx=clang++; else cxx=g++; fi
fi
fuzz=OFF
# -O1 with line tables: what the sanitizers' reports need, quicker to compile than -O2 -g.
case "$cxx" in
  clang++*) cc="${cxx/clang++/clang}"; name=clang; fuzz=ON; flags="-O1 -gline-tables-only" ;;
  *) cc="${cxx/g++/gcc}"; name=gcc; flags="-O1 -g1" ;;
esac
dir="${TUBULA_SANITIZE_BUILD:-build-san-$name}"
jobs="${TUBULA_JOBS:-$(nproc)}"
gl=OFF
[ $all = 1 ] && gl=ON

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
build() {
  if ! "$@" >"$log" 2>&1; then
    tail -n 80 "$log" >&2
    echo "Failed: $*" >&2
    exit 1
  fi
}
start=$(date +%s)
build cmake -S . -B "$dir" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DTUBULA_TESTS=ON -DTUBULA_BENCH=OFF \
  -DTUBULA_GL=$gl -DTUBULA_SANITIZE=address,undefined -DTUBULA_FUZZ=$fuzz
if [ $all = 1 ]; then
  build cmake --build "$dir" -j"$jobs"
  echo "== sanitizer build ($name, every test binary): $(( $(date +%s) - start )) s"
  # The GL driver (Mesa) leaks a little and is unloaded before the leak check, so nothing can
  # tell its leaks from ours: what draws through GL runs with the leak check off, all the rest
  # with it on.
  gl=$("$dir/tests/engine/render/render_gl_tests" --gtest_list_tests | sed -n 's/^\([^ ].*\)\.$/\1/p' | paste -sd'|')
  gl="^(tubula\.|(${gl})\.)"
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY ctest --test-dir "$dir" --output-on-failure -j"$jobs" -E "^web\.|$gl" || status=1
  ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" env -u DISPLAY -u WAYLAND_DISPLAY \
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" -R "$gl" || status=1
  exit $status
else
  build cmake --build "$dir" -j"$jobs" --target engine_tests game_tests
  echo "== sanitizer build ($name, engine and game unit tests): $(( $(date +%s) - start )) s"
  start=$(date +%s)
  # Each binary runs once, whole, from the repository root as ctest runs them: much faster
  # than one process per test under the sanitizers. Their log lines go to a file; a failure
  # shows its end, a pass its summary (and the kill test's counts).
  for binary in "$dir/tests/engine_tests" "$dir/tests/game/game_tests"; do
    out="$dir/$(basename "$binary").log"
    if ! env -u DISPLAY -u WAYLAND_DISPLAY "$binary" --gtest_brief=1 >"$out" 2>&1; then
      tail -n 100 "$out" >&2
      echo "Failed: $(basename "$binary") under the sanitizers ($out)" >&2
      exit 1
    fi
    grep -E '^\[ kill test \]|^\[  PASSED  \]' "$out" | sed "s|^|$(basename "$binary"): |"
  done
  echo "== sanitizer run ($name): $(( $(date +%s) - start )) s"
fi

#!/usr/bin/env bash
# Builds the libFuzzer harnesses (tests/fuzz) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time; a crash, a sanitizer finding
# or an input that takes too long fails the run. Prints each harness's exec count.
#
#   scripts/fuzz.sh [SECONDS]      default 20 s per harness
#
# Without clang it says so and succeeds. Inputs that fail are kept under
# build-san-clang/findings/<harness>/; new interesting inputs under build-san-clang/corpus/<harness>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
# The clang sanitizer build of scripts/sanitize.sh, so the code is compiled once for both.
dir="${TUBULA_FUZZ_BUILD:-build-san-clang}"
jobs="${TUBULA_JOBS:-$(nproc)}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "== fuzzing skipped: clang++ is not installed (scripts/install-deps.sh installs it)"
  exit 0
fi

# The same options as scripts/sanitize.sh with clang, so neither reconfigures the other's build.
flags="-O1 -gline-tables-only"
cmake -S . -B "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DTUBULA_TESTS=ON -DTUBULA_BENCH=OFF \
  -DTUBULA_GL=OFF -DTUBULA_SANITIZE=address,undefined -DTUBULA_FUZZ=ON >/dev/null
start=$(date +%s)
if ! cmake --build "$dir" -j"$jobs" --target save_fuzz sound_fuzz level_fuzz replay_fuzz content_fuzz >"$dir/fuzz-build.log" 2>&1; then
  tail -n 80 "$dir/fuzz-build.log" >&2
  echo "== fuzz build failed" >&2
  exit 1
fi
echo "== fuzz build: $(( $(date +%s) - start )) s"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# harness  seed folders (read only; new inputs go to the harness's own corpus folder)
run() {
  local name=$1
  shift
  local corpus="$dir/corpus/$name" findings="$dir/findings/$name" log="$dir/$name.log"
  mkdir -p "$corpus" "$findings"
  # -timeout: one input taking seconds is a hang; -rss_limit_mb: one eating memory is a fault.
  if ! "$dir/tests/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$@" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "== fuzz $name: FAILED (input kept in $findings/)" >&2
    return 1
  fi
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "== fuzz $name: ${runs:-?} inputs in ${seconds} s, no crash"
}

status=0
run save_fuzz tests/fuzz/seeds/save || status=1
run sound_fuzz content/sounds || status=1
run level_fuzz content/levels/src || status=1
run replay_fuzz tests/fuzz/seeds/replay || status=1
run content_fuzz content/prefabs content/levels content/scenes content/skins content/materials content/Resources || status=1
exit $status

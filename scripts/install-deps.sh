#!/usr/bin/env bash
# Installs the Debian packages Tubula needs to build, play and test. Quiet and quick when
# everything is already there; safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core
  libglfw3-dev libgles-dev libegl-dev libgl1-mesa-dri libopenal-dev
  libbullet-dev
  xvfb xauth
  # The sanitizer and fuzz steps of ./test (docs/reliability.md): clang and its runtimes.
  clang libclang-rt-14-dev
)
# The web build and its browser test.
if [ "${TUBULA_NO_WEB:-0}" != "1" ]; then
  packages+=(emscripten chromium nodejs python3 brotli fonttools)
  # The same game tested in the other engines phones have: WebKit (every iPhone browser) and
  # Firefox (docs/browsers.md).
  packages+=(webkit2gtk-driver firefox-esr)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# npm may come from Debian or ship with another Node.js build; only ask for it when absent.
if [ "${TUBULA_NO_WEB:-0}" != "1" ] && ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The browser tests' node modules (playwright-core, puppeteer-core), pinned by the lock file.
if [ "${TUBULA_NO_WEB:-0}" != "1" ]; then
  web_tests="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  if [ -f "$web_tests/package.json" ] && { [ ! -d "$web_tests/node_modules/playwright-core" ] || [ ! -d "$web_tests/node_modules/puppeteer-core" ]; }; then
    echo "Installing the browser test's node modules"
    (cd "$web_tests" && npm ci --no-audit --no-fund --silent)
  fi
  # The web audit's node module (lighthouse, for scripts/lighthouse.sh), pinned by its lock file.
  audit="$(cd "$(dirname "$0")" && pwd)/lighthouse"
  if [ -f "$audit/package.json" ] && [ ! -d "$audit/node_modules/lighthouse" ]; then
    echo "Installing the web audit's node modules"
    (cd "$audit" && npm ci --no-audit --no-fund --silent)
  fi
fi

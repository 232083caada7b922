#!/usr/bin/env bash
# Brings the browser test's node modules and the web build up to date.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -d "$here/node_modules/playwright-core" ] || [ ! -d "$here/node_modules/puppeteer-core" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --silent)
fi
"$here/../../scripts/build-web.sh"

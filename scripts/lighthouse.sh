#!/usr/bin/env bash
# Audits the web release bundle with Lighthouse (scripts/lighthouse: the npm package, pinned
# by its lock file) in Debian's Chromium, with Lighthouse's default mobile set-up (a
# simulated slow 4G link and a CPU four times slower), the same way every time, and writes
# its table into docs/performance.md (between the lighthouse markers; a row per label, a
# new run of the same label replaces its row). A measurement, not a test: it fails only
# when the audit cannot run.
#
#   scripts/lighthouse.sh [LABEL]      (LABEL: what was audited, e.g. "after the start-up work")
#
# The bundle is build-web/bundle (scripts/package-web.sh makes it; TUBULA_WEB_BUNDLE=DIR
# audits another), served by scripts/serve-bundle.py on a free port of 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")/.."
label=${1:-the release bundle}
bundle=${TUBULA_WEB_BUNDLE:-build-web/bundle}
[ -f "$bundle/index.html" ] || { echo "lighthouse: no bundle in $bundle (run scripts/package-web.sh)" >&2; exit 1; }
tools=scripts/lighthouse
if [ ! -d "$tools/node_modules/lighthouse" ]; then
  (cd "$tools" && npm ci --no-audit --no-fund --silent)
fi
out=$(mktemp -d)
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
python3 scripts/serve-bundle.py "$bundle" "$port" >"$out/server.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$out"' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && break
  sleep 0.1
done
CHROME_PATH=${CHROMIUM:-/usr/bin/chromium} node "$tools/node_modules/lighthouse/cli/index.js" \
  "http://127.0.0.1:$port/index.html" --quiet --output=json --output-path="$out/report.json" \
  --chrome-flags="--headless=new --no-sandbox --use-angle=swiftshader --enable-unsafe-swiftshader"
node - "$out/report.json" "$label" docs/performance.md <<'JS'
const fs = require('fs');
const [report, label, doc] = process.argv.slice(2);
const r = JSON.parse(fs.readFileSync(report, 'utf8'));
const score = (c) => Math.round(r.categories[c].score * 100);
const ms = (a) => `${Math.round(r.audits[a].numericValue).toLocaleString('en-US')} ms`;
const s = (a) => `${(r.audits[a].numericValue / 1000).toFixed(1)} s`;
const row = `| ${label} | ${score('performance')} | ${score('accessibility')} | ${score('best-practices')} | ` +
            `${score('seo')} | ${ms('total-blocking-time')} | ${s('largest-contentful-paint')} | ` +
            `${s('interactive')} | ${s('mainthread-work-breakdown')} |`;
console.log(row);
const failing = Object.values(r.audits).filter((a) => a.score !== null && a.score < 0.9 &&
                                                  a.scoreDisplayMode !== 'informative' && a.scoreDisplayMode !== 'notApplicable');
for (const a of failing) console.log(`  below 90: ${a.id} (${a.displayValue || a.score})`);
const begin = '<!-- lighthouse table -->', end = '<!-- /lighthouse table -->';
const text = fs.readFileSync(doc, 'utf8');
const a = text.indexOf(begin), b = text.indexOf(end);
if (a < 0 || b < a) throw new Error(`${doc} has no ${begin} ... ${end} markers`);
const header = ['| audited | performance | accessibility | best practices | SEO | total blocking time | ' +
                'largest contentful paint | time to interactive | main-thread work |', '|---|---|---|---|---|---|---|---|---|'];
const rows = text.slice(a + begin.length, b).split('\n').filter((l) => l.startsWith('| ') && !l.startsWith('| audited') &&
                                                                 !l.startsWith(`| ${label} |`));
rows.push(row);
fs.writeFileSync(doc, text.slice(0, a + begin.length) + '\n' + [...header, ...rows].join('\n') + '\n' + text.slice(b));
console.log(`${doc}: Lighthouse row "${label}" written (Lighthouse ${r.lighthouseVersion}, ${r.configSettings.formFactor})`);
JS

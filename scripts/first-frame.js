// Measures the web release bundle's first frame the same way every time: ten cold loads (a
// fresh browser context each: no cache, no service worker) in headless Chromium as a phone
// (390x844 at 2x), for each of four set-ups: the CPU at full speed and slowed four times
// (CDP Emulation.setCPUThrottlingRate), each without and with a 4 Mbit/s link of 150 ms
// latency (CDP Network.emulateNetworkConditions). The page logs "First frame drawn after N
// ms" (from navigation start); the script takes the median of each set-up, and also the
// longest main-thread task before the first frame (PerformanceObserver "longtask").
//
//   node scripts/first-frame.js [--bundle DIR] [--runs N] [--label TEXT] [--write]
//
// --write puts the table into docs/performance.md between its first-frame markers (the
// table is replaced, the label says what was measured).
'use strict';
const fs = require('fs');
const path = require('path');
const root = path.resolve(__dirname, '..');
const { chromium } = require(path.join(root, 'tests', 'web', 'node_modules', 'playwright-core'));
const { option, serveBundle, chromiumPath, chromiumArgs } = require(path.join(root, 'tests', 'web', 'support.js'));

const args = process.argv.slice(2);
const bundle = path.resolve(option(args, '--bundle', path.join(root, 'build-web', 'bundle')));
const runs = Number(option(args, '--runs', '10'));
const label = option(args, '--label', 'the release bundle');
const setups = [
  { name: 'full speed, local', cpu: 1, link: null },
  { name: 'CPU 4x slower, local', cpu: 4, link: null },
  { name: 'full speed, 4 Mbit/s 150 ms', cpu: 1, link: { kbits: 4000, latency: 150 } },
  { name: 'CPU 4x slower, 4 Mbit/s 150 ms', cpu: 4, link: { kbits: 4000, latency: 150 } },
];

async function load(browser, url, setup) {
  const context = await browser.newContext({ hasTouch: true, isMobile: true, viewport: { width: 390, height: 844 },
                                             deviceScaleFactor: 2, serviceWorkers: 'block' });
  try {
    await context.addInitScript(() => {
      // The policies already accepted: the first-launch pop-up is not what is measured.
      window.localStorage.setItem('tubula.prefs', JSON.stringify({
        float: {}, int: { PrivacyPolicyAccepted: 1, TermOfServiceAccepted: 1 }, string: {} }));
      window.tubulaLongTasks = [];
      try {
        new PerformanceObserver((list) => {
          for (const e of list.getEntries()) window.tubulaLongTasks.push([e.startTime, e.duration]);
        }).observe({ type: 'longtask', buffered: true });
      } catch (e) { /* no long-task timing in this browser */ }
    });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: setup.cpu });
    if (setup.link) {
      await cdp.send('Network.enable');
      const bytes = (setup.link.kbits * 1000) / 8;
      await cdp.send('Network.emulateNetworkConditions',
                     { offline: false, latency: setup.link.latency, downloadThroughput: bytes, uploadThroughput: bytes });
    }
    const first = new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('no first frame within 60 s')), 60000);
      page.on('console', (msg) => {
        const m = msg.text().match(/First frame drawn after (\d+) ms/);
        if (m) { clearTimeout(timer); resolve(Number(m[1])); }
      });
    });
    await page.goto(`${url}index.html`);
    const ms = await first;
    const longest = await page.evaluate((until) => window.tubulaLongTasks
      .filter(([start]) => start < until).reduce((m, [, d]) => Math.max(m, d), 0), ms);
    return { ms, longest };
  } finally {
    await context.close();
  }
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

async function main() {
  if (!fs.existsSync(path.join(bundle, 'index.html'))) throw new Error(`no bundle in ${bundle} (scripts/package-web.sh)`);
  const { url, server } = await serveBundle(bundle);
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs });
  const rows = [];
  try {
    for (const setup of setups) {
      const times = [], longest = [];
      for (let i = 0; i < runs; i++) {
        const r = await load(browser, url, setup);
        times.push(r.ms);
        longest.push(r.longest);
      }
      const within = setup.link ? 2000 : 1000;
      rows.push(`| ${setup.name} | ${median(times)} ms | ${Math.min(...times)}-${Math.max(...times)} ms | ` +
                `${times.filter((t) => t <= within).length} of ${runs} within ${within / 1000} s | ` +
                `${Math.round(median(longest))} ms |`);
      console.log(`${setup.name}: ${times.join(' / ')} ms (median ${median(times)}); longest task ${longest.map(Math.round).join(' / ')} ms`);
    }
  } finally {
    await browser.close();
    server.kill();
  }
  const table = [`First frame of ${label}: ${runs} cold loads per row, \`node scripts/first-frame.js\`, ` +
                 `${new Date().toISOString().slice(0, 10)}.`, '',
                 '| set-up | median | range | within the goal | longest task before it (median) |',
                 '|---|---|---|---|---|', ...rows].join('\n');
  console.log(table);
  if (args.includes('--write')) {
    const doc = path.join(root, 'docs', 'performance.md');
    const text = fs.readFileSync(doc, 'utf8');
    const begin = '<!-- first-frame table -->', end = '<!-- /first-frame table -->';
    const a = text.indexOf(begin), b = text.indexOf(end);
    if (a < 0 || b < a) throw new Error(`docs/performance.md has no ${begin} ... ${end} markers`);
    fs.writeFileSync(doc, text.slice(0, a + begin.length) + '\n' + table + '\n' + text.slice(b));
    console.log('docs/performance.md: first-frame table written');
  }
}

main().catch((e) => { console.error(e.message); process.exit(1); });

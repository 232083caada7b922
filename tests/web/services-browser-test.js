// The services in the browser: opens the game (first scene, then the game scene) with
// ?ads= settings in headless Chromium as a phone, and checks what only the page can show:
// the device identifier kept in local storage, the analytics events in the page's list
// (window.tubulaAnalytics), the ?ads= latency taking effect, the consent pop-up drawn, and
// a tap on its accept button stored. Exits non-zero on any failure.
//
//   node tests/web/services-browser-test.js [--build DIR] [--out DIR]
'use strict';
const { chromium } = require('playwright-core');
const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const path = require('path');
const http = require('http');
const { decodePng, imageVariety } = require('./png.js');

const root = path.resolve(__dirname, '..', '..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const buildDir = path.resolve(option('--build', path.join(root, 'build-web', 'apps', 'tubula-web')));
const outDir = path.resolve(option('--out', path.join(root, 'build-web', 'browser-test')));
const viewport = { width: 390, height: 844 };
const scale = 2;

async function serve(dir) {
  const port = await new Promise((resolve, reject) => {
    const s = net.createServer().on('error', reject).listen(0, '127.0.0.1', () => {
      const { port: p } = s.address();
      s.close(() => resolve(p));
    });
  });
  const child = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir],
                      { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}/`;
  const until = Date.now() + 10000;
  for (;;) {
    const up = await new Promise((resolve) => http.get(base, (r) => { r.resume(); resolve(true); }).on('error', () => resolve(false)));
    if (up) break;
    if (Date.now() > until) { child.kill(); throw new Error(`the page server did not answer at ${base}`); }
    await new Promise((r) => setTimeout(r, 100));
  }
  return { base, close: () => child.kill() };
}

async function main() {
  if (!fs.existsSync(path.join(buildDir, 'index.html'))) throw new Error(`no web build in ${buildDir}`);
  if (!fs.existsSync(path.join(buildDir, 'docs', 'privacy-policy.html'))) throw new Error('the bundled pages are not beside the page');
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve(buildDir);
  let browser;
  try {
    browser = await chromium.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
    });
    const context = await browser.newContext({ hasTouch: true, isMobile: true, viewport, deviceScaleFactor: scale });
    const page = await context.newPage();
    const lines = [], problems = [];
    page.on('console', (m) => {
      lines.push(m.text());
      if (m.type() === 'error' || /^Error: /.test(m.text())) problems.push(m.text());
    });
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));

    const startedAt = Date.now();
    await page.goto(`${server.base}index.html?ads=${encodeURIComponent('latency=0.2,video=2')}`);
    await page.waitForFunction(() => (window.tubulaAnalytics || []).some((e) => e.event === 'session_start'),
                               null, { timeout: 60000 });
    const events = await page.evaluate(() => window.tubulaAnalytics);
    const start = events.find((e) => e.event === 'session_start');
    const stored = await page.evaluate(() => window.localStorage.getItem('tubula.deviceId'));
    if (!stored || start.properties.custom_id !== stored) throw new Error(`device id ${stored} vs ${start.properties.custom_id}`);
    if (start.properties.session_count !== 1) throw new Error(`session_count ${start.properties.session_count}`);
    if (!events.some((e) => e.event === 'session_first')) throw new Error('no session_first on the first visit');
    console.log(`events in the page's list: ${events.map((e) => e.event).join(', ')}`);

    if (!lines.some((l) => l.includes('[SimulatedAdNetwork] Launch settings: latency=0.2,video=2')))
      throw new Error('the page\'s ads parameter was not applied');
    const deadline = Date.now() + 15000;
    while (!lines.some((l) => l.includes('[MyAds] RewardedLoaded() - True'))) {
      if (Date.now() > deadline) throw new Error('no rewarded video loaded');
      await page.waitForTimeout(100);
    }
    console.log(`rewarded video ready ${(Date.now() - startedAt) / 1000} s after opening the page`);

    await page.waitForTimeout(1000);
    const png = await page.screenshot();
    fs.writeFileSync(path.join(outDir, 'web-consent.png'), png);
    const variety = imageVariety(decodePng(png));
    if (variety.colours < 32 || variety.foreground < 0.1) throw new Error('the page looks blank');

    // The accept button: 435 reference units below the centre of the 1080x1920 layout, which
    // the canvas scales by the mean of its width and height ratios.
    const box = await page.locator('#canvas').boundingBox();
    const unit = Math.sqrt((box.width / 1080) * (box.height / 1920));
    const x = box.x + box.width / 2, y = box.y + box.height / 2 + 435 * unit;
    await page.touchscreen.tap(x, y);
    await page.waitForTimeout(500);
    const accepted = await page.evaluate(() => Object.keys(window.localStorage).some(
      (k) => /"PrivacyPolicyAccepted":\s*1/.test(window.localStorage.getItem(k) || '')));
    if (!accepted) {
      const dump = await page.evaluate(() => JSON.stringify(window.localStorage));
      throw new Error(`accepting the pop-up was not stored (tapped ${x.toFixed(0)},${y.toFixed(0)}): ${dump}`);
    }
    fs.writeFileSync(path.join(outDir, 'web-accepted.png'), await page.screenshot());

    if (problems.length) throw new Error(`the page reported problems:\n  ${problems.join('\n  ')}`);
    console.log('services browser test passed');
  } finally {
    if (browser) await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(`services browser test failed: ${e.message}`);
  process.exit(1);
});

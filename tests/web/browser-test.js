// The browser test: serves the web build on 127.0.0.1, opens the game in headless Chromium
// as a phone with a touch screen (as a returning player who has accepted the terms), checks
// that frames are drawn (a screenshot that is not blank), then presses on the board with a
// finger and drags: the joystick steers the selected tube, and the board shows it moved.
// Exits non-zero on any failure.
//
//   node tests/web/browser-test.js [--build DIR] [--out DIR]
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
const viewport = { width: 390, height: 844 };  // a phone, portrait
const deviceScaleFactor = 2;

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

function waitForServer(url, timeoutMs) {
  const until = Date.now() + timeoutMs;
  return new Promise((resolve, reject) => {
    const attempt = () => {
      http.get(url, (res) => { res.resume(); resolve(); }).on('error', () => {
        if (Date.now() > until) reject(new Error(`the page server did not answer at ${url}`));
        else setTimeout(attempt, 100);
      });
    };
    attempt();
  });
}

// Resolves with the first console line matching re (checking lines already seen first).
function waitForLine(lines, listeners, re, timeoutMs, what) {
  const seen = lines.find((l) => re.test(l));
  if (seen) return Promise.resolve(seen.match(re));
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`timed out waiting for ${what}`)), timeoutMs);
    listeners.push((line) => {
      const m = line.match(re);
      if (m) { clearTimeout(timer); resolve(m); return true; }
      return false;
    });
  });
}

function checkDrawn(png, name) {
  const image = decodePng(png);
  const variety = imageVariety(image);
  fs.writeFileSync(path.join(outDir, name), png);
  console.log(`${name}: ${variety.colours} colours, ${(variety.foreground * 100).toFixed(1)}% off the background`);
  if (variety.colours < 32 || variety.foreground < 0.1) throw new Error(`${name} looks blank`);
  return image;
}

// The share of pixels inside box (page points) that differ clearly between two screenshots.
function changedShare(a, b, box) {
  const x0 = Math.round(box.x * deviceScaleFactor), y0 = Math.round(box.y * deviceScaleFactor);
  const x1 = Math.round((box.x + box.width) * deviceScaleFactor), y1 = Math.round((box.y + box.height) * deviceScaleFactor);
  let changed = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const i = (y * a.width + x) * 4;
      const d = Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) +
                Math.abs(a.pixels[i + 2] - b.pixels[i + 2]);
      if (d > 90) changed++;
    }
  }
  return changed / Math.max(1, (x1 - x0) * (y1 - y0));
}

async function main() {
  if (!fs.existsSync(path.join(buildDir, 'index.html'))) {
    throw new Error(`no web build in ${buildDir} (run scripts/build-web.sh)`);
  }
  fs.mkdirSync(outDir, { recursive: true });
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', buildDir],
                       { stdio: 'ignore' });
  let browser;
  try {
    const base = `http://127.0.0.1:${port}/`;
    await waitForServer(base, 10000);
    browser = await chromium.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
    });
    const context = await browser.newContext({ hasTouch: true, isMobile: true, viewport, deviceScaleFactor });
    const page = await context.newPage();
    const lines = [], listeners = [], problems = [];
    page.on('console', (msg) => {
      const text = msg.text();
      lines.push(text);
      if (msg.type() === 'error' || /^Error: /.test(text)) problems.push(text);
      for (let i = listeners.length - 1; i >= 0; i--) if (listeners[i](text)) listeners.splice(i, 1);
    });
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));

    // A returning player: the consent pop-up was answered on an earlier visit.
    await page.addInitScript(() => {
      if (!window.localStorage.getItem('tubula.prefs'))
        window.localStorage.setItem('tubula.prefs', JSON.stringify(
            { int: { PrivacyPolicyAccepted: 1, TermOfServiceAccepted: 1 }, float: {}, string: {} }));
    });
    await page.goto(`${base}index.html`);
    await waitForLine(lines, listeners, /Level 1 loaded/, 60000, 'the first level to load');
    // Let a few frames settle (the first ones upload meshes and textures).
    await page.waitForTimeout(1500);
    const before = checkDrawn(await page.screenshot(), 'web-game.png');

    // A finger on the board below the tube, dragged up: the joystick appears under it and
    // steers the level's selected tube up towards its exit while the finger is held.
    const box = await page.locator('#canvas').boundingBox();
    const cdp = await context.newCDPSession(page);
    const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
                                           { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
    const x = box.x + box.width / 2, y = box.y + box.height * 0.82;
    console.log(`dragging up from ${x.toFixed(0)},${y.toFixed(0)} (page points)`);
    await touch('touchStart', x, y);
    for (let i = 1; i <= 8; i++) {
      await page.waitForTimeout(30);
      await touch('touchMove', x, y - 8 * i);
    }
    await page.waitForTimeout(1200);
    const during = checkDrawn(await page.screenshot(), 'web-game-dragged.png');
    await touch('touchEnd', x, y - 64);
    // The band of the board between the tube's start and its exit, above the joystick.
    const band = { x: box.x + box.width * 0.35, y: box.y + box.height * 0.3, width: box.width * 0.3,
                   height: box.height * 0.3 };
    const share = changedShare(before, during, band);
    console.log(`board band changed: ${(share * 100).toFixed(1)}%`);
    if (share < 0.01) throw new Error('the tube did not move while the finger dragged');

    if (problems.length) throw new Error(`the page reported problems:\n  ${problems.join('\n  ')}`);
    console.log('browser test passed');
  } finally {
    if (browser) await browser.close();
    server.kill();
  }
}

main().catch((e) => {
  console.error(`browser test failed: ${e.message}`);
  process.exit(1);
});

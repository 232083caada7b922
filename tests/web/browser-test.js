// The browser test: serves the web release bundle on 127.0.0.1 as scripts/serve-web.sh does
// (scripts/serve-bundle.py: the precompressed files), opens the game in headless Chromium as a phone with a touch screen,
// checks the big files arrive compressed, measures when the first frame is drawn, checks
// that frames are drawn (a screenshot that is not blank) and that no sound has started yet,
// then drags the joystick with a finger and checks the tube moves on the board and the audio
// started with that touch. Exits non-zero on any failure.
//
//   node tests/web/browser-test.js [--build BUNDLE] [--out DIR] [--throttle KBITS] [--plain-server]
//
// --throttle limits the page's network to KBITS kilobits a second with 40 ms of latency (a
// phone's link), for measuring how soon the first frame comes; --plain-server serves the
// files uncompressed, as a plain static server would (a build folder works too).
'use strict';
const { chromium } = require('playwright-core');
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const http = require('http');
const { decodePng, imageVariety } = require('./png.js');
const { freePort, waitForServer } = require('./support.js');

const root = path.resolve(__dirname, '..', '..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const buildDir = path.resolve(option('--build', path.join(root, 'build-web', 'bundle')));
const outDir = path.resolve(option('--out', path.join(root, 'build-web', 'browser-test')));
const throttle = Number(option('--throttle', '0'));
const plainServer = args.includes('--plain-server');
const viewport = { width: 390, height: 844 };  // a phone, portrait
const deviceScaleFactor = 2;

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
  const server = plainServer
    ? spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', buildDir], { stdio: 'ignore' })
    : spawn('python3', [path.join(root, 'scripts', 'serve-bundle.py'), buildDir, String(port)], { stdio: 'ignore' });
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

    const encodings = {};
    page.on('response', async (response) => {
      // By kind: the bundle's names carry a content hash (tubula.<hash>.wasm).
      const kind = path.extname(new URL(response.url()).pathname);
      encodings[kind] = (await response.allHeaders())['content-encoding'] || 'none';
    });

    const cdp = await context.newCDPSession(page);
    if (throttle > 0) {
      await cdp.send('Network.enable');
      const bytesPerSecond = (throttle * 1000) / 8;
      await cdp.send('Network.emulateNetworkConditions',
                     { offline: false, latency: 40, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond });
      console.log(`network limited to ${throttle} kbit/s`);
    }
    // A player who has accepted the policies and terms already: the first-launch pop-up
    // would cover the board.
    await context.addInitScript(() => {
      if (!window.localStorage.getItem('tubula.prefs'))
        window.localStorage.setItem('tubula.prefs', JSON.stringify({
          float: {}, int: { PrivacyPolicyAccepted: 1, TermOfServiceAccepted: 1 }, string: {} }));
    });
    // Sound may start only with the player's first touch: every audio context made or resumed
    // is noted with whether a pointer had gone down by then.
    await context.addInitScript(() => {
      const watch = window.tubulaAudioWatch = [];
      let touched = false;
      for (const type of ['pointerdown', 'touchstart', 'mousedown'])
        window.addEventListener(type, () => { touched = true; }, { capture: true });
      const Original = window.AudioContext || window.webkitAudioContext;
      if (!Original) return;
      class Watched extends Original {
        constructor(...args) { super(...args); watch.push({ what: 'created', afterTouch: touched }); }
        resume() { watch.push({ what: 'resumed', afterTouch: touched }); return super.resume(); }
      }
      window.AudioContext = Watched;
      if (window.webkitAudioContext) window.webkitAudioContext = Watched;
    });
    await page.goto(`${base}index.html`);
    const first = await waitForLine(lines, listeners, /First frame drawn after (\d+) ms/, 60000, 'the first frame');
    console.log(`first frame drawn after ${first[1]} ms`);
    const steps = await waitForLine(lines, listeners, /^Start-up \(ms after navigation\): .*/, 10000, 'the start-up steps');
    console.log(steps[0]);
    await waitForLine(lines, listeners, /Level (\d+) loaded/, 60000, 'the first level');
    for (const kind of plainServer ? [] : ['.wasm', '.data', '.js']) {
      console.log(`the ${kind} file was sent with content-encoding ${encodings[kind]}`);
      if (encodings[kind] !== 'br' && encodings[kind] !== 'gzip') throw new Error(`the ${kind} file was not sent compressed`);
    }
    // The loading bar is gone once the game draws.
    await page.waitForTimeout(1500);
    if (await page.locator('#loading').isVisible()) throw new Error('the loading bar is still shown');
    const before = checkDrawn(await page.screenshot(), 'web-game.png');
    const audioBeforeTouch = await page.evaluate(() => window.tubulaAudioWatch);
    if (audioBeforeTouch.length) throw new Error(`audio started before any touch: ${JSON.stringify(audioBeforeTouch)}`);

    // A finger on the lower half of the screen pulls the joystick up: the tube heads for
    // its exit, and the middle of the board changes.
    const box = await page.locator('#canvas').boundingBox();
    const touch = (type, x, y) =>
      cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
    const px = box.x + box.width / 2, py = box.y + box.height * 0.75;
    await touch('touchStart', px, py);
    for (let k = 1; k <= 6; k++) await touch('touchMove', px, py - 10 * k);
    await page.waitForTimeout(1200);
    const held = checkDrawn(await page.screenshot(), 'web-game-steered.png');
    await touch('touchEnd', px, py - 60);
    const audio = await page.evaluate(() => window.tubulaAudioWatch);
    console.log(`audio after the first touch: ${audio.map((a) => a.what).join(', ') || 'nothing'}`);
    if (!audio.some((a) => a.what === 'created')) throw new Error('the first touch did not start the audio');
    if (audio.some((a) => !a.afterTouch)) throw new Error(`audio started before the first touch: ${JSON.stringify(audio)}`);
    const board = { x: box.x + box.width * 0.3, y: box.y + box.height * 0.3, width: box.width * 0.4, height: box.height * 0.3 };
    const share = changedShare(before, held, board);
    console.log(`board area changed while steering: ${(share * 100).toFixed(1)}%`);
    if (share < 0.01) throw new Error('the tube did not move when the joystick was dragged');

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

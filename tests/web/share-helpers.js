// What the shared-level and editor browser tests share, on top of support.js: points of the
// 1080x1920 reference layout on the page, the page's console lines awaited by pattern, the
// saved state in localStorage, and a finger (taps, a push straight up on the field).
'use strict';
const { chromium } = require('playwright-core');
const { spawn } = require('child_process');
const { freePort, waitForServer, chromiumPath, chromiumArgs } = require('./support.js');

// Serves `dir` on 127.0.0.1 and opens headless Chromium as a touch phone allowed to use the
// clipboard; resolves with { base, context, close }.
async function phone(dir, viewport) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir],
                       { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}/`;
  let browser;
  const close = async () => { if (browser) await browser.close(); server.kill(); };
  try {
    await waitForServer(base, 10000);
    browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs });
    const context = await browser.newContext({ hasTouch: true, isMobile: true, viewport, deviceScaleFactor: 2 });
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: base.replace(/\/$/, '') });
    return { base, context, close };
  } catch (e) {
    await close();
    throw e;
  }
}

// Page points of a point given in the 1080x1920 reference layout's units from the centre.
function fromCentre(box, dx, dy) {
  const unit = Math.min(box.width / 1080, box.height / 1920);
  return { x: box.x + box.width / 2 + dx * unit, y: box.y + box.height / 2 + dy * unit, unit };
}

function watch(page) {
  const lines = [], problems = [], waiting = [];
  page.on('console', (msg) => {
    const text = msg.text();
    lines.push(text);
    if (msg.type() === 'error' || /^Error: /.test(text)) problems.push(text);
    for (let i = waiting.length - 1; i >= 0; i--) if (waiting[i](text)) waiting.splice(i, 1);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  const waitFor = (re, ms, what) => {
    if (lines.some((l) => re.test(l))) return Promise.resolve();
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`timed out waiting for ${what}`)), ms);
      waiting.push((l) => (re.test(l) ? (clearTimeout(timer), resolve(), true) : false));
    });
  };
  return { lines, problems, waitFor };
}

// The saved state the game keeps in localStorage: its int, float and string values by key.
async function savedState(page) {
  const text = await page.evaluate(() => window.localStorage.getItem('tubula.prefs'));
  if (!text) throw new Error('no saved game state in localStorage');
  const store = JSON.parse(text);
  const values = {};
  for (const kind of ['int', 'float', 'string']) for (const [k, v] of Object.entries(store[kind] || {})) values[k] = v;
  return values;
}

// A finger pushed straight up from the lower field until `done` resolves.
async function pushUp(page, box, done) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
  });
  const start = fromCentre(box, 0, 380);
  await touch('touchStart', start.x, start.y);
  for (let i = 1; i <= 6; i++) {
    await page.waitForTimeout(50);
    await touch('touchMove', start.x, start.y - (150 * start.unit * i) / 6);
  }
  try { await done; } finally { await touch('touchEnd', 0, 0); }
}

async function tap(page, box, at) {
  const p = fromCentre(box, ...at);
  await page.touchscreen.tap(p.x, p.y);
}

module.exports = { phone, fromCentre, watch, savedState, pushUp, tap };

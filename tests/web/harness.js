// Playing the game in one Chromium page, on top of support.js (engines.js does the same in
// every engine): a plain page server, headless Chromium
// as a touch phone, the page's console lines awaited by pattern, and touches at page points
// (drags through the DevTools protocol, which playwright's touchscreen has no call for).
'use strict';
const { chromium } = require('playwright-core');
const { spawn } = require('child_process');
const { freePort, waitForServer, chromiumPath, chromiumArgs } = require('./support.js');
const { consoleLog } = require('./engines.js');

// Serves `dir` on 127.0.0.1; resolves with { base, stop }.
async function serve(dir) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir],
                       { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}/`;
  await waitForServer(base, 10000);
  return { base, stop: () => server.kill() };
}

async function launchPhone(viewport, deviceScaleFactor) {
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs });
  const context = await browser.newContext({ hasTouch: true, isMobile: true, viewport, deviceScaleFactor });
  const page = await context.newPage();
  return { browser, page };
}

// Collects the page's console lines; `waitFor(re, ms, what, since)` resolves with the first
// line matching re from `since` (an index into lines, default: all seen so far count).
function consoleWatch(page) {
  const log = consoleLog();
  page.on('console', (msg) => log.add(msg.text(), msg.type() === 'error' || /^Error: /.test(msg.text())));
  page.on('pageerror', (e) => log.add(`page error: ${e.message}`, true));
  return { lines: log.lines, problems: log.problems, waitFor: log.waitFor };
}

// One finger through the DevTools protocol: down, moves, up, in page points.
async function finger(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
  });
  return {
    down: (x, y) => send('touchStart', x, y),
    move: (x, y) => send('touchMove', x, y),
    up: () => send('touchEnd', 0, 0),
  };
}

// The canvases scale the 1080x1920 reference to fit the screen (Expand): page points of a
// point given in reference units from the screen's centre (y down), its top-right or its
// bottom middle (y up).
function layout(box) {
  const unit = Math.min(box.width / 1080, box.height / 1920);
  return {
    unit,
    fromCentre: (dx, dy) => ({ x: box.x + box.width / 2 + dx * unit, y: box.y + box.height / 2 + dy * unit }),
    fromTopRight: (dx, dy) => ({ x: box.x + box.width + dx * unit, y: box.y + dy * unit }),
    fromBottom: (dx, dy) => ({ x: box.x + box.width / 2 + dx * unit, y: box.y + box.height - dy * unit }),
  };
}

module.exports = { serve, launchPhone, consoleWatch, finger, layout };

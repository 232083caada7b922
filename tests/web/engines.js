// The three browser engines behind one small page interface, and the test server they load
// the game from. A test written against it runs in Chromium, WebKitGTK and Firefox alike:
//
//   const { startServer, launch } = require('./engines.js');
//   const server = await startServer(bundleDir, { catcher: engine === 'webkit' });
//   const page = await launch('firefox', { viewport: { width: 390, height: 844 }, server });
//   await page.goto(server.url);
//   await page.console.waitFor(/Level 1 loaded/, 60000, 'level 1');
//   const png = await page.screenshot();          // a PNG buffer
//   const n = await page.evaluate(() => Module.tubulaFrames);
//   await page.finger.down(x, y); await page.finger.move(x, y - 50); await page.finger.up();
//   server.setOffline(true); await page.reload();  // the host is gone; the service worker serves
//   await page.close(); server.stop();
//
// page.touch says whether page.finger sends real touch events (Chromium through DevTools,
// Firefox through WebDriver BiDi) or the mouse (WebKitGTK's WebDriver turns touch into mouse
// events). page.console has { lines, problems, waitFor(re, ms, what, since) }: problems are
// console errors and uncaught page errors. WebKit's classic WebDriver cannot read the
// console, so the server injects tests/web/console-catcher.js into the page it serves (the
// release bundle itself never has it) and the catcher posts each line back to the server.
// Chromium runs headless; Firefox runs headed (for WebGL) unless { headed: false }; WebKitGTK
// and headed Firefox run under an Xvfb of their own.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { freePort, chromiumPath, chromiumArgs } = require('./support.js');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
  '.png': 'image/png', '.md': 'text/markdown; charset=utf-8',
};
const CONSOLE_PATH = '/__test/console';

// Collects console lines; waitFor resolves with the match of the first line from `since`.
function consoleLog() {
  const lines = [], problems = [], listeners = [];
  const add = (text, isProblem) => {
    lines.push(text);
    if (isProblem) problems.push(text);
    for (let i = listeners.length - 1; i >= 0; i--) if (listeners[i](text)) listeners.splice(i, 1);
  };
  const waitFor = (re, timeoutMs, what, since = 0) => {
    const seen = lines.slice(since).find((l) => re.test(l));
    if (seen) return Promise.resolve(seen.match(re));
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`timed out waiting for ${what}`)), timeoutMs);
      listeners.push((line) => {
        const m = line.match(re);
        if (!m) return false;
        clearTimeout(timer);
        resolve(m);
        return true;
      });
    });
  };
  return { lines, problems, waitFor, add };
}

// Serves a release bundle (or a plain build) on 127.0.0.1 as a static host would: the
// precompressed .br/.gz when accepted, the right MIME types. setOffline(true) makes every
// request for the game fail as if the network were gone; the console catcher's posts still
// arrive. Resolves with { url, setOffline, onConsole, stop }.
async function startServer(dir, { catcher = false } = {}) {
  const catcherScript = catcher ? fs.readFileSync(path.join(__dirname, 'console-catcher.js'), 'utf8') : '';
  let offline = false, consoleSink = () => {};
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (req.method === 'POST' && url.pathname === CONSOLE_PATH) {
      let body = '';
      req.on('data', (c) => { body += c; });
      req.on('end', () => {
        try { for (const entry of JSON.parse(body)) consoleSink(entry); } catch (e) { /* a torn post */ }
        res.writeHead(204, { 'Access-Control-Allow-Origin': '*' }).end();
      });
      return;
    }
    if (offline) { req.socket.destroy(); return; }
    let file = path.join(dir, decodeURIComponent(url.pathname));
    if (!file.startsWith(path.resolve(dir))) { res.writeHead(403).end(); return; }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!fs.existsSync(file)) { res.writeHead(404).end('not found'); return; }
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                      'Vary': 'Accept-Encoding' };
    if (catcher && path.basename(file) === 'index.html') {
      const page = fs.readFileSync(file, 'utf8').replace('<head>', `<head>\n<script>${catcherScript}</script>`);
      res.writeHead(200, headers).end(page);
      return;
    }
    const accepted = req.headers['accept-encoding'] || '';
    for (const [enc, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (accepted.includes(enc) && fs.existsSync(file + suffix)) {
        headers['Content-Encoding'] = enc;
        file += suffix;
        break;
      }
    }
    headers['Content-Length'] = fs.statSync(file).size;
    res.writeHead(200, headers);
    fs.createReadStream(file).pipe(res);
  });
  const port = await freePort();
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${port}/`,
    setOffline: (v) => { offline = v; },
    onConsole: (sink) => { consoleSink = sink; },
    stop: () => new Promise((resolve) => { server.closeAllConnections(); server.close(() => resolve()); }),
  };
}

// An X server of its own for a headed browser: resolves with { display, stop }.
function startXvfb(width, height) {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp'],
                       { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    let out = '';
    const timer = setTimeout(() => reject(new Error('Xvfb did not start (scripts/install-deps.sh installs xvfb)')), 10000);
    xvfb.on('error', reject);
    xvfb.stdio[3].on('data', (d) => {
      out += d;
      if (!out.includes('\n')) return;
      clearTimeout(timer);
      resolve({ display: `:${out.trim()}`, stop: () => xvfb.kill() });
    });
  });
}

async function launchChromium({ viewport, scale = 2, chromiumFlags = chromiumArgs, initScripts = [] }) {
  const { chromium } = require('playwright-core');
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: chromiumFlags });
  const context = await browser.newContext({ hasTouch: true, isMobile: true, viewport, deviceScaleFactor: scale });
  for (const s of initScripts) await context.addInitScript(s);
  const page = await context.newPage();
  const log = consoleLog();
  page.on('console', (m) => log.add(m.text(), m.type() === 'error'));
  page.on('pageerror', (e) => log.add(`page error: ${e.message}`, true));
  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] });
  return {
    engine: 'chromium', touch: true, console: log, raw: page, cdp,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    screenshot: () => page.screenshot(),
    setViewport: (size) => page.setViewportSize(size),
    finger: { down: (x, y) => touch('touchStart', x, y), move: (x, y) => touch('touchMove', x, y), up: () => touch('touchEnd', 0, 0) },
    close: () => browser.close(),
  };
}

async function launchFirefox({ viewport, scale = 2, headed = true, initScripts = [] }) {
  const puppeteer = require('puppeteer-core');
  const x = headed ? await startXvfb(viewport.width + 200, viewport.height + 300) : null;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tubula-firefox-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr', headless: !headed,
      userDataDir: profile, env: { ...process.env, ...(x ? { DISPLAY: x.display } : {}), MOZ_CRASHREPORTER_DISABLE: '1' },
      extraPrefsFirefox: {
        'dom.w3c_touch_events.enabled': 1,           // a touch screen, as on a phone
        'browser.shell.checkDefaultBrowser': false, 'app.update.enabled': false, 'datareporting.policy.dataSubmissionEnabled': false,
      },
    });
  } catch (e) {
    if (x) x.stop();
    throw e;
  }
  const page = (await browser.pages())[0] || await browser.newPage();
  await page.setViewport({ ...viewport, deviceScaleFactor: scale });
  for (const s of initScripts) await page.evaluateOnNewDocument(s);
  const log = consoleLog();
  page.on('console', (m) => log.add(m.text(), m.type() === 'error'));
  page.on('pageerror', (e) => log.add(`page error: ${e.message}`, true));
  let handle = null;
  return {
    engine: 'firefox', touch: true, console: log, raw: page,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    screenshot: async () => Buffer.from(await page.screenshot()),
    setViewport: (size) => page.setViewport({ ...size, deviceScaleFactor: scale }),
    finger: {
      down: async (x0, y0) => { handle = await page.touchscreen.touchStart(x0, y0); },
      move: (x1, y1) => handle.move(x1, y1),
      up: async () => { await handle.end(); handle = null; },
    },
    close: async () => {
      await browser.close().catch(() => {});
      if (x) x.stop();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// WebKitGTK through WebKitWebDriver (classic WebDriver over HTTP) and MiniBrowser on an Xvfb
// of its own (it has no headless mode). The window is sized once, at the start, as near the
// viewport as MiniBrowser allows (its toolbar keeps it at least 447 wide); later resizes are
// ignored.
async function launchWebKit({ viewport, server }) {
  const x = await startXvfb(viewport.width + 200, viewport.height + 200);
  const port = await freePort();
  const driver = spawn(process.env.WEBKIT_DRIVER || 'WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'],
                       { env: { ...process.env, DISPLAY: x.display }, stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, route, body) => {
    const res = await fetch(base + route, { method, headers: { 'Content-Type': 'application/json' },
                                            body: body === undefined ? undefined : JSON.stringify(body) });
    const reply = await res.json();
    if (!res.ok) throw new Error(`WebDriver ${method} ${route}: ${reply.value && reply.value.message}`);
    return reply.value;
  };
  let session;
  const until = Date.now() + 15000;
  for (;;) {
    try {
      session = await call('POST', '/session', { capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': {
        binary: process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
        args: ['--automation'] } } } });
      break;
    } catch (e) {
      if (Date.now() > until) { driver.kill(); x.stop(); throw new Error(`WebKitWebDriver did not start a session: ${e.message}`); }
      await new Promise((r) => setTimeout(r, 200));
    }
  }
  const sid = `/session/${session.sessionId}`;
  await call('POST', `${sid}/window/rect`, { x: 0, y: 0, width: viewport.width, height: viewport.height + 38 });  // + the toolbar
  const log = consoleLog();
  server.onConsole((entry) => log.add(entry.text, entry.problem));
  const pointer = (actions) => call('POST', `${sid}/actions`, { actions: [{ type: 'pointer', id: 'finger',
    parameters: { pointerType: 'mouse' }, actions }] });
  const at = (x1, y1, duration = 0) => ({ type: 'pointerMove', origin: 'viewport', x: Math.round(x1), y: Math.round(y1), duration });
  return {
    engine: 'webkit', touch: false, console: log,
    goto: (url) => call('POST', `${sid}/url`, { url }),
    reload: () => call('POST', `${sid}/refresh`, {}),
    evaluate: (fn, arg) => call('POST', `${sid}/execute/async`, {
      script: `const done = arguments[arguments.length - 1];
               Promise.resolve((${fn})(arguments[0])).then(done, (e) => done({ __error: String(e) }));`,
      args: [arg === undefined ? null : arg] }).then((v) => {
      if (v && v.__error) throw new Error(v.__error);
      return v;
    }),
    screenshot: async () => Buffer.from(await call('GET', `${sid}/screenshot`), 'base64'),
    setViewport: () => { throw new Error('WebKitGTK ignores window resizes'); },
    finger: {
      down: (x1, y1) => pointer([at(x1, y1), { type: 'pointerDown', button: 0 }]),
      move: (x1, y1) => pointer([at(x1, y1, 16)]),
      up: () => pointer([{ type: 'pointerUp', button: 0 }]),
    },
    close: async () => {
      await call('DELETE', sid).catch(() => {});
      driver.kill();
      x.stop();
    },
  };
}

// Opens `engine` ('chromium', 'webkit' or 'firefox') as a phone of `viewport` CSS pixels.
function launch(engine, options) {
  if (engine === 'chromium') return launchChromium(options);
  if (engine === 'firefox') return launchFirefox(options);
  if (engine === 'webkit') return launchWebKit(options);
  throw new Error(`unknown engine ${engine}`);
}

module.exports = { startServer, startXvfb, launch, consoleLog };

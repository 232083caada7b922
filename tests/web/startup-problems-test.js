// Never a silent stall: each way the page can fail to start shows the player what happened
// and what to try, stops the loading bar and says the same in the console once. Headless
// Firefox has no WebGL at all here, the real case of a browser without WebGL2; the others are
// made in Chromium: a download refused (the data, the script), a download that stops, no WebAssembly, a WebAssembly
// without exceptions, storage that refuses (a notice; the game still plays), and the
// graphics taken away from a running game. Screenshots go to --out.
//
//   node tests/web/startup-problems-test.js [--bundle DIR] [--out DIR] [--only NAME]
'use strict';
const fs = require('fs');
const path = require('path');
const { root, option } = require('./support.js');
const { startServer, launch } = require('./engines.js');

const args = process.argv.slice(2);
const bundleDir = path.resolve(option(args, '--bundle', path.join(root, 'build-web', 'bundle')));
const outDir = path.resolve(option(args, '--out', path.join(root, 'build-web', 'startup-problems')));
const only = option(args, '--only', '');
const viewport = { width: 390, height: 844 };
const wait = (ms) => new Promise((r) => setTimeout(r, ms));

// What the page shows: the loading screen's state, its words, the bar's width, the notice.
const pageState = () => {
  const loading = document.getElementById('loading');
  const notice = document.getElementById('notice');
  return {
    problem: loading.className === 'problem' && getComputedStyle(loading).display !== 'none',
    status: document.getElementById('status').textContent,
    hint: document.getElementById('hint').textContent,
    bar: document.getElementById('fill').style.width,
    notice: notice.hidden ? '' : notice.textContent,
    frames: (typeof Module !== 'undefined' && Module.tubulaFrames) || 0,
  };
};

async function until(page, test, timeoutMs, what) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const state = await page.evaluate(pageState);
    if (test(state)) return state;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(state)}`);
    await wait(150);
  }
}

// The bundle's file names, for routes that stop one download.
const bundle = (() => {
  try {
    const page = fs.readFileSync(path.join(bundleDir, 'index.html'), 'utf8');
    return JSON.parse(page.match(/window\.TUBULA_BUNDLE = (\{[^}]*\})/)[1]);
  } catch (e) { return {}; }
})();

const CASES = [
  { name: 'no-webgl2', engine: 'firefox', headed: false, words: /has no WebGL 2/, hint: /hardware acceleration/ },
  { name: 'download-refused', words: /could not be downloaded/, hint: /connection/,
    route: async (page) => page.raw.route(`**/${bundle['index.data']}`, (r) => r.abort('failed')) },
  { name: 'script-refused', words: /could not be downloaded/, hint: /connection/,
    route: async (page) => page.raw.route(/\/tubula\.[0-9a-f]+\.js$/, (r) => r.fulfill({ status: 404, body: 'gone' })) },
  { name: 'download-stopped', words: /download stopped/, hint: /connection/,
    init: () => { window.TUBULA_STALL_MS = 1500; },
    route: async (page) => page.raw.route(`**/${bundle['index.wasm']}`, () => { /* never answered */ }) },
  { name: 'no-webassembly', words: /has no WebAssembly/, hint: /switched off/,
    init: () => { delete window.WebAssembly; } },
  { name: 'no-wasm-exceptions', words: /cannot handle exceptions/, hint: /Update the browser/,
    // An engine whose WebAssembly predates exceptions rejects the page's try-block probe.
    init: () => { const v = WebAssembly.validate; WebAssembly.validate = (b) => (b.byteLength < 64 ? false : v(b)); } },
  { name: 'storage-refused', storage: true, notice: /does not let the game save/,
    init: () => {
      Object.defineProperty(window, 'localStorage', { configurable: true,
        get: () => { throw new DOMException('The operation is insecure.', 'SecurityError'); } });
    } },
  // Not a problem: on a slow line the bar moves with the downloads, step by step.
  { name: 'loading-bar', loading: true },
  { name: 'graphics-lost', words: /graphics were reset/, hint: /Reload the page/, afterStart: true },
];

async function runCase(c, server) {
  const page = await launch(c.engine || 'chromium', { viewport, headed: c.headed, server, initScripts: c.init ? [c.init] : [] });
  try {
    if (c.route) await c.route(page);
    if (c.loading) {
      await page.cdp.send('Network.enable');
      await page.cdp.send('Network.emulateNetworkConditions',
                          { offline: false, latency: 40, downloadThroughput: 256 * 1024, uploadThroughput: 256 * 1024 });
    }
    await page.goto(server.url);
    let state;
    if (c.loading) {
      const widths = [];
      let shot = null;
      for (const end = Date.now() + 60000; Date.now() < end;) {
        const s1 = await page.evaluate(pageState);
        if (s1.frames > 0) break;
        const w = parseFloat(s1.bar) || 0;
        if (w !== widths[widths.length - 1]) widths.push(w);
        if (!shot && w > 30) shot = await page.screenshot();
        await wait(100);
      }
      const rising = widths.every((w, i) => i === 0 || w > widths[i - 1]);
      if (widths.length < 5 || !rising || widths[widths.length - 1] < 85) throw new Error(`the bar went ${JSON.stringify(widths)}`);
      if (shot) fs.writeFileSync(path.join(outDir, 'loading.png'), shot);
      console.log(`loading-bar: the bar went ${widths.map((w) => w.toFixed(0)).join(' ')} % before the first frame`);
      return;
    }
    if (c.storage) {
      // The notice, and the game plays all the same.
      state = await until(page, (s) => s.notice && s.frames > 10, 60000, 'the storage notice and a running game');
      if (!c.notice.test(state.notice)) throw new Error(`notice: "${state.notice}"`);
      const said = page.console.lines.filter((l) => l.includes(state.notice));
      if (said.length !== 1) throw new Error(`the console said the notice ${said.length} times`);
      // The store's and the device identifier's own accounts of it are expected; nothing else.
      const others = page.console.problems.filter((l) => !/PlayerPrefs: the stored preferences cannot be read|page's storage is not available/.test(l));
      if (others.length) throw new Error(`the console reported problems:\n  ${others.join('\n  ')}`);
    } else {
      if (c.afterStart) {
        await until(page, (s) => s.frames > 10, 60000, 'the game to run');
        await page.evaluate(() => document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context').loseContext());
      }
      state = await until(page, (s) => s.problem, 30000, 'the problem to be shown');
      if (!c.words.test(state.status) || !c.hint.test(state.hint)) throw new Error(`shown: "${state.status}" / "${state.hint}"`);
      await wait(1200);
      const later = await page.evaluate(pageState);
      if (later.bar !== state.bar || later.status !== state.status) throw new Error(`the bar or the words moved on: ${JSON.stringify([state, later])}`);
      const said = page.console.lines.filter((l) => l.includes(state.status));
      if (said.length !== 1) throw new Error(`the console said "${state.status}" ${said.length} times:\n  ${page.console.lines.join('\n  ')}`);
    }
    fs.writeFileSync(path.join(outDir, `problem-${c.name}.png`), await page.screenshot());
    console.log(`${c.name} (${c.engine || 'chromium'}): "${c.storage ? state.notice : state.status}"${state.hint ? ` / "${state.hint}"` : ''}` +
                `${state.problem ? `, bar stopped at ${state.bar || '0%'}` : ''}`);
  } finally {
    await page.close();
  }
}

async function main() {
  if (!bundle['index.data']) throw new Error(`no bundle in ${bundleDir}: run scripts/package-web.sh`);
  fs.mkdirSync(outDir, { recursive: true });
  const server = await startServer(bundleDir);
  const failures = [];
  try {
    for (const c of CASES.filter((x) => !only || x.name === only)) {
      await runCase(c, server).catch((e) => failures.push(`${c.name}: ${e.message}`));
    }
  } finally {
    await server.stop();
  }
  if (failures.length) throw new Error(failures.join('\n'));
  console.log('start-up problems test passed');
}

main().catch((e) => {
  console.error(`start-up problems test failed:\n${e.message}`);
  process.exit(1);
});

// Two tabs of the game on one save, and a save the browser will not copy aside.
//
// Tabs: the first plays; the second shows "The game is open in another tab." and does not
// start; its "Play here" makes the first save, stop and show the notice, and the second
// starts from that save; "Play here" in the first takes the game back the same way. The
// session counter each start raises shows that no tab undid the other: in storage it goes
// 1, 2, 3, 4 over the four starts (freeze and pagehide save it). The tab handed away draws no
// more frames. A playing tab that is frozen cannot answer: the lock is taken from it after
// 3 s, and when it wakes it stops without saving.
//
// Storage full: a corrupt save whose set-aside copy storage refuses is left exactly as it
// was, and the game plays from defaults without writing over it.
//
//   node tests/web/two-tabs-test.js [--build DIR] [--out DIR]   (--out: a picture of the notice)
'use strict';
const { chromium } = require('playwright-core');
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const { root, option, freePort, waitForServer, chromiumPath, chromiumArgs } = require('./support.js');

const args = process.argv.slice(2);
const buildDir = path.resolve(option(args, '--build', path.join(root, 'build-web', 'apps', 'tubula-web')));
const outDir = option(args, '--out', '');
const KEY = 'tubula.prefs';

function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

async function until(what, test, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(200);
  }
}

const frames = (page) => page.evaluate(() => (window.Module && Module.tubulaFrames) || 0);
const shown = (page) => page.evaluate(() => {
  const n = document.getElementById('tubula-elsewhere');
  return !!n && n.style.display !== 'none';
});
const sessions = (page) => page.evaluate((key) => {
  const v = JSON.parse(localStorage.getItem(key) || '{}');
  return (v.int || {}).Analytics_SessionCounter || 0;
}, KEY);

async function open(context, url, log) {
  const page = await context.newPage();
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  await page.goto(url);
  return page;
}

async function tabs(context, url) {
  const logA = [], logB = [];
  const a = await open(context, url, logA);
  await until('the first tab to play', async () => (await frames(a)) > 30, 90000);
  const first = await until('the first start to be saved', () => sessions(a));

  const b = await open(context, url, logB);
  await until('the second tab to say the game is open elsewhere', () => shown(b));
  await sleep(1000);
  if (outDir) {
    fs.mkdirSync(outDir, { recursive: true });
    await b.screenshot({ path: path.join(outDir, 'two-tabs-notice.png') });
  }
  if ((await frames(b)) !== 0) throw new Error('the second tab started a game beside the first');
  if ((await frames(a)) <= 30) throw new Error('the first tab stopped before being asked');

  await b.click('#tubula-play-here');
  await until('the second tab to play', async () => (await frames(b)) > 30, 90000);
  await until('the first tab to show the notice', () => shown(a));
  const stopped = await frames(a);
  await sleep(800);
  const after = (await frames(a)) - stopped;
  if (after !== 0) throw new Error(`the tab handed away drew ${after} more frames`);
  if (!logA.some((l) => l.includes('handed to another tab: saved and stopped here'))) throw new Error('no hand-over line');
  // A frozen page may be discarded without another event: it saves as a hidden one does.
  const cdpB = await context.newCDPSession(b);
  await cdpB.send('Page.setWebLifecycleState', { state: 'frozen' });
  const second = await until('the freeze to save the second start', async () => ((await sessions(a)) === first + 1 ? first + 1 : 0), 10000);
  await cdpB.send('Page.setWebLifecycleState', { state: 'active' });

  await a.click('#tubula-play-here');  // reloads, then takes the game back
  await until('the first tab to play again', async () => (await frames(a)) > 30, 90000);
  await until('the second tab to show the notice', () => shown(b));

  // A playing tab that cannot answer (asleep in the background; here it stops hearing the
  // channel): after 3 s the lock is taken from it and it stops without saving over the
  // other tab's game.
  const cdpA = await context.newCDPSession(a);
  await cdpA.send('Page.setWebLifecycleState', { state: 'frozen' });
  const third = await until('the freeze to save the third start', async () => ((await sessions(b)) === second + 1 ? second + 1 : 0), 10000);
  await cdpA.send('Page.setWebLifecycleState', { state: 'active' });
  await a.evaluate(() => { window.tubulaTestDeaf = true; });
  await b.click('#tubula-play-here');  // reloads, then takes the game from the tab that does not answer
  await until('the second tab to play again', async () => (await frames(b)) > 30, 90000);
  await until('the tab the game was taken from to show the notice', () => shown(a));
  const woke = await frames(a);
  await sleep(800);
  if ((await frames(a)) !== woke) throw new Error('the tab the game was taken from went on drawing');
  if (!logA.some((l) => l.includes('stopped here without saving'))) throw new Error('no line says it stopped without saving: ' + logA.slice(-6).join(' | '));
  await a.evaluate(() => Module._tubula_save_now());  // goes nowhere now

  await b.goto('about:blank');  // pagehide saves
  const fourth = await until('pagehide to save the fourth start', async () => ((await sessions(a)) === third + 1 ? third + 1 : 0), 10000);
  for (const line of logA.concat(logB)) if (/^Error: |page error/.test(line)) throw new Error(line);
  console.log(`[ two tabs ] 4 starts, 3 hand-overs: session counter in storage ${first} -> ${second} (freeze) -> ` +
              `${third} (freeze) -> ${fourth} (pagehide); a tab handed away drew 0 frames; the waiting tab never ` +
              'started a game; a tab that did not answer had the game taken after 3 s and stopped without saving');
  await a.close();
  await b.close();
}

async function refusedCopy(context, url, origin) {
  const log = [];
  const page = await context.newPage();
  page.on('console', (m) => log.push(m.text()));
  await page.goto(origin + 'no-such-page');  // the game's origin, without the game
  // A corrupt save, and storage filled so that a copy of it cannot be kept.
  const corrupt = await page.evaluate((key) => {
    localStorage.clear();
    const text = 'not a save ' + 'x'.repeat(1500000);
    localStorage.setItem(key, text);
    const filler = 'f'.repeat(100000);
    for (let i = 0; ; i++) {
      try { localStorage.setItem('filler' + i, filler); } catch (e) { break; }
    }
    return { length: text.length, head: text.slice(0, 40) };
  }, KEY);
  await page.goto(url);
  await until('the game to play from defaults', async () => (await frames(page)) > 30, 90000);
  await page.evaluate(() => Module._tubula_save_now());
  const kept = await page.evaluate((key) => {
    const v = localStorage.getItem(key) || '';
    return { length: v.length, head: v.slice(0, 40) };
  }, KEY);
  if (kept.length !== corrupt.length || kept.head !== corrupt.head) throw new Error(`the corrupt save was written over: ${JSON.stringify(kept)}`);
  if (!log.some((l) => l.includes('refused to keep a copy'))) throw new Error('no line says the copy was refused');
  console.log(`[ two tabs ] storage full: the ${corrupt.length}-character corrupt save is kept untouched, the game plays ` +
              'from defaults without saving over it');
  await page.evaluate(() => localStorage.clear());
  await page.close();
}

async function main() {
  if (!fs.existsSync(path.join(buildDir, 'index.html'))) throw new Error(`no web build in ${buildDir} (run scripts/build-web.sh)`);
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', buildDir],
                       { stdio: 'ignore' });
  const origin = `http://127.0.0.1:${port}/`;
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs });
  try {
    await waitForServer(origin, 10000);
    // Pages of one context share the origin's storage, locks and channels, as tabs do.
    const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
    // A tab made deaf to the channel (window.tubulaTestDeaf) stands for one that cannot answer.
    await context.addInitScript(() => {
      const Channel = window.BroadcastChannel;
      window.BroadcastChannel = function (name) {
        const channel = new Channel(name);
        let handler = null;
        channel.addEventListener('message', (e) => { if (!window.tubulaTestDeaf && handler) handler(e); });
        Object.defineProperty(channel, 'onmessage', { set(f) { handler = f; }, get() { return handler; } });
        return channel;
      };
    });
    await tabs(context, origin + 'index.html');
    await refusedCopy(context, origin + 'index.html', origin);
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});

// The release bundle's browser test: serves the bundle as a static host would, opens the
// game in headless Chromium as a phone, waits until the service worker holds the build,
// goes offline and reloads: the game must start and draw again from the cache. Then the page
// is hidden: game time must stop advancing, and go on when the page is shown again.
//
//   node tests/web/offline-test.js [--bundle DIR] [--out DIR]
'use strict';
const { chromium } = require('playwright-core');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { decodePng, imageVariety } = require('./png.js');
const { root, option, serveBundle, chromiumPath, chromiumArgs } = require('./support.js');

const args = process.argv.slice(2);
const bundleDir = path.resolve(option(args, '--bundle', path.join(root, 'build-web', 'bundle')));
const outDir = path.resolve(option(args, '--out', path.join(root, 'build-web', 'offline-test')));

async function waitForGame(page, what) {
  // The game reports its frames; it runs once frames keep coming.
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.tubulaFrames > 10, null, { timeout: 60000 })
    .catch(() => { throw new Error(`the game did not start ${what}`); });
}

function checkDrawn(png, name) {
  fs.writeFileSync(path.join(outDir, name), png);
  const variety = imageVariety(decodePng(png));
  console.log(`${name}: ${variety.colours} colours, ${(variety.foreground * 100).toFixed(1)}% off the background`);
  if (variety.colours < 32 || variety.foreground < 0.1) throw new Error(`${name} looks blank`);
}

async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function main() {
  if (!fs.existsSync(path.join(bundleDir, 'index.html'))) throw new Error(`no bundle in ${bundleDir}: run scripts/package-web.sh`);
  fs.mkdirSync(outDir, { recursive: true });
  const { url, server } = await serveBundle(bundleDir);
  let browser;
  try {
    const headers = await new Promise((resolve) => {
      http.get(url + 'index.html', { headers: { 'Accept-Encoding': 'br, gzip' } }, (res) => { res.resume(); resolve(res.headers); });
    });
    if (headers['content-encoding'] !== 'br') throw new Error(`the page is not served brotli-compressed (${headers['content-encoding']})`);

    browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs });
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    page.on('console', (m) => { if (m.type() === 'error') console.log(`[page error] ${m.text()}`); });
    await page.goto(url);
    await waitForGame(page, 'online');
    // The worker must hold the whole build before the network goes away.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => new Promise((resolve) => {
      if (navigator.serviceWorker.controller) resolve();
      else navigator.serviceWorker.addEventListener('controllerchange', () => resolve());
    })));
    const cached = await page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('tubula-')));
    if (cached.length !== 1) throw new Error(`expected one build cache, found ${JSON.stringify(cached)}`);
    console.log(`online: the game runs; the service worker holds ${cached[0]}`);

    await context.setOffline(true);
    await page.reload();
    await waitForGame(page, 'offline, after a reload');
    checkDrawn(await page.screenshot(), 'offline-reload.png');
    console.log('offline: the reloaded page started the game from the cache');

    // A hidden page stops the game: its time stands still until the page is shown again.
    await setHidden(page, true);
    const hiddenAt = await page.evaluate(() => Module.tubulaGameTime);
    await page.waitForTimeout(1000);
    const stillAt = await page.evaluate(() => Module.tubulaGameTime);
    if (Math.abs(stillAt - hiddenAt) > 0.05) throw new Error(`game time went on while hidden: ${hiddenAt} -> ${stillAt}`);
    await setHidden(page, false);
    await page.waitForTimeout(700);
    const shownAt = await page.evaluate(() => Module.tubulaGameTime);
    if (!(shownAt > stillAt + 0.2)) throw new Error(`game time did not go on when shown again: ${stillAt} -> ${shownAt}`);
    if (shownAt - stillAt > 1.0) throw new Error(`the hidden time was played at once: ${stillAt} -> ${shownAt}`);
    console.log(`hidden: game time held at ${hiddenAt.toFixed(2)} s for a second; shown: went on to ${shownAt.toFixed(2)} s`);
    console.log('offline test passed');
  } finally {
    if (browser) await browser.close();
    server.kill();
  }
}

main().catch((e) => {
  console.error(`offline test failed: ${e.message}`);
  process.exit(1);
});

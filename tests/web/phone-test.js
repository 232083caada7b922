// What phone browsers do differently, as far as a desktop Chromium can show it: a phone
// without navigator.vibrate (every iPhone) plays and wins level 1 without a fault; a notch
// and a home bar (safe-area insets) keep the interface inside the safe area; the page cannot
// be zoomed by a double tap, scrolled, bounced or selected while steering, yet keeps the
// viewport zoomable; a rotation resizes the game; hidden and shown again, it goes on.
// Screenshots go to --out (phone-notch.png, phone-landscape.png).
//
//   node tests/web/phone-test.js [--bundle DIR] [--out DIR]
'use strict';
const fs = require('fs');
const path = require('path');
const { root, option } = require('./support.js');
const { startServer, launch } = require('./engines.js');

const args = process.argv.slice(2);
const bundleDir = path.resolve(option(args, '--bundle', path.join(root, 'build-web', 'bundle')));
const outDir = path.resolve(option(args, '--out', path.join(root, 'build-web', 'phone-test')));
const portrait = { width: 390, height: 844 }, landscape = { width: 844, height: 390 };
const notch = { top: 47, right: 0, bottom: 34, left: 0 };  // CSS pixels, as an iPhone in portrait
const wait = (ms) => new Promise((r) => setTimeout(r, ms));

function check(ok, what) {
  if (!ok) throw new Error(what);
  console.log(`ok: ${what}`);
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const server = await startServer(bundleDir);
  const page = await launch('chromium', { viewport: portrait, server, initScripts: [
    () => { delete Navigator.prototype.vibrate; },
    // The policies accepted already, so the drag below meets the board.
    () => {
      if (!window.localStorage.getItem('tubula.prefs'))
        window.localStorage.setItem('tubula.prefs', JSON.stringify({ float: {}, int: { PrivacyPolicyAccepted: 1, TermOfServiceAccepted: 1 }, string: {} }));
    },
  ] });
  try {
    await page.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: notch });
    await page.goto(server.url);
    await page.console.waitFor(/Level 1 loaded/, 90000, 'level 1 to load');
    await wait(800);

    const page0 = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const style = (e) => getComputedStyle(e);
      return {
        vibrate: typeof navigator.vibrate,
        viewport: document.querySelector('meta[name=viewport]').content,
        touchAction: style(canvas).touchAction,
        userSelect: style(document.body).userSelect,
        overscroll: style(document.documentElement).overscrollBehaviorY,
        description: (document.querySelector('meta[name=description]') || {}).content || '',
        title: document.title,
        safeArea: Module.tubulaSafeArea,
        ratio: Math.min(window.devicePixelRatio, 2),
      };
    });
    check(page0.vibrate === 'undefined', 'the page runs without navigator.vibrate');
    check(/viewport-fit=cover/.test(page0.viewport) && !/user-scalable|maximum-scale/.test(page0.viewport),
          `the viewport covers the notch and stays zoomable ("${page0.viewport}")`);
    check(page0.touchAction === 'none', 'touches on the canvas never zoom or scroll the page (touch-action: none)');
    check(page0.userSelect === 'none' && page0.overscroll === 'none', 'no text selection, no overscroll or pull-to-refresh');
    check(/puzzle/i.test(page0.title) && page0.description.length > 60, `title "${page0.title}" and a description say what the game is`);
    const expected = [notch.left, notch.top, notch.right, notch.bottom].map((v) => v * page0.ratio);
    check(JSON.stringify(page0.safeArea) === JSON.stringify(expected),
          `the game lays its interface out inside the safe area (insets ${JSON.stringify(page0.safeArea)} px)`);
    fs.writeFileSync(path.join(outDir, 'phone-notch.png'), await page.screenshot());

    // Without vibration the win's haptics do nothing, and nothing breaks.
    const unit = Math.min(portrait.width / 1080, (portrait.height - notch.top - notch.bottom) / 1920);
    const start = { x: portrait.width / 2, y: notch.top + (portrait.height - notch.top - notch.bottom) / 2 + 380 * unit };
    await page.finger.down(start.x, start.y);
    for (let i = 1; i <= 6; i++) {
      await wait(50);
      await page.finger.move(start.x, start.y - (150 * unit * i) / 6);
    }
    await page.console.waitFor(/Analytics - LevelWin: currentLevel: 1 /, 30000, 'level 1 to be won without vibration');
    await page.finger.up();
    check(true, 'level 1 won on a phone without vibration');
    const scale = await page.evaluate(() => (window.visualViewport ? window.visualViewport.scale : 1));
    check(scale === 1, 'steering did not zoom the page');

    // A rotation: the drawing buffer follows, the game keeps drawing, the notch moves aside.
    await page.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, right: 47, bottom: 21, left: 47 } });
    await page.setViewport(landscape);
    await wait(600);
    const turned = await page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height, frames: Module.tubulaFrames,
                                                safeArea: Module.tubulaSafeArea }));
    await wait(500);
    const framesLater = await page.evaluate(() => Module.tubulaFrames);
    check(turned.w === landscape.width * page0.ratio && turned.h === landscape.height * page0.ratio && framesLater > turned.frames,
          `rotated: the game draws at ${turned.w}x${turned.h}, insets ${JSON.stringify(turned.safeArea)}`);
    fs.writeFileSync(path.join(outDir, 'phone-landscape.png'), await page.screenshot());
    await page.setViewport(portrait);

    // Away and back: a hidden page stops, a shown one goes on.
    const setHidden = (h) => page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, h);
    await setHidden(true);
    const hiddenFrames = await page.evaluate(() => Module.tubulaFrames);
    await wait(500);
    const stillFrames = await page.evaluate(() => Module.tubulaFrames);
    await setHidden(false);
    await wait(1000);
    const backFrames = await page.evaluate(() => Module.tubulaFrames);
    // (A frame already asked for may still come after the page is hidden.)
    check(stillFrames - hiddenFrames <= 2 && backFrames > stillFrames + 2,
          `hidden, the game stopped (${hiddenFrames} -> ${stillFrames} frames); back from the background, it goes on (${backFrames})`);

    if (page.console.problems.length) throw new Error(`the console reported problems:\n  ${page.console.problems.join('\n  ')}`);
    console.log('phone test passed');
  } finally {
    await page.close();
    await server.stop();
  }
}

main().catch((e) => {
  console.error(`phone test failed: ${e.message}`);
  process.exit(1);
});

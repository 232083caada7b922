// The first loop of the game in the browser, as a phone player meets it: the consent pop-up
// accepted with a tap, level 1 steered into its exit with a finger on the field, the victory
// window, continue, (the interstitial closed, if the ad timer let one come) and level 2.
// Buttons are found where the 1080x1920 reference layout puts them. Exits non-zero on any
// failure; screenshots go to the --out folder.
//
//   node tests/web/browser-loop-test.js [--build DIR] [--out DIR]
'use strict';
const fs = require('fs');
const path = require('path');
const { decodePng, imageVariety } = require('./png.js');
const { serve, launchPhone, consoleWatch, finger, layout } = require('./harness.js');
const { root, option } = require('./support.js');

const args = process.argv.slice(2);
const buildDir = path.resolve(option(args, '--build', path.join(root, 'build-web', 'apps', 'tubula-web')));
const outDir = path.resolve(option(args, '--out', path.join(root, 'build-web', 'browser-test')));
const viewport = { width: 390, height: 844 };  // a phone, portrait
const deviceScaleFactor = 2;

// Accept: 435 units below the centre of the consent panel. Continue: 455 below the centre.
// The ad's close button: 145 left of and 155 below the top-right corner.
const ACCEPT = [0, 435], CONTINUE = [0, 455], AD_CLOSE = [-145, 155];

function save(png, name) {
  fs.writeFileSync(path.join(outDir, name), png);
  const image = decodePng(png);
  const variety = imageVariety(image);
  console.log(`${name}: ${variety.colours} colours, ${(variety.foreground * 100).toFixed(1)}% off the background`);
  if (variety.colours < 32 || variety.foreground < 0.1) throw new Error(`${name} looks blank`);
  return image;
}

// The share of near-white pixels (the victory panel's face) in a box of page points.
function whiteShare(image, box) {
  let white = 0, all = 0;
  for (let y = Math.round(box.y * deviceScaleFactor); y < Math.round((box.y + box.height) * deviceScaleFactor); y++) {
    for (let x = Math.round(box.x * deviceScaleFactor); x < Math.round((box.x + box.width) * deviceScaleFactor); x++) {
      const i = (y * image.width + x) * 4;
      all++;
      if (image.pixels[i] > 240 && image.pixels[i + 1] > 235 && image.pixels[i + 2] > 240) white++;
    }
  }
  return white / Math.max(1, all);
}

async function main() {
  if (!fs.existsSync(path.join(buildDir, 'index.html'))) throw new Error(`no web build in ${buildDir} (run scripts/build-web.sh)`);
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve(buildDir);
  let browser;
  try {
    const phone = await launchPhone(viewport, deviceScaleFactor);
    browser = phone.browser;
    const page = phone.page;
    const log = consoleWatch(page);
    // Ads always fill and load fast, so a continue may meet a real interstitial.
    await page.goto(`${server.base}index.html?ads=${encodeURIComponent('fill=1,latency=0.3')}`);
    await log.waitFor(/Level 1 loaded/, 90000, 'level 1 to load');
    await page.waitForTimeout(1500);
    const box = await page.locator('#canvas').boundingBox();
    const at = layout(box);
    save(await page.screenshot(), 'web-loop-consent.png');

    // The consent pop-up is up on a first launch: accept it.
    const accept = at.fromCentre(...ACCEPT);
    console.log(`tapping accept at ${accept.x.toFixed(0)},${accept.y.toFixed(0)}`);
    await page.touchscreen.tap(accept.x, accept.y);
    await page.waitForTimeout(500);

    // A finger on the lower field, pushed straight up: the joystick drives level 1's tube
    // into its exit above.
    const touch = await finger(page);
    const start = at.fromCentre(0, 380);
    await touch.down(start.x, start.y);
    for (let i = 1; i <= 6; i++) {
      await page.waitForTimeout(50);
      await touch.move(start.x, start.y - (150 * at.unit * i) / 6);
    }
    await page.waitForTimeout(400);
    save(await page.screenshot(), 'web-loop-playing.png');
    await log.waitFor(/Analytics - LevelWin: currentLevel: 1 levelName: 0 /, 30000, 'level 1 to be won');
    await touch.up();

    // The victory window, its continue button two seconds after the extra reward.
    await page.waitForTimeout(3400);
    const victory = save(await page.screenshot(), 'web-loop-victory.png');
    // The panel's bare left margin, beside the stars and the coins.
    const panel = at.fromCentre(-375, -200);
    const share = whiteShare(victory, { x: panel.x, y: panel.y, width: 60 * at.unit, height: 200 * at.unit });
    console.log(`victory panel: ${(share * 100).toFixed(0)}% of its sample is the panel's face`);
    if (share < 0.5) throw new Error('the victory window is not on screen');

    const since = log.lines.length;
    const next = at.fromCentre(...CONTINUE);
    console.log(`tapping continue at ${next.x.toFixed(0)},${next.y.toFixed(0)}`);
    await page.touchscreen.tap(next.x, next.y);
    const outcome = await Promise.race([
      log.waitFor(/Level 2 loaded/, 15000, 'level 2 to load', since).then(() => 'loaded'),
      log.waitFor(/InterstitialShowFeedback - isReady True/, 15000, 'an interstitial', since).then(() => 'ad'),
    ]);
    if (outcome === 'ad') {
      console.log('an interstitial is on screen; closing it when its countdown ends');
      await page.waitForTimeout(3600);
      save(await page.screenshot(), 'web-loop-interstitial.png');
      const close = at.fromTopRight(...AD_CLOSE);
      await page.touchscreen.tap(close.x, close.y);
      await log.waitFor(/Level 2 loaded/, 15000, 'level 2 to load after the ad', since);
    }
    await page.waitForTimeout(800);
    save(await page.screenshot(), 'web-loop-level2.png');
    if (log.problems.length) throw new Error(`the page reported problems:\n  ${log.problems.join('\n  ')}`);
    console.log('browser loop test passed');
  } finally {
    if (browser) await browser.close();
    server.stop();
  }
}

main().catch((e) => {
  console.error(`browser loop test failed: ${e.message}`);
  process.exit(1);
});

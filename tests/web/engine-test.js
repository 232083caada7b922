// The game's core scenario in one browser engine, as a phone player meets it: the release
// bundle loads; the consent pop-up is accepted with a tap, and sound starts with that first
// touch; sound is switched off in the settings; level 1 is steered into its exit with a
// finger (or, where the engine cannot send touch, the mouse); the victory window shows; a
// reload keeps the progress (level 2) and the settings; the host goes away and a reload
// plays from the service worker's cache; and the console has no errors throughout.
// Screenshots go to --out (ENGINE-consent.png, ENGINE-victory.png, ENGINE-offline.png).
//
//   node tests/web/engine-test.js --engine chromium|webkit|firefox [--bundle DIR] [--out DIR]
'use strict';
const fs = require('fs');
const path = require('path');
const { decodePng, imageVariety } = require('./png.js');
const { root, option, chromiumArgs } = require('./support.js');
const { startServer, launch } = require('./engines.js');
const { layout } = require('./harness.js');  // places of the 1080x1920 reference layout

const args = process.argv.slice(2);
const engine = option(args, '--engine', 'chromium');
const bundleDir = path.resolve(option(args, '--bundle', path.join(root, 'build-web', 'bundle')));
const outDir = path.resolve(option(args, '--out', path.join(root, 'build-web', 'engine-test')));
const viewport = { width: 390, height: 844 };  // a phone, portrait

const ACCEPT = [0, 435];            // the consent panel's accept button, below the centre
const SETTINGS = [-155, 175];       // the gear, from the top-right corner
const SOUND_SWITCH = [-155, 355];   // the settings card's first switch
const BACKDROP = [-400, 700];       // the settings panel's backdrop, left of its card

function save(png, name) {
  fs.writeFileSync(path.join(outDir, name), png);
  const image = decodePng(png);
  const variety = imageVariety(image);
  console.log(`${name}: ${image.width}x${image.height}, ${variety.colours} colours, ` +
              `${(variety.foreground * 100).toFixed(1)}% off the background`);
  if (variety.colours < 32 || variety.foreground < 0.1) throw new Error(`${name} looks blank`);
  return image;
}

// The share of near-white pixels (the victory panel's face) in a box of page points.
function whiteShare(image, box, scale) {
  let white = 0, all = 0;
  for (let y = Math.round(box.y * scale); y < Math.round((box.y + box.height) * scale); y++) {
    for (let x = Math.round(box.x * scale); x < Math.round((box.x + box.width) * scale); x++) {
      const i = (y * image.width + x) * 4;
      all++;
      if (image.pixels[i] > 240 && image.pixels[i + 1] > 235 && image.pixels[i + 2] > 240) white++;
    }
  }
  return white / Math.max(1, all);
}

const wait = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  if (!fs.existsSync(path.join(bundleDir, 'index.html'))) throw new Error(`no bundle in ${bundleDir}: run scripts/package-web.sh`);
  if (fs.readFileSync(path.join(bundleDir, 'index.html'), 'utf8').includes('/__test/')) throw new Error('the release page carries the test console catcher');
  fs.mkdirSync(outDir, { recursive: true });
  const started = Date.now();
  const server = await startServer(bundleDir, { catcher: engine === 'webkit' });
  let page;
  try {
    // Chromium without its autoplay switch: sound must wait for the first touch here too.
    page = await launch(engine, { viewport, server, chromiumFlags: chromiumArgs.filter((a) => !a.startsWith('--autoplay')) });
    const log = page.console;
    console.log(`${engine}: started in ${Date.now() - started} ms; steering with ${page.touch ? 'touch events' :
      'the mouse (this engine\'s WebDriver delivers touch actions as mouse events, so touch is not tested here)'}`);
    const tap = async (p) => { await page.finger.down(p.x, p.y); await wait(60); await page.finger.up(); };
    const prefs = () => page.evaluate(() => JSON.parse(window.localStorage.getItem('tubula.prefs') || '{}'));
    const audio = () => page.evaluate(() => (typeof AL !== 'undefined' && AL.contexts
      ? Object.values(AL.contexts).filter((c) => c && c.audioCtx).map((c) => c.audioCtx.state) : []));

    await page.goto(server.url);
    await log.waitFor(/Level 1 loaded/, 90000, 'level 1 to load');
    await wait(1500);
    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    const at = layout(box);
    const shot = save(await page.screenshot(), `${engine}-consent.png`);
    const scale = shot.width / box.width;
    if ((await audio()).length) throw new Error('an audio context was made before the first touch');
    // Which kind of input reaches the page: touch events where the engine can send them.
    await page.evaluate(() => {
      const seen = window.tubulaInputSeen = { touch: 0, mouse: 0 };
      window.addEventListener('touchstart', () => { seen.touch++; }, true);
      window.addEventListener('mousedown', () => { seen.mouse++; }, true);
    });

    // The first touch accepts the policies and starts the sound.
    await tap(at.fromCentre(...ACCEPT));
    await wait(500);
    const states = await audio();
    console.log(`after the first touch: audio ${JSON.stringify(states)}`);
    if (!states.length) throw new Error('the first touch made no audio context');
    if (states.some((s) => s !== 'running')) {
      // Firefox keeps a context suspended while it has no sound device to play on (none
      // here); the context was made in the touch, which is what lets it play on a phone.
      const active = await page.evaluate(() => !navigator.userActivation || navigator.userActivation.hasBeenActive);
      if (engine !== 'firefox' || !active) throw new Error(`sound did not start with the first touch: ${JSON.stringify(states)}`);
      console.log('firefox: no sound device on this machine, so the context made in the first touch stays suspended');
    }

    // Sound off in the settings, which a reload must keep.
    await tap(at.fromTopRight(...SETTINGS));
    await wait(700);
    await tap(at.fromTopRight(...SOUND_SWITCH));
    await wait(300);
    await tap(at.fromTopRight(...BACKDROP));
    await wait(500);
    save(await page.screenshot(), `${engine}-sound-off.png`);

    // A finger on the lower field pushed straight up drives level 1's tube into its exit.
    const start = at.fromCentre(0, 380);
    await page.finger.down(start.x, start.y);
    for (let i = 1; i <= 6; i++) {
      await wait(50);
      await page.finger.move(start.x, start.y - (150 * at.unit * i) / 6);
    }
    await log.waitFor(/Analytics - LevelWin: currentLevel: 1 levelName: 0 /, 30000, 'level 1 to be won');
    await page.finger.up();
    const inputs = await page.evaluate(() => window.tubulaInputSeen);
    console.log(`input seen by the page: ${inputs.touch} touch starts, ${inputs.mouse} mouse presses`);
    if (page.touch ? inputs.touch < 5 || inputs.mouse > 0 : inputs.mouse < 5) throw new Error('the page did not get the input it was sent');
    await wait(3400);
    const victory = save(await page.screenshot(), `${engine}-victory.png`);
    const panel = at.fromCentre(-375, -200);  // the panel's bare left margin
    const share = whiteShare(victory, { x: panel.x, y: panel.y, width: 60 * at.unit, height: 200 * at.unit }, scale);
    if (share < 0.5) throw new Error(`the victory window is not on screen (${(share * 100).toFixed(0)}% of its sample)`);
    const won = await prefs();
    // (The store reaches local storage with the next counter written: the win's.)
    if (won.int.Level !== 2 || won.int.PrivacyPolicyAccepted !== 1 || won.int.Sound !== 0) throw new Error(`progress not stored: ${JSON.stringify(won.int)}`);
    console.log(`won level 1 after ${Date.now() - started} ms; the victory window is up`);

    // The service worker holds the build before the host goes away.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => new Promise((resolve) => {
      if (navigator.serviceWorker.controller) resolve();
      else navigator.serviceWorker.addEventListener('controllerchange', () => resolve());
    })));

    let since = log.lines.length;
    await page.reload();
    await log.waitFor(/Level 2 loaded/, 60000, 'level 2 after a reload', since);
    const kept = await prefs();
    if (kept.int.Sound !== 0 || kept.int.PrivacyPolicyAccepted !== 1) throw new Error(`a reload lost the settings: ${JSON.stringify(kept.int)}`);
    console.log('reloaded: level 2, consent and sound-off kept');

    server.setOffline(true);
    since = log.lines.length;
    await page.reload();
    await log.waitFor(/Level 2 loaded/, 60000, 'level 2 after an offline reload', since);
    await wait(1000);
    save(await page.screenshot(), `${engine}-offline.png`);
    console.log('offline: the reload played from the service worker\'s cache');

    if (log.problems.length) throw new Error(`the console reported problems:\n  ${log.problems.join('\n  ')}`);
    console.log(`${engine} test passed in ${Date.now() - started} ms`);
  } finally {
    if (page) await page.close();
    await server.stop();
  }
}

main().catch((e) => {
  console.error(`${engine} test failed: ${e.message}`);
  process.exit(1);
});

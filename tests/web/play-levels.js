// Plays the game's first fifteen catalogue levels (the five tutorial levels and ten more) in
// headless Chromium as a touch phone (390x844 points at 2x), only with touches: the consent
// accepted, tubes steered with a finger where a straight drag solves the level (a tap picks
// the next tube), the others skipped with the film button's rewarded video (closed with its
// close button once it has played); every victory window continued, an interstitial closed,
// the hat box's curtain scene skipped. Fails when a level does not load or win in time, or
// when the console shows an error. Screenshots of every level go to the --out folder.
//
//   node tests/web/play-levels.js [--build DIR] [--out DIR] [--levels N]
'use strict';
const fs = require('fs');
const path = require('path');
const { serve, launchPhone, consoleWatch, finger, layout } = require('./harness.js');
const { root, option } = require('./support.js');

const args = process.argv.slice(2);
const buildDir = path.resolve(option(args, '--build', path.join(root, 'build-web', 'apps', 'tubula-web')));
const outDir = path.resolve(option(args, '--out', path.join(root, 'build-web', 'play-levels')));
const levelCount = Number(option(args, '--levels', '15'));
const viewport = { width: 390, height: 844 };

const ACCEPT = [0, 435], CONTINUE = [0, 455], AD_CLOSE = [-145, 155], BOX_SKIP = [0, 250];

// What solves each catalogue entry with straight drags, from where the 390x844 camera puts
// the heads: for each tube in order, the head to tap (null: the one selected at the start)
// and the drag's direction on the screen. Entries left out are skipped with a video. The keys
// are catalogue positions: when the catalogue's order changes, check each plan's level.
const PLANS = {
  0: [{ tap: null, dir: [0, -1] }],                                        // Tutorial1
  1: [{ tap: null, dir: [0, -1] }, { tap: [254, 507], dir: [0, -1] }],    // Tutorial2
  5: [{ tap: null, dir: [0, -1] }],                                        // Level1
};

async function main() {
  if (!fs.existsSync(path.join(buildDir, 'index.html'))) throw new Error(`no web build in ${buildDir}`);
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve(buildDir);
  let browser;
  const report = [];
  try {
    const phone = await launchPhone(viewport, 2);
    browser = phone.browser;
    const page = phone.page;
    const log = consoleWatch(page);
    // Ads always fill and load fast; a video lasts three seconds.
    await page.goto(`${server.base}index.html?ads=${encodeURIComponent('fill=1,latency=0.3,video=3,skip-after=3')}`);
    await log.waitFor(/Level \d+ loaded/, 90000, 'the first level to load');
    await page.waitForTimeout(1500);
    const box = await page.locator('#canvas').boundingBox();
    const at = layout(box);
    const tap = async (p) => { await page.touchscreen.tap(p.x, p.y); await page.waitForTimeout(300); };
    await tap(at.fromCentre(...ACCEPT));
    const touch = await finger(page);
    const count = (re) => log.lines.filter((l) => re.test(l)).length;

    for (let index = 0; index < levelCount; index++) {
      const loaded = log.lines.filter((l) => /Level \d+ loaded/.test(l));
      const name = loaded[loaded.length - 1];
      const wins = count(/Analytics - LevelWin/);
      await page.waitForTimeout(800);
      const plan = PLANS[index];
      let how;
      if (plan) {
        how = 'steered';
        for (const step of plan) {
          if (step.tap) await tap({ x: box.x + step.tap[0], y: box.y + step.tap[1] });
          const start = at.fromCentre(0, 300);
          await touch.down(start.x, start.y);
          for (let i = 1; i <= 6; i++) {
            await page.waitForTimeout(50);
            await touch.move(start.x + (step.dir[0] * 150 * at.unit * i) / 6, start.y + (step.dir[1] * 150 * at.unit * i) / 6);
          }
          await page.waitForTimeout(5000);
          await touch.up();
          await page.waitForTimeout(600);
        }
      } else {
        how = 'skipped with a video';
        const skip = { x: box.x + 332, y: box.y + 759 };
        await tap(skip);
        await log.waitFor(/RewardedShowFeedback - isReady True/, 20000, `the skip video on entry ${index}`, log.lines.length - 5)
          .catch(async () => { await page.waitForTimeout(3000); await tap(skip); });
        await page.waitForTimeout(3600);
        await tap(at.fromTopRight(...AD_CLOSE));
      }
      const deadline = Date.now() + 20000;
      while (count(/Analytics - LevelWin/) <= wins && Date.now() < deadline) await page.waitForTimeout(200);
      if (count(/Analytics - LevelWin/) <= wins) throw new Error(`entry ${index} (${name}) was not won (${how})`);
      report.push(`${index + 1}. ${name.replace(/:.*/, '')}: ${how}`);
      console.log(report[report.length - 1]);
      await page.waitForTimeout(3600);
      fs.writeFileSync(path.join(outDir, `level-${String(index + 1).padStart(2, '0')}-victory.png`), await page.screenshot());
      if (index + 1 === levelCount) break;
      // Continue; an interstitial is closed after its countdown; a full hat box's curtain
      // scene is skipped once its skip button has come.
      const since = log.lines.length;
      await tap(at.fromCentre(...CONTINUE));
      const loadedNext = () => log.lines.slice(since).some((l) => /Level \d+ loaded/.test(l));
      for (let tries = 0; tries < 12 && !loadedNext(); tries++) {
        await page.waitForTimeout(1500);
        if (loadedNext()) break;
        if (log.lines.slice(since).some((l) => /InterstitialShowFeedback - isReady True/.test(l))) {
          await page.waitForTimeout(2500);
          await tap(at.fromTopRight(...AD_CLOSE));
        } else {
          await tap(at.fromBottom(...BOX_SKIP));
          await tap(at.fromCentre(...CONTINUE));
        }
      }
      if (!loadedNext()) throw new Error(`no level came after entry ${index}`);
    }
    fs.writeFileSync(path.join(outDir, 'console.txt'), log.lines.join('\n') + '\n');
    if (log.problems.length) throw new Error(`the console showed problems:\n  ${log.problems.join('\n  ')}`);
    console.log(`played ${report.length} levels in the phone-sized browser; the console is free of errors`);
  } finally {
    if (browser) await browser.close();
    server.stop();
  }
}

main().catch((e) => {
  console.error(`play-levels failed: ${e.message}`);
  process.exit(1);
});

// A shared level in the browser, as a phone player meets it: the game opened once as usual
// (consent accepted, level 1 won), then the link of a shared level opened: its own caption, the level
// steered into its exit with a finger, its window (copy the link: the clipboard holds the
// page's link with the code), the saved progress unchanged, and the way back to the player's
// own level. Exits non-zero on any failure; screenshots go to the --out folder.
//
//   node tests/web/shared-level-test.js --level-compile PATH [--build DIR] [--out DIR]
//
// The level code comes from the desktop's level-compile --code, so the code the tool makes
// is the one the page plays.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { root, option } = require('./support.js');
const { phone, watch, savedState, pushUp, tap } = require('./share-helpers.js');

// The shared level's window: copy link and back to the own level, below the panel's centre.
const COPY = [0, 40], OWN = [0, 230], ACCEPT = [0, 435];

const args = process.argv.slice(2);
const buildDir = path.resolve(option(args, '--build', path.join(root, 'build-web', 'apps', 'tubula-web')));
const outDir = path.resolve(option(args, '--out', path.join(root, 'build-web', 'browser-test')));
const levelCompile = option(args, '--level-compile', path.join(root, 'build', 'apps', 'tools', 'level-compile'));
const levelFile = path.join(__dirname, 'data', 'shared-straight.level');
const viewport = { width: 390, height: 844 };

async function main() {
  if (!fs.existsSync(path.join(buildDir, 'index.html'))) throw new Error(`no web build in ${buildDir} (run scripts/build-web.sh)`);
  const code = execFileSync(levelCompile, ['--code', levelFile], { encoding: 'utf8' }).trim();
  if (!/^[A-Za-z0-9_-]+$/.test(code)) throw new Error(`level-compile gave no code: ${code}`);
  fs.mkdirSync(outDir, { recursive: true });
  const { base, context, close } = await phone(buildDir, viewport);
  try {
    let page = await context.newPage();
    let log = watch(page);

    // The player's own game first: consent accepted, level 1 won, so there is progress to keep.
    await page.goto(`${base}index.html`);
    await log.waitFor(/Level 1 loaded/, 90000, 'the own level 1 to load');
    await page.waitForTimeout(1500);
    let box = await page.locator('#canvas').boundingBox();
    await tap(page, box, ACCEPT);
    await page.waitForTimeout(800);
    await pushUp(page, box, log.waitFor(/Analytics - LevelWin/, 30000, 'the own level 1 to be won'));
    await page.waitForTimeout(4000);  // the victory window fills the box
    await page.close();

    // The shared link.
    page = await context.newPage();
    log = watch(page);
    await page.goto(`${base}index.html?level=${code}`);
    await log.waitFor(/Shared level loaded: 1 tube/, 90000, 'the shared level to load');
    await page.waitForTimeout(1500);
    box = await page.locator('#canvas').boundingBox();
    const before = await savedState(page);
    console.log(`saved before: ${JSON.stringify(before)}`);
    if (before.PrivacyPolicyAccepted !== 1 || before.Level !== 2) throw new Error('the own level 1 was not won and saved');
    fs.writeFileSync(path.join(outDir, 'web-shared-caption.png'), await page.screenshot());
    await pushUp(page, box, log.waitFor(/Shared level won/, 30000, 'the shared level to be won'));
    await page.waitForTimeout(1200);
    fs.writeFileSync(path.join(outDir, 'web-shared-won.png'), await page.screenshot());
    if (log.lines.some((l) => /Analytics - LevelWin|Analytics - LevelStart/.test(l)))
      throw new Error('a shared level reached the level analytics');

    // The link: the page itself with the code.
    await tap(page, box, COPY);
    await page.waitForTimeout(600);
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    console.log(`copied: ${copied}`);
    if (new URL(copied).searchParams.get('level') !== code) throw new Error(`the copied link is not the level's: ${copied}`);

    // Nothing saved moved (the session counter counts page loads, not levels).
    const after = await savedState(page);
    for (const key of new Set([...Object.keys(before), ...Object.keys(after)])) {
      if (key === 'Analytics_SessionCounter') continue;
      if (JSON.stringify(before[key]) !== JSON.stringify(after[key]))
        throw new Error(`the shared level changed the saved "${key}": ${before[key]} -> ${after[key]}`);
    }
    console.log(`saved state unchanged: ${Object.keys(after).length} keys`);

    // Back to the player's own next level, level 2.
    await tap(page, box, OWN);
    await log.waitFor(/Level 2 loaded/, 15000, 'the own level 2 to load');
    await log.waitFor(/Analytics - LevelStart: .*levelName: 1 /, 5000, 'the own level 2 to start');
    await page.waitForTimeout(800);
    fs.writeFileSync(path.join(outDir, 'web-shared-back.png'), await page.screenshot());
    if (log.problems.length) throw new Error(`the page reported problems:\n  ${log.problems.join('\n  ')}`);
    console.log('shared level browser test passed');
  } finally {
    await close();
  }
}

main().catch((e) => {
  console.error(`shared level browser test failed: ${e.message}`);
  process.exit(1);
});

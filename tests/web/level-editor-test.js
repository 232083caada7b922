// The level editor in the browser with a finger, as a phone player uses it: the settings card's
// pencil opens it, a tube and its exit are drawn on the board, PROVE has the page's prover (its
// own program in a worker) find a way while the progress shows, the link lands in the
// clipboard, and the link opened in a new page plays the drawn level, won by touch.
// Exits non-zero on any failure; screenshots go to the --out folder.
//
//   node tests/web/level-editor-test.js [--build DIR] [--out DIR]
'use strict';
const fs = require('fs');
const path = require('path');
const { root, option } = require('./support.js');
const { phone, fromCentre, watch, pushUp, tap } = require('./share-helpers.js');

const args = process.argv.slice(2);
const buildDir = path.resolve(option(args, '--build', path.join(root, 'build-web', 'apps', 'tubula-web')));
const outDir = path.resolve(option(args, '--out', path.join(root, 'build-web', 'browser-test')));
const viewport = { width: 390, height: 844 };
const ACCEPT = [0, 435];

// The reference layout's points on the page: from the top-right, from the bottom centre.
function points(box) {
  const unit = Math.min(box.width / 1080, box.height / 1920);
  const height = box.height / unit;  // the canvas's height in reference units
  // The board: 230 units below the top, as large as 560 units of buttons below it leave.
  const cell = Math.min((1080 - 40) / 14, (height - 230 - 560) / 22);
  const boardLeft = box.x + box.width / 2 - 7 * cell * unit, boardTop = box.y + 230 * unit;
  return {
    settings: { x: box.x + box.width - 153 * unit, y: box.y + 175 * unit },
    pencil: { x: box.x + box.width - 153 * unit, y: box.y + 865 * unit },
    cell: (row, column) => ({ x: boardLeft + (column + 0.5) * cell * unit, y: boardTop + (row + 0.5) * cell * unit }),
    button: (dx, fromBottom) => ({ x: box.x + box.width / 2 + dx * unit, y: box.y + box.height - fromBottom * unit }),
  };
}

async function touchAt(page, p) { await page.touchscreen.tap(p.x, p.y); await page.waitForTimeout(150); }

async function main() {
  if (!fs.existsSync(path.join(buildDir, 'index.html'))) throw new Error(`no web build in ${buildDir} (run scripts/build-web.sh)`);
  fs.mkdirSync(outDir, { recursive: true });
  const { base, context, close } = await phone(buildDir, viewport);
  try {
    let page = await context.newPage();
    let log = watch(page);
    await page.goto(`${base}index.html`);
    await log.waitFor(/Level 1 loaded/, 90000, 'level 1 to load');
    await page.waitForTimeout(1500);
    let box = await page.locator('#canvas').boundingBox();
    await tap(page, box, ACCEPT);
    await page.waitForTimeout(600);

    // The pencil on the settings card opens the editor.
    const at = points(box);
    await touchAt(page, at.settings);
    await page.waitForTimeout(500);
    await touchAt(page, at.pencil);
    await page.waitForTimeout(400);

    // TUBE, then the cell; EXIT, then the cell: red straight up. A wall stroked beside it.
    await touchAt(page, at.button(0, 470));
    await touchAt(page, at.cell(19, 6));
    await touchAt(page, at.button(206, 470));
    await touchAt(page, at.cell(4, 6));
    await touchAt(page, at.button(-412, 470));
    const cdp = await context.newCDPSession(page);
    const finger = (type, p) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] });
    await finger('touchStart', at.cell(10, 9));
    for (let r = 11; r <= 15; r++) { await page.waitForTimeout(40); await finger('touchMove', at.cell(r, 9)); }
    await finger('touchEnd', at.cell(15, 9));
    await page.waitForTimeout(300);
    fs.writeFileSync(path.join(outDir, 'web-editor-drawn.png'), await page.screenshot());
    const draft = await page.evaluate(() => JSON.parse(window.localStorage.getItem('tubula.prefs')).string.LevelEditorDraft);
    console.log(`stored draft:\n${draft}`);
    if (!/R: up\nr: up\n/.test(draft || '') || !/\n\.{9}#\.{4}\n/.test(draft)) throw new Error('the drawing is not in the stored draft');

    // PROVE & SHARE: the worker works, the page keeps drawing, the link comes.
    const since = log.lines.length;
    await touchAt(page, at.button(309, 210));
    await page.waitForTimeout(250);
    fs.writeFileSync(path.join(outDir, 'web-editor-proving.png'), await page.screenshot());
    const frames = await page.evaluate(() => new Promise((resolve) => {
      let n = 0; const until = performance.now() + 1000;
      const tick = () => { n++; if (performance.now() < until) requestAnimationFrame(tick); else resolve(n); };
      requestAnimationFrame(tick);
    }));
    console.log(`the page drew ${frames} animation frames in the second after PROVE`);
    await log.waitFor(/Level proven solvable: /, 60000, 'the proof');
    const line = log.lines.slice(since).find((l) => /Level proven solvable: /.test(l));
    const code = line.split('Level proven solvable: ')[1].trim();
    await page.waitForTimeout(300);
    fs.writeFileSync(path.join(outDir, 'web-editor-proven.png'), await page.screenshot());
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    console.log(`copied: ${copied}`);
    if (new URL(copied).searchParams.get('level') !== code) throw new Error(`the clipboard holds no link to the level: ${copied}`);
    if (log.problems.length) throw new Error(`the page reported problems:\n  ${log.problems.join('\n  ')}`);

    // The link in a new page (the first one closed: one tab plays the game at a time): the
    // drawn level, won with a finger.
    await page.close();
    page = await context.newPage();
    log = watch(page);
    await page.goto(copied);
    await log.waitFor(/Shared level loaded: 1 tube \(Red\)/, 90000, 'the drawn level to load from its link');
    await page.waitForTimeout(1500);
    box = await page.locator('#canvas').boundingBox();
    await pushUp(page, box, log.waitFor(/Shared level won/, 30000, 'the drawn level to be won'));
    await page.waitForTimeout(800);
    fs.writeFileSync(path.join(outDir, 'web-editor-link-won.png'), await page.screenshot());
    if (log.problems.length) throw new Error(`the page reported problems:\n  ${log.problems.join('\n  ')}`);
    console.log('level editor browser test passed');
  } finally {
    await close();
  }
}

main().catch((e) => {
  console.error(`level editor browser test failed: ${e.message}`);
  process.exit(1);
});

// The daily puzzle is the same level on every device: for two dates, the desktop program
// (tubula --daily-level DATE) and the page's own prover worker (the web build, run in
// Chromium) make their puzzle, and the two level codes must be the same. Exits non-zero on
// any difference or failure.
//
//   node tests/web/daily-level-test.js --tubula PATH [--build DIR] [--dates D1,D2]
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { root, option } = require('./support.js');
const { phone } = require('./share-helpers.js');

const args = process.argv.slice(2);
const buildDir = path.resolve(option(args, '--build', path.join(root, 'build-web', 'apps', 'tubula-web')));
const tubula = option(args, '--tubula', path.join(root, 'build', 'apps', 'tubula', 'tubula'));
const dates = option(args, '--dates', '2027-01-05,2027-02-14').split(',');

function desktopCode(date) {
  const out = execFileSync(tubula, ['--daily-level', date, '--content', path.join(root, 'content')], { encoding: 'utf8' });
  const line = out.split('\n').find((l) => l.startsWith('proof daily '));
  if (!line) throw new Error(`the desktop made no daily puzzle for ${date}:\n${out}`);
  return line.slice('proof daily '.length).trim();
}

async function main() {
  if (!fs.existsSync(path.join(buildDir, 'index.html'))) throw new Error(`no web build in ${buildDir} (run scripts/build-web.sh)`);
  const { base, context, close } = await phone(buildDir, { width: 390, height: 844 });
  try {
    const page = await context.newPage();
    await page.goto(`${base}index.html`);
    let failed = false;
    for (const date of dates) {
      const desktop = desktopCode(date);
      // The page's prover worker, asked as the game asks it.
      const web = await page.evaluate((d) => new Promise((resolve, reject) => {
        const worker = Module.newProofWorker();
        const timer = setTimeout(() => reject(new Error('the worker made no puzzle in 120 s')), 120000);
        worker.onmessage = (e) => {
          if (typeof e.data !== 'string') return;
          if (e.data.startsWith('proof daily ') || e.data.startsWith('proof failed')) {
            clearTimeout(timer);
            worker.terminate();
            resolve(e.data);
          }
        };
        worker.postMessage(`daily:${d}`);
      }), date);
      const webCode = web.startsWith('proof daily ') ? web.slice('proof daily '.length).trim() : web;
      const same = webCode === desktop;
      console.log(`${date}: desktop ${desktop}\n${' '.repeat(date.length)}  web     ${webCode}  ${same ? 'same' : 'DIFFERENT'}`);
      if (!same) failed = true;
    }
    // A figure for the record, not a check: how long the page's worker takes to prove the
    // catalogue's last level (three tubes, two bridges, a block), its start-up included.
    const text = fs.readFileSync(path.join(root, 'content', 'levels', 'src', 'Level40.level'), 'utf8');
    const seconds = await page.evaluate((t) => new Promise((resolve, reject) => {
      const started = performance.now();
      const worker = Module.newProofWorker();
      let ready = 0;
      worker.onmessage = (e) => {
        if (typeof e.data !== 'string') return;
        if (e.data.startsWith('proof tubes') && !ready) ready = performance.now();
        if (e.data === 'proof solved' || e.data === 'proof no-way' || e.data.startsWith('proof failed')) {
          worker.terminate();
          resolve({ all: (performance.now() - started) / 1000, proof: (performance.now() - ready) / 1000, line: e.data });
        }
      };
      worker.postMessage(t);
    }), text);
    console.log(`the page's worker proved Level40 (${seconds.line}) in ${seconds.proof.toFixed(2)} s, ` +
                `${seconds.all.toFixed(2)} s with its start-up`);
    if (failed) throw new Error('the desktop and the web made different daily puzzles');
    console.log('daily puzzle test passed: the same level on the desktop and the web');
  } finally {
    await close();
  }
}

main().catch((e) => {
  console.error(`daily puzzle test failed: ${e.message}`);
  process.exit(1);
});

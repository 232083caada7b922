// Screenshots of the release bundle's page at phone and desktop sizes, for looking at:
//   node tests/web/page-shots.js [--bundle DIR] [--out DIR]
'use strict';
const { chromium } = require('playwright-core');
const path = require('path');
const fs = require('fs');
const { root, option, serveBundle, chromiumPath, chromiumArgs } = require('./support.js');

const args = process.argv.slice(2);
const bundleDir = path.resolve(option(args, '--bundle', path.join(root, 'build-web', 'bundle')));
const outDir = path.resolve(option(args, '--out', path.join(root, 'docs', 'screenshots')));
const sizes = [
  { name: 'web-320x568', width: 320, height: 568, scale: 2, touch: true },
  { name: 'web-390x844', width: 390, height: 844, scale: 2, touch: true },
  { name: 'web-1280x800', width: 1280, height: 800, scale: 1, touch: false },
];

(async () => {
  const { url, server } = await serveBundle(bundleDir);
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs });
  try {
    fs.mkdirSync(outDir, { recursive: true });
    for (const s of sizes) {
      const context = await browser.newContext({ viewport: { width: s.width, height: s.height }, deviceScaleFactor: s.scale,
                                                 hasTouch: s.touch, isMobile: s.touch });
      const page = await context.newPage();
      await page.goto(url);
      await page.waitForFunction(() => typeof Module !== 'undefined' && Module.tubulaFrames > 60, null, { timeout: 60000 });
      await page.screenshot({ path: path.join(outDir, `${s.name}.png`) });
      console.log(`wrote ${s.name}.png`);
      await context.close();
    }
  } finally {
    await browser.close();
    server.kill();
  }
})().catch((e) => { console.error(e.message); process.exit(1); });

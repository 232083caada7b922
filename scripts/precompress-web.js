// Writes FILE.gz and FILE.br beside every file of the web page (index.html, .js, .wasm,
// .data) at the strongest settings, so a server can send them as they are instead of
// compressing on every request. Prints the sizes: raw, gzip, brotli.
//
//   node scripts/precompress-web.js DIR
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const dir = process.argv[2];
if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
  console.error('usage: node scripts/precompress-web.js DIR (a web build with index.html)');
  process.exit(2);
}
const files = ['index.html', 'index.js', 'index.wasm', 'index.data'].filter((f) => fs.existsSync(path.join(dir, f)));
const totals = { raw: 0, gzip: 0, brotli: 0 };
for (const name of files) {
  const file = path.join(dir, name);
  const raw = fs.readFileSync(file);
  const gzip = zlib.gzipSync(raw, { level: 9 });
  const brotli = zlib.brotliCompressSync(raw, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length,
    },
  });
  fs.writeFileSync(file + '.gz', gzip);
  fs.writeFileSync(file + '.br', brotli);
  totals.raw += raw.length;
  totals.gzip += gzip.length;
  totals.brotli += brotli.length;
  console.log(`${name.padEnd(11)} raw ${String(raw.length).padStart(9)}  gzip ${String(gzip.length).padStart(9)}  brotli ${String(brotli.length).padStart(9)}`);
}
console.log(`${'total'.padEnd(11)} raw ${String(totals.raw).padStart(9)}  gzip ${String(totals.gzip).padStart(9)}  brotli ${String(totals.brotli).padStart(9)}`);

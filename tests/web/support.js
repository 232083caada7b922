// What the browser tests share: their command-line options, a free port, waiting for a
// local server, serving a release bundle as a static host would, and Chromium's path.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const path = require('path');

const root = path.resolve(__dirname, '..', '..');

// The value after `name` on the command line, or the fallback.
function option(args, name, fallback) {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

function waitForServer(url, timeoutMs) {
  const until = Date.now() + timeoutMs;
  return new Promise((resolve, reject) => {
    const attempt = () => {
      http.get(url, (res) => { res.resume(); resolve(); }).on('error', () => {
        if (Date.now() > until) reject(new Error(`the page server did not answer at ${url}`));
        else setTimeout(attempt, 100);
      });
    };
    attempt();
  });
}

// Starts scripts/serve-bundle.py on a free port; resolves with { url, server } once it answers.
async function serveBundle(bundleDir) {
  const port = await freePort();
  const server = spawn('python3', [path.join(root, 'scripts', 'serve-bundle.py'), bundleDir, String(port)], { stdio: 'inherit' });
  const url = `http://127.0.0.1:${port}/`;
  await waitForServer(url, 10000);
  return { url, server };
}

// Chromium from $CHROMIUM, else the first on PATH.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on PATH (scripts/install-deps.sh installs it)');
}

// What Chromium needs here: WebGL2 in software, sound without a gesture, no calls home.
const chromiumArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
                      '--disable-background-networking', '--disable-component-update', '--disable-sync'];

module.exports = { root, option, freePort, waitForServer, serveBundle, chromiumPath, chromiumArgs };

// Tubula's service worker: keeps the page, the script, the wasm and the data of one build in
// a cache named after the build's content hash, serves them when the network is gone, and
// drops every other build's cache once it takes over, so a player never runs a half-old game.
// The packaging step writes the hash and the file list into the two lines below.
const BUILD = '__TUBULA_BUILD__';
const FILES = __TUBULA_FILES__;
const CACHE = 'tubula-' + BUILD;

self.addEventListener('install', (event) => {
  // All or nothing: a build whose files cannot all be fetched is not installed.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('tubula-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page: fresh when online (a new build may be out), this build's copy when not.
    event.respondWith(fetch(request).catch(() => caches.match('./index.html', {cacheName: CACHE})));
    return;
  }
  // Hashed files never change: the cache first, the network for anything else.
  event.respondWith(caches.match(request, {cacheName: CACHE}).then((hit) => hit || fetch(request)));
});

// The page's service worker (served as sw.js; the build writes in the version and the files with
// their SHA-256): keeps one version of the site whole, so that after one visit the game starts and
// plays with the network off, and never serves a mix of two versions.
// - Install: every file is fetched and checked against its hash before any is stored, without a
//   time limit; a file that does not come or does not match (the server has moved on to another
//   version meanwhile) fails the install, and the version in use stays as it was. The files go to
//   this version's own cache, marked whole once all of them are in.
// - Activate: this version takes over; the older caches go only then.
// - Fetch: the site's files come from this version's whole cache, and from the network only
//   before it is whole; a new version, installed in the background during one visit, reaches the
//   player at the next start.
const VERSION = '@VERSION@';
const CACHE = 'tidyfold-' + VERSION;
const FILES = {@FILES@};  // path: SHA-256 in hexadecimal
const WHOLE = '.whole';   // the entry put last: the cache holds every file

function hexOf(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The file as this version has it, ready for the cache; fails when the server has another.
async function fetchChecked(file, hash) {
  let found = '';
  // Revalidated first (the page has just loaded the same files), then fetched anew in case the
  // browser's own cache kept another version's copy.
  for (const cache of ['no-cache', 'reload']) {
    const response = await fetch(new Request(file, { cache }));
    if (!response.ok || response.redirected) throw new Error(`${file}: the server answered ${response.status}`);
    const bytes = await response.arrayBuffer();
    found = hexOf(await crypto.subtle.digest('SHA-256', bytes));
    if (found === hash) return new Response(bytes, { headers: { 'Content-Type': response.headers.get('Content-Type') || '' } });
  }
  throw new Error(`${file}: the server has another version's copy (SHA-256 ${found}, version ${VERSION} has ${hash})`);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const files = Object.entries(FILES);
    const responses = await Promise.all(files.map(([file, hash]) => fetchChecked(file, hash)));
    await caches.delete(CACHE);  // what an earlier, interrupted install left
    const cache = await caches.open(CACHE);
    try {
      await Promise.all(files.map(([file], i) => cache.put(file, responses[i])));
      await cache.put(WHOLE, new Response(VERSION));
    } catch (error) {  // no room: nothing of this version stays
      await caches.delete(CACHE);
      throw error;
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key.startsWith('tidyfold-') && key !== CACHE).map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

// This version's copy of the request, or undefined when it has none or its cache is not whole
// (the browser cleared part of the site's storage).
async function fromThisVersion(request) {
  const cache = await caches.open(CACHE);
  if (!(await cache.match(WHOLE))) return undefined;
  return cache.match(request, { ignoreSearch: true });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fromThisVersion(request).then((hit) => hit || fetch(request)));
});

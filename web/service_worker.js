// The page's service worker (served as sw.js; the build writes in the version and the files):
// keeps this version's files, so that after one visit the game starts and plays with the network
// off. With a network the files come from it, so a new version reaches the player at the next
// start; a network that does not answer within a few seconds counts as none. Each version has its
// own cache, filled whole at install; older ones go when it takes over.
const VERSION = '@VERSION@';
const CACHE = 'tidyfold-' + VERSION;
const FILES = [@FILES@];
const NETWORK_PATIENCE_MS = 4000;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    // Revalidated rather than fetched again: the page has just loaded the same files.
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key.startsWith('tidyfold-') && key !== CACHE).map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

function fromCache(request) {
  return caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true }));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(new Promise((resolve, reject) => {
    let settled = false;
    const fallBack = () => fromCache(request).then((hit) => {
      if (settled) return;
      if (hit) {
        settled = true;
        resolve(hit);
      }
    });
    const timer = setTimeout(fallBack, NETWORK_PATIENCE_MS);
    fetch(request).then((response) => {
      clearTimeout(timer);
      if (settled) return;
      if (response.ok) {
        settled = true;
        resolve(response);
        return;
      }
      // A server that lost the file: this version's copy, else what the server said.
      fromCache(request).then((hit) => {
        if (settled) return;
        settled = true;
        resolve(hit || response);
      });
    }, (error) => {
      clearTimeout(timer);
      fromCache(request).then((hit) => {
        if (settled) return;
        settled = true;
        if (hit) resolve(hit);
        else reject(error);
      });
    });
  }));
});

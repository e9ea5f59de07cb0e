// The page's service worker: it keeps the page's files in a cache of this
// build, so that the page opens with the server gone. Each file comes from the
// server when it answers, which also refreshes the cache, and from the cache
// when it does not; a new build brings a new worker (its build hash differs),
// whose cache replaces the former.

const BUILD = '@BUILD@';   // the build's hash, written in by scripts/web.sh
const CACHE = `plovix-${BUILD}`;
const FICHIERS = ['./', 'index.html', 'page.js', 'plovix.js', 'plovix.wasm', 'plovix.webmanifest', 'plovix.svg'];
const ADRESSES = new Set(FICHIERS.map((f) => new URL(f, self.registration.scope).href));

// Every file is fetched afresh from the server, past the browser's own cache.
self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FICHIERS.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

// The caches of former builds go.
self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((noms) => Promise.all(noms.filter((n) => n.startsWith('plovix-') && n !== CACHE)
                                     .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The server first; the cache when the server cannot be reached or answers
// with an error (a file missing there is still here).
self.addEventListener('fetch', (e) => {
  const adresse = new URL(e.request.url);
  adresse.search = '';
  if (e.request.method !== 'GET' || !ADRESSES.has(adresse.href)) return;
  const gardee = () => caches.match(adresse.href);
  e.respondWith(fetch(e.request).then((reponse) => {
    if (!reponse.ok) return gardee().then((copie) => copie || reponse);
    const copie = reponse.clone();
    e.waitUntil(caches.open(CACHE).then((cache) => cache.put(adresse.href, copie)));
    return reponse;
  }, () => gardee().then((copie) => copie || Response.error())));
});

// The page's service worker: it keeps the page's files in a cache of this
// build, so that the page opens with the server gone. Each file comes from the
// server when it answers, which also refreshes the cache, and from the cache
// when it does not; a new build brings a new worker (its build hash differs),
// whose cache replaces the former.
// Every request to the server asks it whether the copy the browser holds is
// still its file (a conditional request, answered by "not modified" without
// the file when it is): a server that sends no cache headers lets the browser
// reuse a copy for a while unasked, which would show the former build after a
// new one is deployed, while fetching everything anew would fetch each file of
// the first visit twice.

const BUILD = '@BUILD@';   // the build's hash, written in by scripts/web.sh
const CACHE = `plovix-${BUILD}`;
const FICHIERS = ['./', 'page.css', 'depart.js', 'page.js', 'echauffe.js', 'touches.js', 'plovix.js',
                  'plovix.wasm', 'plovix.webmanifest', 'plovix.svg', 'plovix-192.png', 'plovix-512.png',
                  'plovix-masquable.png'];
const ADRESSES = new Set(FICHIERS.map((f) => new URL(f, self.registration.scope).href));
// The page under its own name is the page of the folder.
const PAGE = new URL('index.html', self.registration.scope).href;
const RACINE = new URL('./', self.registration.scope).href;

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FICHIERS.map((f) => new Request(f, { cache: 'no-cache' }))))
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
  if (adresse.href === PAGE) adresse.href = RACINE;
  if (e.request.method !== 'GET' || !ADRESSES.has(adresse.href)) return;
  const gardee = () => caches.match(adresse.href);
  e.respondWith(fetch(e.request, { cache: 'no-cache' }).then((reponse) => {
    if (!reponse.ok) return gardee().then((copie) => copie || reponse);
    const copie = reponse.clone();
    e.waitUntil(caches.open(CACHE).then((cache) => cache.put(adresse.href, copie)));
    return reponse;
  }, () => gardee().then((copie) => copie || Response.error())));
});

// The page as a web application in Debian's chromium, headless: what it says
// while it loads and when it cannot run, and its copy for a visit without the
// server, which a new build replaces, and what makes it installable.
import assert from 'node:assert/strict';
import {
  cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, truncateSync, utimesSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { SITE, lanceNavigateur, nouveauContexte, ouvre, sert } from './outils.mjs';

let navigateur;
const dossiers = [];

before(async () => {
  navigateur = await lanceNavigateur();
});

after(async () => {
  await navigateur.close();
  for (const dossier of dossiers) rmSync(dossier, { recursive: true, force: true });
});

// A copy of the built page that a test may change.
function copieDuSite() {
  const dossier = mkdtempSync(join(tmpdir(), 'plovix-site-'));
  dossiers.push(dossier);
  cpSync(SITE, dossier, { recursive: true });
  return dossier;
}

// The files the service worker keeps, as its list names them.
const GARDES = JSON.parse(/const FICHIERS = (\[[^\]]*\])/.exec(readFileSync(join(SITE, 'sw.js'), 'utf8'))[1]
  .replaceAll("'", '"'));

function arrete(serveur) {
  serveur.close();
  serveur.closeAllConnections();
}

const texteEtat = (page) => page.evaluate(() => document.getElementById('etat').hidden ? null :
  document.getElementById('etat-texte').textContent);

test('while the module comes over a slow link the loading line shows its progress', async () => {
  const { serveur, adresse } = await sert({ lent: true });
  const contexte = await nouveauContexte(navigateur);
  const page = await contexte.newPage();
  await page.goto(adresse);
  await page.waitForFunction(() => {
    const barre = document.getElementById('etat-barre');
    return /^Loading PLOVIX… [1-9]\d? %$/.test(document.getElementById('etat-texte').textContent) &&
           !barre.hidden && barre.value > 0 && barre.value < 1;
  });
  await page.waitForFunction(() => window.plovix.enMarche && window.plovix.premierCadre > 0, null,
                             { timeout: 60000 });
  assert.equal(await texteEtat(page), null);
  await contexte.close();
  arrete(serveur);
});

// The page in words when the program cannot run, each failure its own words,
// nothing for a developer.
const EMPECHEMENTS = [
  { cas: 'the module is missing', change: (site) => rmSync(join(site, 'plovix.wasm')),
    attendu: /^PLOVIX could not be loaded: this site does not hold all of its files/ },
  { cas: 'the program\'s script is missing', change: (site) => rmSync(join(site, 'plovix.js')),
    attendu: /^PLOVIX could not be loaded: this site does not hold all of its files/ },
  { cas: 'the page\'s table of keys is missing', change: (site) => rmSync(join(site, 'touches.js')),
    attendu: /^PLOVIX could not be loaded: this site does not hold all of its files/ },
  { cas: 'the module is cut short on the server',
    change: (site) => truncateSync(join(site, 'plovix.wasm'), 100000),
    attendu: /^PLOVIX could not be loaded: a file of it came from this site damaged or cut short/ },
  { cas: 'the server\'s security policy blocks WebAssembly',
    entetes: { 'Content-Security-Policy': "default-src 'self'" },
    attendu: /^PLOVIX cannot start in this browser: WebAssembly, which it runs on, is turned off or blocked/ },
  { cas: 'the browser has no WebAssembly', avant: () => { delete window.WebAssembly; },
    attendu: /^PLOVIX cannot start in this browser: WebAssembly, which it runs on, is turned off or blocked/ },
  { cas: 'the page is opened from a file', fichier: true, attendu: /^PLOVIX runs from a web server/ },
];
for (const { cas, change = () => {}, entetes = {}, avant = null, fichier = false, attendu } of EMPECHEMENTS) {
  test(`when ${cas} the page says so in plain words`, async () => {
    const site = copieDuSite();
    change(site);
    const { serveur, adresse } = await sert({ site, entetes });
    const contexte = await nouveauContexte(navigateur);
    if (avant) await contexte.addInitScript(avant);
    const page = await contexte.newPage();
    await page.goto(fichier ? `file://${site}/index.html` : adresse);
    await page.waitForFunction(() => !/^Loading/.test(document.getElementById('etat-texte').textContent));
    const texte = await texteEtat(page);
    assert.match(texte, attendu);
    assert.doesNotMatch(texte, /wasm|abort|exception|undefined|\.js\b/i);
    await contexte.close();
    arrete(serveur);
  });
}

// Waits until the page is served by the worker of `build`, its cache whole
// and the only one of the page.
const MS_MISE_EN_CACHE = 30000;
async function enCache(page, build) {
  const limite = Date.now() + MS_MISE_EN_CACHE;
  for (;;) {
    assert.ok(Date.now() < limite, `the page's files are not in the cache plovix-${build}`);
    const pret = await page.evaluate(async ([nom, n]) => {
      const caches_ = await caches.keys();
      const cache = caches_.includes(nom) ? await caches.open(nom) : null;
      return navigator.serviceWorker.controller !== null && cache !== null &&
             (await cache.keys()).length === n && caches_.filter((n) => n.startsWith('plovix-')).length === 1;
    }, [`plovix-${build}`, GARDES.length]);
    if (pret) return;
    await new Promise((fini) => setTimeout(fini, 100));
  }
}

// Waits until `condition()` holds, for at most 10 s.
async function jusqua(condition, message) {
  for (const limite = Date.now() + 10000; !condition();) {
    assert.ok(Date.now() < limite, message);
    await new Promise((fini) => setTimeout(fini, 50));
  }
}

const buildDe = (site) => /const BUILD = '([^']+)'/.exec(readFileSync(join(site, 'sw.js'), 'utf8'))[1];

test('once visited the page runs with a file missing on its server or the server gone, and a new build ' +
     'replaces the cached one', async () => {
  const site = copieDuSite();
  const { serveur, adresse } = await sert({ site });
  const contexte = await nouveauContexte(navigateur);
  const page = await ouvre(contexte, adresse);
  await enCache(page, buildDe(site));

  // A new build on the server: its page is the one shown at the next visit.
  const index = join(site, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<title>PLOVIX 1.5</title>',
                                                           '<title>PLOVIX 1.5, new build</title>'));
  writeFileSync(join(site, 'sw.js'), readFileSync(join(site, 'sw.js'), 'utf8')
    .replace(/const BUILD = '[^']+'/, 'const BUILD = \'nouvelle\''));
  await page.reload();
  await page.waitForFunction(() => window.plovix.enMarche && window.plovix.premierCadre > 0);
  assert.equal(await page.title(), 'PLOVIX 1.5, new build');
  await enCache(page, 'nouvelle');

  rmSync(join(site, 'plovix.wasm'));
  await page.reload();
  await page.waitForFunction(() => window.plovix.enMarche && window.plovix.premierCadre > 0);

  arrete(serveur);
  await page.reload();
  await page.waitForFunction(() => window.plovix.enMarche && window.plovix.premierCadre > 0);
  assert.equal(await page.title(), 'PLOVIX 1.5, new build');
  await contexte.close();
});

test('the page is installable as a web application with its icon', async () => {
  const { serveur, adresse } = await sert();
  const contexte = await nouveauContexte(navigateur);
  const page = await ouvre(contexte, adresse);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const cdp = await contexte.newCDPSession(page);
  const manifeste = await cdp.send('Page.getAppManifest', {});
  assert.deepEqual(manifeste.errors, []);
  // The SVG, and PNG icons of the sizes every platform takes, one of them maskable.
  const icones = JSON.parse(manifeste.data).icons;
  assert.deepEqual(icones.map((i) => [i.sizes, i.type, i.purpose]),
                   [['any', 'image/svg+xml', 'any'], ['192x192', 'image/png', 'any'], ['512x512', 'image/png', 'any'],
                    ['512x512', 'image/png', 'maskable']]);
  for (const { src, sizes, type } of icones) {
    const icone = await page.request.get(new URL(src, adresse).href);
    assert.equal(icone.headers()['content-type'], type);
    if (type !== 'image/png') continue;
    // A PNG's width and height are the two words after its signature and header's length and type.
    const octets = await icone.body();
    assert.equal(`${octets.readUInt32BE(16)}x${octets.readUInt32BE(20)}`, sizes, `${src} is not ${sizes}`);
  }
  // A test's browser profile is a private one, which installs nothing: that is the only reason allowed.
  const { installabilityErrors: raisons } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(raisons.map((r) => r.errorId).filter((id) => id !== 'in-incognito'), []);
  await contexte.close();
  arrete(serveur);
});

// A server with no cache headers, as the README's python3 -m http.server, lets
// the browser keep a copy of a file changed long ago for a while unasked.
function deployeIlYaUneHeure(site) {
  const avant = new Date(Date.now() - 3600 * 1000);
  for (const nom of readdirSync(site)) utimesSync(join(site, nom), avant, avant);
}

test('under a server that sends no cache headers, the first visit fetches each file once and the first ' +
     'visit after a new build shows the new build', async () => {
  const site = copieDuSite();
  deployeIlYaUneHeure(site);
  const { serveur, requetes, adresse } = await sert({ site, sansEnTetesDeCache: true });
  const contexte = await nouveauContexte(navigateur);
  const page = await ouvre(contexte, adresse);
  await enCache(page, buildDe(site));
  const fichiers = requetes.filter((r) => r.statut === 200).map((r) => r.chemin);
  const parFichier = {};
  for (const f of fichiers) parFichier[f] = (parFichier[f] ?? 0) + 1;
  assert.deepEqual(Object.entries(parFichier).filter(([, n]) => n > 1), [], 'files fetched more than once');
  assert.ok(fichiers.includes('/plovix.wasm'));
  await page.close();

  const index = join(site, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<title>PLOVIX 1.5</title>',
                                                           '<title>PLOVIX 1.5, new build</title>'));
  writeFileSync(join(site, 'sw.js'), readFileSync(join(site, 'sw.js'), 'utf8')
    .replace(/const BUILD = '[^']+'/, 'const BUILD = \'nouvelle\''));
  const visite = await ouvre(contexte, adresse);
  assert.equal(await visite.title(), 'PLOVIX 1.5, new build');
  await contexte.close();
  arrete(serveur);
});

test('once the start-up screen is shown a worker warms the drawing up and ends, and without its script ' +
     'the page runs as well', async () => {
  const sansEchauffement = copieDuSite();
  rmSync(join(sansEchauffement, 'echauffe.js'));
  for (const [site, echauffe] of [[SITE, true], [sansEchauffement, false]]) {
    const { serveur, adresse } = await sert({ site });
    const contexte = await nouveauContexte(navigateur);
    const avis = [];
    contexte.on('console', (m) => avis.push(m.text()));
    const page = await ouvre(contexte, adresse);
    const averti = () => avis.some((a) => a.startsWith('PLOVIX: no warm-up'));
    if (echauffe) {
      await page.waitForFunction(() => window.plovix.echauffe > 0);
      await jusqua(() => page.workers().length === 0, 'the worker has not ended');
      assert.ok(!averti());
    } else {
      await jusqua(averti, 'no warning of the missing warm-up');
      assert.equal(await page.evaluate(() => window.plovix.echauffe), 0);
    }
    assert.deepEqual(page.erreurs, []);
    await contexte.close();
    arrete(serveur);
  }
});

test('the page declares a strict security policy and starts under it', async () => {
  const html = readFileSync(join(SITE, 'index.html'), 'utf8');
  const politique = /<meta http-equiv="Content-Security-Policy"\s+content="([^"]+)">/.exec(html)[1];
  assert.match(politique, /^default-src 'self'; script-src 'self' 'wasm-unsafe-eval';/);
  assert.doesNotMatch(politique, /unsafe-inline|'unsafe-eval'|\*/);
  assert.doesNotMatch(html, /<script>|<style|\sstyle=|\son[a-z]+=/, 'inline script or style in the page');
  const { serveur, adresse } = await sert();
  const contexte = await nouveauContexte(navigateur);
  await contexte.addInitScript(() => {
    window.refusees = [];
    document.addEventListener('securitypolicyviolation', (e) => window.refusees.push(e.violatedDirective));
  });
  const page = await ouvre(contexte, adresse);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  assert.deepEqual(await page.evaluate(() => window.refusees), []);
  // The policy is in force: an inline script put into the page does not run.
  await page.evaluate(() => {
    const script = document.createElement('script');
    script.textContent = 'window.enLigne = true;';
    document.body.appendChild(script);
  });
  await page.waitForFunction(() => window.refusees.length > 0);
  assert.equal(await page.evaluate(() => window.enLigne), undefined);
  await contexte.close();
  arrete(serveur);
});

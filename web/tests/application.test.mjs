// The page as a web application in Debian's chromium, headless: what it says
// while it loads and when it cannot run, and its copy for a visit without the
// server, which a new build replaces, and what makes it installable.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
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

// A copy of the built page that a test may change, without the files named.
function copieDuSite(sans = []) {
  const dossier = mkdtempSync(join(tmpdir(), 'plovix-site-'));
  dossiers.push(dossier);
  cpSync(SITE, dossier, { recursive: true });
  for (const nom of sans) rmSync(join(dossier, nom));
  return dossier;
}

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

// The page in words when the program cannot run: nothing for a developer.
const EMPECHEMENTS = [
  { cas: 'the module is missing', sans: ['plovix.wasm'], attendu: /^PLOVIX could not be loaded/ },
  { cas: 'the program\'s script is missing', sans: ['plovix.js'], attendu: /^PLOVIX could not be loaded/ },
  { cas: 'the page is opened from a file', fichier: true, attendu: /^PLOVIX runs from a web server/ },
];
for (const { cas, sans = [], fichier = false, attendu } of EMPECHEMENTS) {
  test(`when ${cas} the page says so in plain words`, async () => {
    const site = copieDuSite(sans);
    const { serveur, adresse } = await sert({ site });
    const contexte = await nouveauContexte(navigateur);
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
    const pret = await page.evaluate(async (nom) => {
      const caches_ = await caches.keys();
      const cache = caches_.includes(nom) ? await caches.open(nom) : null;
      return navigator.serviceWorker.controller !== null && cache !== null &&
             (await cache.keys()).length === 7 && caches_.filter((n) => n.startsWith('plovix-')).length === 1;
    }, `plovix-${build}`);
    if (pret) return;
    await new Promise((fini) => setTimeout(fini, 100));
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
  assert.deepEqual(JSON.parse(manifeste.data).icons.map((icone) => icone.src), ['plovix.svg']);
  const icone = await page.request.get(new URL('plovix.svg', adresse).href);
  assert.equal(icone.headers()['content-type'], 'image/svg+xml');
  // A test's browser profile is a private one, which installs nothing: that is the only reason allowed.
  const { installabilityErrors: raisons } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(raisons.map((r) => r.errorId).filter((id) => id !== 'in-incognito'), []);
  await contexte.close();
  arrete(serveur);
});

// What the browser tests share: a static server for the built page on
// localhost, Debian's chromium driven headless, the screen read from the
// canvas, clicks and keys at screen coordinates, and the native program's
// pictures of the same scenes.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

const RACINE = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const SITE = process.env.PLOVIX_SITE || join(RACINE, 'build-web/site');
const REFERENCE = process.env.PLOVIX_REFERENCE || join(RACINE, 'build-web/natif/plovix_reference');

export const LARGEUR = 640;
export const HAUTEUR = 480;
// The drawn arrow is 11 x 19 pixels with its tip at the pointer.
export const CURSEUR = { largeur: 11, hauteur: 19 };

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
};

// How long a slow link takes to send the module, in equal parts.
const LENT = { parts: 10, msParPart: 150 };

// Serves a built page (the build's unless `site` says otherwise) on 127.0.0.1
// at a free port, the module over a slow link if `lent`, with the headers
// `entetes` besides its own; resolves to its address and to `requetes`, the
// path and status of every request so far. Its files are read at each request,
// so that a test can change them. It tells the browser to keep no copy, unless
// `sansEnTetesDeCache`: it then answers as `python3 -m http.server` does, with
// no cache header, a Last-Modified date in seconds and "not modified" to a
// request that holds a copy of that date.
export function sert({ site = SITE, lent = false, entetes = {}, sansEnTetesDeCache = false } = {}) {
  const requetes = [];
  const serveur = createServer((requete, reponse) => {
    const chemin = new URL(requete.url, 'http://localhost').pathname;
    const fichier = join(site, chemin === '/' ? 'index.html' : chemin);
    if (!fichier.startsWith(site) || !existsSync(fichier)) {
      requetes.push({ chemin, statut: 404 });
      reponse.writeHead(404).end();
      return;
    }
    let cache = { 'Cache-Control': 'no-store' };
    if (sansEnTetesDeCache) {
      const date = Math.floor(statSync(fichier).mtimeMs / 1000) * 1000;
      if (Date.parse(requete.headers['if-modified-since'] ?? '') >= date) {
        requetes.push({ chemin, statut: 304 });
        reponse.writeHead(304, entetes).end();
        return;
      }
      cache = { 'Last-Modified': new Date(date).toUTCString() };
    }
    requetes.push({ chemin, statut: 200 });
    const octets = readFileSync(fichier);
    reponse.writeHead(200, { 'Content-Type': TYPES[extname(fichier)] || 'application/octet-stream',
                             'Content-Length': octets.length, ...cache, ...entetes });
    if (!lent || extname(fichier) !== '.wasm') {
      reponse.end(octets);
      return;
    }
    const part = Math.ceil(octets.length / LENT.parts);
    let debut = 0;
    const envoie = () => {
      reponse.write(octets.subarray(debut, debut + part));
      debut += part;
      if (debut < octets.length) setTimeout(envoie, LENT.msParPart);
      else reponse.end();
    };
    envoie();
  });
  return new Promise((ok) => {
    serveur.listen(0, '127.0.0.1', () => {
      ok({ serveur, requetes, adresse: `http://127.0.0.1:${serveur.address().port}/` });
    });
  });
}

function cheminChromium() {
  if (process.env.CHROMIUM_PATH) return process.env.CHROMIUM_PATH;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// Debian's chromium, headless, with nothing that reaches beyond this machine.
export function lanceNavigateur() {
  return chromium.launch({
    executablePath: cheminChromium(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// A page the size that fits the screen at scale 2, with the program started
// and its start-up screen drawn. The page's uncaught errors gather in `erreurs`.
export async function ouvre(contexte, adresse) {
  const page = await contexte.newPage();
  page.erreurs = [];
  page.on('pageerror', (erreur) => page.erreurs.push(String(erreur)));
  await page.goto(adresse);
  await page.waitForFunction(() => window.plovix && window.plovix.enMarche && window.plovix.premierCadre > 0);
  await auRepos(page);
  return page;
}

export function nouveauContexte(navigateur) {
  return navigateur.newContext({ viewport: { width: 1400, height: 1100 }, acceptDownloads: true });
}

// Waits until every queued event was read and the screen has not changed for
// `calme` milliseconds.
export async function auRepos(page, calme = 400) {
  await page.waitForFunction((ms) => window.plovix.evenements.length === 0 &&
                                     performance.now() - window.plovix.dernierDessin > ms,
                             calme, { timeout: 60000, polling: 50 });
}

// The client point at the centre of screen pixel (x, y).
export async function point(page, x, y) {
  return page.evaluate(([x, y]) => {
    const r = document.getElementById('ecran').getBoundingClientRect();
    const k = r.width / 640;
    return [r.left + (x + 0.5) * k, r.top + (y + 0.5) * k];
  }, [x, y]);
}

export async function clique(page, x, y) {
  const [cx, cy] = await point(page, x, y);
  await page.mouse.click(cx, cy);
  await auRepos(page, 150);
}

export async function formule(page, y, texte) {
  await clique(page, 315, y);
  await page.keyboard.type(texte);
  await page.keyboard.press('Enter');
  await auRepos(page, 150);
}

// The canvas as 640 x 480 RGB bytes.
export async function ecran(page) {
  const base64 = await page.evaluate(() => {
    const c = document.getElementById('ecran');
    const rgba = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let texte = '';
    for (let i = 0; i < rgba.length; i += 4) texte += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    return btoa(texte);
  });
  return Buffer.from(base64, 'base64');
}

// The pixels where two screens differ, and the rectangle around them.
export function differences(a, b) {
  let n = 0, x1 = LARGEUR, y1 = HAUTEUR, x2 = -1, y2 = -1;
  for (let k = 0; k < LARGEUR * HAUTEUR; ++k) {
    if (a[3 * k] === b[3 * k] && a[3 * k + 1] === b[3 * k + 1] && a[3 * k + 2] === b[3 * k + 2]) continue;
    ++n;
    const x = k % LARGEUR, y = Math.floor(k / LARGEUR);
    x1 = Math.min(x1, x); y1 = Math.min(y1, y); x2 = Math.max(x2, x); y2 = Math.max(y2, y);
  }
  return { n, largeur: x2 - x1 + 1, hauteur: y2 - y1 + 1 };
}

// Pixels of colour 0xRRGGBB in the inclusive rectangle of a screen.
export function compte(ecranRvb, x1, y1, x2, y2, couleur) {
  let n = 0;
  for (let y = y1; y <= y2; ++y) {
    for (let x = x1; x <= x2; ++x) {
      const k = 3 * (y * LARGEUR + x);
      n += ((ecranRvb[k] << 16) | (ecranRvb[k + 1] << 8) | ecranRvb[k + 2]) === couleur;
    }
  }
  return n;
}

// Plays a scene with the native program (headless) in a folder of its own,
// which holds `fichiers` (name: bytes) beforehand: its screen as RGB bytes, and
// the PLOVIX.BMP and PLX-15.DAT it left, if any.
export function reference(scene, fichiers = {}) {
  const dossier = mkdtempSync(join(tmpdir(), `plovix-web-${scene}-`));
  try {
    for (const [nom, octets] of Object.entries(fichiers)) writeFileSync(join(dossier, nom), octets);
    execFileSync(REFERENCE, [scene, 'SCREEN.PPM'], { cwd: dossier });
    const ppm = readFileSync(join(dossier, 'SCREEN.PPM'));
    const entete = `P6\n${LARGEUR} ${HAUTEUR}\n255\n`;
    const lu = (nom) => (existsSync(join(dossier, nom)) ? readFileSync(join(dossier, nom)) : null);
    return { ecran: ppm.subarray(entete.length), bmp: lu('PLOVIX.BMP'), bibliotheque: lu('PLX-15.DAT') };
  } finally {
    rmSync(dossier, { recursive: true, force: true });
  }
}

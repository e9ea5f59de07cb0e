// Times the built page in headless chromium: the start-up (from asking for the
// page to the start-up screen drawn), then DRAW of a sine with AutoX and AutoY
// and of an 80 x 80 shaded saddle, each to the last frame handed to the
// canvas, from the program taking the release on DRAW; and the share of time
// the page's main thread is busy while the program waits for input.
// The saddle is also timed as the native window's figures are, from outside:
// from the release of the button sent to the first read of the canvas that
// shows the whole surface. Those reads run on the page's one thread, after
// the program's turn and the release's acknowledgement, so the same drawing
// is also timed from the release reaching the page (its event's time stamp)
// to the browser's paint after the last frame (an animation frame). Given a
// native build, each run of the page is followed by the same measurement of
// the native window (bench/perf_sonde under an Xvfb of its own, the window at
// twice the size), so that both are taken on the machine in the same state.
// Given built sites (a folder each, the build's by default), each run takes a
// fresh page of each in turn, so that builds are compared on the machine in
// the same state. Prints medians and 90th percentiles, and when the page's
// warm-up was done after the start-up screen.
//   node mesure.mjs [runs] [native build dir | -] [site ...]     after ./scripts/web.sh
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { SITE, auRepos, clique, formule, lanceNavigateur, nouveauContexte, ouvre, sert } from './tests/outils.mjs';

const essais = Number(process.argv[2] || 5);
const natif = process.argv[3] && process.argv[3] !== '-' ? resolve(process.argv[3]) : null;
const sites = process.argv.length > 4 ? process.argv.slice(4).map((s) => resolve(s)) : [SITE];
const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
// The 90th percentile: the value that 90 % of the runs do not exceed.
const p90 = (v) => [...v].sort((a, b) => a - b)[Math.ceil(0.9 * v.length) - 1];
const dort = (ms) => new Promise((ok) => setTimeout(ok, ms));

// ---- The native window, measured by the probe ------------------------------

// An Xvfb of its own for the native program; resolves to its display.
async function lanceXvfb() {
  const dossier = mkdtempSync(join(tmpdir(), 'plovix-mesure-'));
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  let ecrit = '';
  xvfb.stdio[3].on('data', (d) => { ecrit += d; });
  for (let i = 0; i < 100 && !ecrit.includes('\n'); ++i) await dort(50);
  if (!ecrit.includes('\n')) throw new Error('Xvfb did not start');
  return { xvfb, dossier, affichage: `:${ecrit.trim()}` };
}

// One DRAW of the shaded saddle in the native window, release to whole surface, in ms.
function selleNative(x) {
  const sortie = execFileSync(join(natif, 'bench/perf_sonde'), ['memoire', join(natif, 'plovix'), '1'],
                              { cwd: x.dossier, env: { ...process.env, DISPLAY: x.affichage }, encoding: 'utf8' });
  const ligne = sortie.split('\n').find((l) => l.startsWith('surface: DRAW release to whole surface'));
  const m = ligne && ligne.match(/median\s+([\d.]+)/);
  if (!m) throw new Error(`unexpected output of perf_sonde:\n${sortie}`);
  return Number(m[1]);
}

// ---- The page --------------------------------------------------------------

// A fingerprint of the canvas's graph area (17, 37)-(493, 383), computed in the page.
function empreinte(page) {
  return page.evaluate(() => {
    const c = document.getElementById('ecran');
    const k = c.width / 640;
    const d = c.getContext('2d').getImageData(17 * k, 37 * k, 477 * k, 347 * k).data;
    let h = 2166136261;
    for (let i = 0; i < d.length; i += 4) h = Math.imul(h ^ (d[i] | (d[i + 1] << 8) | (d[i + 2] << 16)), 16777619);
    return h >>> 0;
  });
}

// The client point at the centre of screen pixel (x, y).
function point(page, x, y) {
  return page.evaluate(([x, y]) => {
    const r = document.getElementById('ecran').getBoundingClientRect();
    const k = r.width / 640;
    return [r.left + (x + 0.5) * k, r.top + (y + 0.5) * k];
  }, [x, y]);
}

// DRAW, and the time from the program taking its release to the last frame.
async function dessine(page) {
  await clique(page, 600, 415);
  await auRepos(page, 1000);
  const { fin, lu } = await page.evaluate(() => ({ fin: window.plovix.dernierDessin, lu: window.plovix.dernierLu }));
  return fin - lu;
}

// Notes in the page when the release reaches it (the event's time stamp,
// taken as the browser receives it) and when the browser paints after each
// frame handed to the canvas: the first animation frame after it.
function noteRelacheEtPeintures(page) {
  return page.evaluate(() => {
    const m = { relache: 0, cadres: 0, peint: [] };
    window.mesure = m;
    window.addEventListener('mouseup', (e) => { m.relache = e.timeStamp; }, { capture: true, once: true });
    const presente = window.plovix.presente;
    window.plovix.presente = (octets, ecranChange) => {
      presente(octets, ecranChange);
      const n = ++m.cadres;
      requestAnimationFrame(() => { m.peint[n] = performance.now(); });
    };
  });
}

// As the probe does it for the window: Erase, press DRAW, let it go after
// 60 ms and read the graph area until it shows the settled drawing `attendu`.
// Gives that time, and the time from the release reaching the page to the
// paint after the last frame, once the screen has settled.
async function relacheJusquAuDessin(page, attendu) {
  await clique(page, 570, 455);             // Erase
  await auRepos(page, 150);
  const [x, y] = await point(page, 600, 415);
  await page.mouse.move(x, y);
  await page.mouse.down();
  await dort(60);
  await noteRelacheEtPeintures(page);
  const t0 = performance.now();
  await page.mouse.up();
  while (performance.now() - t0 < 2000) {
    if (await empreinte(page) === attendu) {
      const lu = performance.now() - t0;
      await auRepos(page, 150);
      const peint = await page.evaluate(() => window.mesure.peint[window.mesure.cadres] - window.mesure.relache);
      return { lu, peint };
    }
  }
  throw new Error('the saddle did not come back within 2 s');
}

// One fresh page of a site: its figures into `m`.
async function mesurePage(navigateur, adresse, m) {
  const contexte = await nouveauContexte(navigateur);
  const page = await ouvre(contexte, adresse);
  m.demarrages.push(await page.evaluate(() => window.plovix.dernierDessin));
  await formule(page, 410, 'T');
  await formule(page, 435, 'SIN(T)');
  await clique(page, 532, 25);             // AutoX
  await clique(page, 582, 25);             // AutoY
  m.sinus.push(await dessine(page));
  await clique(page, 582, 25);             // AutoY off again: the saddle as the probe draws it
  await clique(page, 535, 415);            // to 3-D
  await formule(page, 410, 'T');
  await formule(page, 435, 'U');
  await formule(page, 460, 'T*U/10');
  await clique(page, 570, 375);            // Hidden facets
  await clique(page, 570, 375);            // Facets
  const { debut, echauffe } = await page.evaluate(() => ({ debut: window.plovix.premierCadre,
                                                           echauffe: window.plovix.echauffe }));
  if (echauffe) m.echauffements.push(echauffe - debut);
  m.surfaces.push(await dessine(page));
  const { lu, peint } = await relacheJusquAuDessin(page, await empreinte(page));
  m.deDehors.push(lu);
  m.peintes.push(peint);
  await contexte.close();
}

// Idle: the renderer's own count of time spent in tasks, over 4 s.
async function repos(navigateur, adresse) {
  const contexte = await nouveauContexte(navigateur);
  const page = await ouvre(contexte, adresse);
  const cdp = await contexte.newCDPSession(page);
  await cdp.send('Performance.enable');
  const mesures = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics
    .map(({ name, value }) => [name, value]));
  const avant = await mesures();
  await page.waitForTimeout(4000);
  const apres = await mesures();
  await contexte.close();
  return (apres.TaskDuration - avant.TaskDuration) / (apres.Timestamp - avant.Timestamp);
}

const serveurs = await Promise.all(sites.map((site) => sert({ site })));
const navigateur = await lanceNavigateur();
const x = natif ? await lanceXvfb() : null;
const figures = sites.map(() => ({ demarrages: [], sinus: [], surfaces: [], deDehors: [], peintes: [],
                                   echauffements: [] }));
const natives = [];
for (let k = 0; k < essais; ++k) {
  for (let s = 0; s < sites.length; ++s) await mesurePage(navigateur, serveurs[s].adresse, figures[s]);
  if (x) natives.push(selleNative(x));
}
const inactivites = [];
for (const { adresse } of serveurs) inactivites.push(await repos(navigateur, adresse));
await navigateur.close();
for (const { serveur } of serveurs) serveur.close();
if (x) {
  x.xvfb.kill();
  rmSync(x.dossier, { recursive: true, force: true });
}
const ligne = (nom, v) => console.log(`${nom}: median ${mediane(v).toFixed(1)} ms, 90th percentile ` +
                                      `${p90(v).toFixed(1)} ms of ${v.length} ` +
                                      `(${v.map((t) => t.toFixed(1)).join(' ')})`);
for (let s = 0; s < sites.length; ++s) {
  const m = figures[s];
  if (sites.length > 1) console.log(`-- ${sites[s]}`);
  ligne('start-up', m.demarrages);
  if (m.echauffements.length) ligne('warm-up done, after the start-up screen', m.echauffements);
  ligne('DRAW of the sine with AutoX and AutoY, from the release taken', m.sinus);
  ligne('80 x 80 shaded saddle, page: from the release taken to the last frame', m.surfaces);
  ligne('80 x 80 shaded saddle, page: from the release sent to the canvas read showing it', m.deDehors);
  ligne('80 x 80 shaded saddle, page: from the release reaching the page to the paint after its last frame',
        m.peintes);
  console.log(`idle: main thread busy ${(100 * inactivites[s]).toFixed(2)} % of 4 s`);
}
if (natives.length) ligne('80 x 80 shaded saddle, window at 2x: from the release sent to the window read showing it',
                          natives);

// Times the built page in headless chromium: the start-up (from asking for the
// page to the start-up screen drawn), then DRAW of a sine with AutoX and AutoY
// and of an 80 x 80 shaded surface, each to the last frame handed to the
// canvas, from the program taking the release on DRAW (and for the surface
// also from the click as the test sends it); and the share of time the page's
// main thread is busy while the program waits for input. Prints the median of
// a few runs.
//   node mesure.mjs [runs]     after ./scripts/web.sh
import { auRepos, clique, formule, lanceNavigateur, nouveauContexte, ouvre, sert } from './tests/outils.mjs';

const essais = Number(process.argv[2] || 5);
const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

const { serveur, adresse } = await sert();
const navigateur = await lanceNavigateur();
const demarrages = [], sinus = [], surfaces = [], depuisClic = [];

// DRAW, and the time from the program taking its release to the last frame.
async function dessine(page) {
  const clic = await page.evaluate(() => performance.now());
  await clique(page, 600, 415);
  await auRepos(page, 1000);
  const { fin, lu } = await page.evaluate(() => ({ fin: window.plovix.dernierDessin, lu: window.plovix.dernierLu }));
  return { depuisRelache: fin - lu, depuisClic: fin - clic };
}
for (let k = 0; k < essais; ++k) {
  const contexte = await nouveauContexte(navigateur);
  const page = await ouvre(contexte, adresse);
  demarrages.push(await page.evaluate(() => window.plovix.dernierDessin));
  await formule(page, 410, 'T');
  await formule(page, 435, 'SIN(T)');
  await clique(page, 532, 25);             // AutoX
  await clique(page, 582, 25);             // AutoY
  sinus.push((await dessine(page)).depuisRelache);
  await clique(page, 535, 415);            // to 3-D
  await formule(page, 410, 'T');
  await formule(page, 435, 'U');
  await formule(page, 460, 'T*U/10');
  await clique(page, 570, 375);            // Hidden facets
  await clique(page, 570, 375);            // Facets
  const surface = await dessine(page);
  surfaces.push(surface.depuisRelache);
  depuisClic.push(surface.depuisClic);
  await contexte.close();
}
// Idle: the renderer's own count of time spent in tasks, over 4 s.
const contexte = await nouveauContexte(navigateur);
const page = await ouvre(contexte, adresse);
const cdp = await contexte.newCDPSession(page);
await cdp.send('Performance.enable');
const mesures = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics
  .map(({ name, value }) => [name, value]));
const avant = await mesures();
await page.waitForTimeout(4000);
const apres = await mesures();
const repos = (apres.TaskDuration - avant.TaskDuration) / (apres.Timestamp - avant.Timestamp);
await navigateur.close();
serveur.close();
const ligne = (nom, v) => console.log(`${nom}: median ${mediane(v).toFixed(0)} ms of ${essais} ` +
                                      `(${v.map((x) => x.toFixed(0)).join(' ')})`);
ligne('start-up', demarrages);
ligne('DRAW of the sine with AutoX and AutoY, from the release taken', sinus);
ligne('80 x 80 shaded surface, from the release taken', surfaces);
ligne('80 x 80 shaded surface, from the click sent', depuisClic);
console.log(`idle: main thread busy ${(100 * repos).toFixed(2)} % of 4 s`);

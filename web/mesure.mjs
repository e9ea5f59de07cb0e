// Times the built page in headless chromium: the start-up (from asking for the
// page to the start-up screen drawn) and an 80 x 80 shaded surface to the last
// frame that changed the screen (at most one frame, 16 ms, after the drawing
// ended), from the program taking the release on DRAW and from the click as
// the test sends it. Prints the median of a few runs.
//   node mesure.mjs [runs]     after ./scripts/web.sh
import { auRepos, clique, formule, lanceNavigateur, nouveauContexte, ouvre, sert } from './tests/outils.mjs';

const essais = Number(process.argv[2] || 5);
const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

const { serveur, adresse } = await sert();
const navigateur = await lanceNavigateur();
const demarrages = [], surfaces = [], depuisClic = [];
for (let k = 0; k < essais; ++k) {
  const contexte = await nouveauContexte(navigateur);
  const page = await ouvre(contexte, adresse);
  demarrages.push(await page.evaluate(() => window.plovix.dernierDessin));
  await clique(page, 535, 415);            // to 3-D
  await formule(page, 410, 'T');
  await formule(page, 435, 'U');
  await formule(page, 460, 'T*U/10');
  await clique(page, 570, 375);            // Hidden facets
  await clique(page, 570, 375);            // Facets
  const clic = await page.evaluate(() => performance.now());
  await clique(page, 600, 415);            // DRAW: the drawing starts when the release is taken
  await auRepos(page, 1000);
  const { fin, lu } = await page.evaluate(() => ({ fin: window.plovix.dernierDessin, lu: window.plovix.dernierLu }));
  surfaces.push(fin - lu);
  depuisClic.push(fin - clic);
  await contexte.close();
}
await navigateur.close();
serveur.close();
const ligne = (nom, v) => console.log(`${nom}: median ${mediane(v).toFixed(0)} ms of ${essais} ` +
                                      `(${v.map((x) => x.toFixed(0)).join(' ')})`);
ligne('start-up', demarrages);
ligne('80 x 80 shaded surface, from the release taken', surfaces);
ligne('80 x 80 shaded surface, from the click sent', depuisClic);

// The web page in Debian's chromium, headless: the screens it shows and the
// files it offers are the native program's for the same clicks and keys.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';

import {
  CURSEUR, auRepos, clique, compte, differences, ecran, formule, lanceNavigateur, nouveauContexte, ouvre, point,
  reference, sert,
} from './outils.mjs';

// Points of the screen layout.
const QUIT = [65, 415];
const APROPOS = [65, 455];
const MODE = [535, 415];
const DRAW = [600, 415];
const EFFACE = [570, 455];
const STYLE = [570, 375];
const OK = [255, 226];
const PARAMETRES = [570, 328];
const DISQUE = [570, 375];
const ENTREE_0 = [135, 20];
const ENTREE_1 = [135, 48];
const RETOUR = [560, 455];
const IMPORT = [85, 455];
const SAUVE = [405, 455];
const TRACE = [570, 200];
const AUTOX = [532, 25];
const O = [620, 25];
const CHAMP_X = 410, CHAMP_Y = 435, CHAMP_Z = 460;
const JAUNE = 0xF3F300;   // colour 4, the curves
const ROUGE = 0xCB0000;   // colour 2, the message box's title

let serveur, adresse, navigateur;

before(async () => {
  ({ serveur, adresse } = await sert());
  navigateur = await lanceNavigateur();
});

after(async () => {
  await navigateur.close();
  serveur.close();
});

// A fresh browser profile each time: empty storage, nothing downloaded yet.
async function pageNeuve() {
  const contexte = await nouveauContexte(navigateur);
  return { contexte, page: await ouvre(contexte, adresse) };
}

// Every test ends here: the page raised no error on the way.
async function termine({ contexte, page }) {
  assert.deepEqual(page.erreurs, []);
  await contexte.close();
}

// The canvas shows the native screen: any difference is the drawn cursor.
function assertMemeEcran(vu, attendu) {
  const d = differences(vu, attendu);
  assert.ok(d.n <= CURSEUR.largeur * CURSEUR.hauteur && d.largeur <= CURSEUR.largeur &&
            d.hauteur <= CURSEUR.hauteur,
            `${d.n} pixels differ over ${d.largeur} x ${d.hauteur}`);
}

// The title of the message box, centred at x = 255 in the 8-pixel font:
// "ERROR !" starts further left than "INFO !". A save waits for the browser's
// storage, so the box may come a while after the click.
async function titreBoite(page) {
  const limite = Date.now() + 10000;
  while (Date.now() < limite) {
    const vu = await ecran(page);
    for (let x = 141; x < 255; ++x) {
      if (compte(vu, x, 186, x, 196, ROUGE) > 0) return x < 255 - 4 * 'INFO !'.length ? 'ERROR !' : 'INFO !';
    }
    await auRepos(page, 100);
  }
  return null;
}

// The page's library as the Download button offers it.
async function telecharge(page) {
  const telechargement = page.waitForEvent('download');
  await page.click('#telecharge');
  const offert = await telechargement;
  assert.equal(offert.suggestedFilename(), 'PLX-15.DAT');
  return readFileSync(await offert.path());
}

// Presses keys while noting whether the page kept them from the browser.
async function presseEtNote(page, touches) {
  await page.evaluate(() => {
    // Back and Forward (Alt+Left, Alt+Right) then stay in this page.
    history.pushState(null, '', '#avant');
    history.pushState(null, '', '#apres');
    if (!window.retenues) {
      window.addEventListener('keydown', (e) => {
        if (!['Alt', 'Control', 'Shift'].includes(e.key)) window.retenues.push(e.defaultPrevented);
      });
    }
    window.retenues = [];
  });
  for (const t of touches) await page.keyboard.press(t);
  return page.evaluate(() => window.retenues);
}

test('the start-up screen is the native one, scaled by a whole factor and crisp', async (t) => {
  const { contexte, page } = await pageNeuve();
  assertMemeEcran(await ecran(page), reference('start').ecran);
  const style = await page.evaluate(() => {
    const c = document.getElementById('ecran');
    return { largeur: c.getBoundingClientRect().width, hauteur: c.getBoundingClientRect().height,
             rendu: getComputedStyle(c).imageRendering };
  });
  assert.deepEqual(style, { largeur: 1280, hauteur: 960, rendu: 'pixelated' });
  const temps = await page.evaluate(() => window.plovix.dernierDessin);
  t.diagnostic(`start-up: start-up screen drawn ${temps.toFixed(0)} ms after the page was asked for`);
  await termine({ contexte, page });
});

// The sine of the start-up window: sin(pi/2) = 1 lies at pixel (291, 193).
function assertSinus(vu) {
  assert.ok(compte(vu, 286, 188, 296, 198, JAUNE) > 0, 'no curve pixel near the top of the sine');
  assert.ok(compte(vu, 17, 37, 493, 383, JAUNE) > 300, 'the sine is not drawn');
  assert.equal(compte(vu, 17, 37, 493, 120, JAUNE), 0, 'curve pixels far above the sine');
}

// On a desktop the screen takes the largest whole number of display pixels
// for each of its pixels that fits the whole view, or of CSS pixels where that
// is larger, nothing kept aside. On a touch screen (a phone, a tablet) it takes
// the largest size that fits in whole display pixels, its pixels one or two
// display pixels wide. A view smaller than one display pixel for each pixel
// holds it whole, scaled down. Either way it lies wholly in the view.
const ECHELLES = [
  { largeur: 1920, hauteur: 960, dpr: 1, attendu: [1280, 960] },     // a maximised window: 2 display pixels
  { largeur: 1000, hauteur: 800, dpr: 2, attendu: [960, 720] },      // 3 display pixels, 1.5 CSS pixels
  { largeur: 1536, hauteur: 740, dpr: 1.25, attendu: [640, 480] },   // 1 CSS pixel: 800 x 600 display pixels, not 640 x 480
  { largeur: 600, hauteur: 400, dpr: 1, attendu: [533, 400] },       // smaller than the screen
  { largeur: 390, hauteur: 844, dpr: 3, tactile: true, attendu: [390, 877 / 3] },    // a phone upright: 1170 x 877
  { largeur: 844, hauteur: 390, dpr: 3, tactile: true, attendu: [520, 390] },        // the phone turned: 1560 x 1170
  { largeur: 820, hauteur: 1180, dpr: 2, tactile: true, attendu: [820, 615] },       // a tablet upright: 1640 x 1230
  { largeur: 1180, hauteur: 820, dpr: 2, tactile: true, attendu: [1093, 820] },      // the tablet turned: 2186 x 1640
  { largeur: 320, hauteur: 568, dpr: 2, tactile: true, attendu: [320, 240] },        // a small phone: 1 display pixel
];
// A context that emulates the view, as a phone or a tablet when `tactile`.
function contexteVue(largeur, hauteur, dpr, tactile = false) {
  return navigateur.newContext({ viewport: { width: largeur, height: hauteur }, deviceScaleFactor: dpr,
                                 isMobile: tactile, hasTouch: tactile });
}

// Whether the screen lies wholly in the view, and its size in display pixels.
async function placeEcran(page) {
  return page.evaluate(() => {
    const r = document.getElementById('ecran').getBoundingClientRect();
    const vue = document.documentElement;
    return { dedans: r.left >= 0 && r.top >= 0 && r.right <= vue.clientWidth && r.bottom <= vue.clientHeight,
             taille: [Math.round(r.width * devicePixelRatio), Math.round(r.height * devicePixelRatio)] };
  });
}

for (const { largeur, hauteur, dpr, tactile = false, attendu } of ECHELLES) {
  test(`in a ${largeur} x ${hauteur} view at ${dpr} display pixels a CSS pixel${tactile ? ' on a touch screen' : ''} ` +
       `the whole screen is ${attendu.map((n) => Math.round(n)).join(' x ')}`, async () => {
    const contexte = await contexteVue(largeur, hauteur, dpr, tactile);
    const page = await ouvre(contexte, adresse);
    const { dedans, taille } = await placeEcran(page);
    assert.deepEqual(taille, attendu.map((n) => Math.round(n * dpr)));
    assert.ok(dedans, 'the screen does not lie wholly in the view');
    await termine({ contexte, page });
  });
}

test('turning a phone or resizing its view keeps the whole screen in the view, as large as fits', async () => {
  const contexte = await contexteVue(390, 844, 3, true);
  const page = await ouvre(contexte, adresse);
  for (const [largeur, hauteur, attendu] of [[844, 390, [1560, 1170]], [390, 844, [1170, 877]], [390, 600, [1170, 877]],
                                              [300, 200, [800, 600]]]) {
    await page.setViewportSize({ width: largeur, height: hauteur });
    await page.waitForFunction((l) => Math.round(document.getElementById('ecran').getBoundingClientRect().width *
                                                 devicePixelRatio) === l, attendu[0]);
    assert.deepEqual(await placeEcran(page), { dedans: true, taille: attendu }, `in ${largeur} x ${hauteur}`);
  }
  await termine({ contexte, page });
});

// Smaller than one display pixel for each pixel, the screen is shown averaged
// down: a frame of single lines five pixels apart, rows then columns, shows
// every line, where the browser's own scaling drops some.
const REDUCTIONS = [
  { largeur: 600, hauteur: 400, dpr: 1 },
  { largeur: 400, hauteur: 300, dpr: 1 },
  { largeur: 340, hauteur: 500, dpr: 1 },
  { largeur: 500, hauteur: 400, dpr: 1.25 },
];
for (const { largeur, hauteur, dpr } of REDUCTIONS) {
  test(`in a ${largeur} x ${hauteur} view at ${dpr} display pixels a CSS pixel no row or column of the screen ` +
       'is dropped', async () => {
    const contexte = await contexteVue(largeur, hauteur, dpr);
    const page = await ouvre(contexte, adresse);
    for (const sens of ['rows', 'columns']) {
      const manquees = await page.evaluate((sens) => {
        const rgba = new Uint8Array(640 * 480 * 4);
        for (let k = 0; k < 640 * 480; ++k) {
          const allume = (sens === 'rows' ? Math.floor(k / 640) : k % 640) % 5 === 0;
          rgba.fill(allume ? 255 : 0, 4 * k, 4 * k + 3);
          rgba[4 * k + 3] = 255;
        }
        window.plovix.presente(rgba, false);
        // What the view shows: the averaged canvas, one of its pixels a display pixel.
        const toile = document.getElementById('reduit');
        const r = toile.getBoundingClientRect();
        if (toile.hidden || Math.round(r.width * devicePixelRatio) !== toile.width) return 'not shown 1:1';
        const vu = toile.getContext('2d').getImageData(0, 0, toile.width, toile.height).data;
        const n = sens === 'rows' ? toile.height : toile.width;
        const echelle = n / (sens === 'rows' ? 480 : 640);
        const manquees = [];
        for (let ligne = 0; ligne < n / echelle; ligne += 5) {
          let plus = 0;
          for (let i = Math.floor(ligne * echelle); i < Math.ceil((ligne + 1) * echelle); ++i) {
            const [x, y] = sens === 'rows' ? [toile.width >> 1, i] : [i, toile.height >> 1];
            const k = 4 * (y * toile.width + x);
            plus = Math.max(plus, vu[k]);
          }
          if (plus < 64) manquees.push(ligne);
        }
        return manquees;
      }, sens);
      assert.deepEqual(manquees, [], `${sens} dropped`);
    }
    await termine({ contexte, page });
  });
}

test('in a view smaller than the screen, AutoX and O in its top corner take clicks', async () => {
  const contexte = await navigateur.newContext({ viewport: { width: 600, height: 400 } });
  const page = await ouvre(contexte, adresse);
  // A pressed button shows its bevel the other way round: the pixel inside its
  // top-left corner changes colour.
  for (const [[x, y], coinX] of [[AUTOX, 511], [O, 611]]) {
    const k = 3 * (11 * 640 + coinX);
    const coin = (vu) => vu.subarray(k, k + 3).toString('hex');
    const avant = coin(await ecran(page));
    await clique(page, x, y);
    assert.notEqual(coin(await ecran(page)), avant, `the button at ${x}, ${y} took no click`);
  }
  await termine({ contexte, page });
});

test('the screen follows a change of the display pixel ratio', async () => {
  const contexte = await navigateur.newContext({ viewport: { width: 1000, height: 800 } });
  const page = await ouvre(contexte, adresse);
  const largeur = () => page.evaluate(() => document.getElementById('ecran').getBoundingClientRect().width);
  assert.equal(await largeur(), 640);
  const cdp = await contexte.newCDPSession(page);
  await cdp.send('Emulation.setDeviceMetricsOverride', { width: 1000, height: 800, deviceScaleFactor: 2,
                                                         mobile: false });
  await page.waitForFunction(() => window.devicePixelRatio === 2);
  await page.waitForFunction(() => document.getElementById('ecran').getBoundingClientRect().width === 960);
  await termine({ contexte, page });
});

// Which keys the page hands to the program in each of its states, and which it
// leaves to the browser; each list ends on the key that leaves the state.
const TOUCHES = [
  { etat: 'the main loop', entre: async () => {},
    touches: [['F3', false], ['F4', false], ['F6', false], ['F7', false], ['F10', false], ['Alt+d', false],
              ['Alt+f', false], ['Alt+ArrowLeft', false], ['Alt+ArrowRight', false], ['Home', false],
              ['End', false], ['PageUp', false], ['PageDown', false], ['Insert', false], ['ArrowUp', false],
              ['ArrowDown', false], ['a', false], ['Enter', false], ['Shift+Tab', false]] },
  { etat: 'a field', entre: (page) => clique(page, 315, CHAMP_X),
    touches: [['a', true], ['Shift+Digit1', true], ['Backspace', true], ['Backspace', true], ['ArrowLeft', true],
              ['ArrowRight', true], ['Delete', true], ['Control+a', true], ['Control+b', true], ['Space', false],
              ['Escape', false], ['F1', false], ['ArrowUp', false], ['Home', true], ['End', true], ['Alt+x', false],
              ['Enter', true]] },
  { etat: 'trace mode', entre: async (page) => {
    await formule(page, CHAMP_X, 'T');
    await formule(page, CHAMP_Y, 'SIN(T)');
    await clique(page, ...TRACE);
    await auRepos(page);
  }, touches: [['+', true], ['-', true], ['a', false], ['ArrowRight', false], ['F1', false], ['Enter', true]] },
  { etat: 'the about box', entre: (page) => clique(page, ...APROPOS),
    touches: [['F12', false], ['Tab', false], ['Shift+Tab', false], ['ArrowUp', true]] },
];
for (const { etat, entre, touches } of TOUCHES) {
  test(`in ${etat} the program takes only the keys it reads, the others stay the browser's`, async () => {
    const { contexte, page } = await pageNeuve();
    await entre(page);
    const retenues = await presseEtNote(page, touches.map(([t]) => t));
    assert.deepEqual(touches.map(([t, r], k) => [t, retenues[k]]), touches);
    await termine({ contexte, page });
  });
}

test('Tab and Shift+Tab move the keyboard off the screen to the library buttons, whose keys stay theirs, ' +
     'and back', async () => {
  const { contexte, page } = await pageNeuve();
  const focus = () => page.evaluate(() => document.activeElement.id);
  assert.equal(await focus(), 'ecran');
  await page.keyboard.press('Tab');
  assert.equal(await focus(), 'telecharge');
  assert.deepEqual(await presseEtNote(page, ['F1']), [false], 'F1 went to the program');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focus(), 'ecran');
  // Back on the screen, the keyboard shows there as a ring.
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('ecran')).outlineStyle), 'solid');
  assert.deepEqual(await presseEtNote(page, ['F1']), [true], 'F1 did not go to the program');
  await auRepos(page);
  await clique(page, ...OK);   // the export's message box
  await termine({ contexte, page });
});

// Each text with its editing keys leaves y(t)=SIN(T) in the field.
const EDITIONS = [
  { tape: 'SIN(T)Q', touches: ['Backspace'] },
  { tape: 'SIN(QT)', touches: ['ArrowLeft', 'ArrowLeft', 'Backspace'] },
  { tape: 'SIN(TQ)', touches: ['ArrowLeft', 'ArrowLeft', 'Delete'] },
  { tape: 'QSIN(T)', touches: [...Array(10).fill('ArrowLeft'), 'Delete'] },   // no further left than "y(t)="
  { tape: 'SIN(T', touches: ['ArrowLeft', 'ArrowRight', 'Shift+Digit0'] },
];
for (const { tape, touches } of EDITIONS) {
  test(`typing ${tape} then ${touches.join(' ')} in a field draws the sine`, async () => {
    const { contexte, page } = await pageNeuve();
    await formule(page, CHAMP_X, 'T');
    await clique(page, 315, CHAMP_Y);
    await page.keyboard.type(tape);
    for (const t of touches) await page.keyboard.press(t);
    await page.keyboard.press('Enter');
    await auRepos(page, 150);
    await clique(page, ...DRAW);
    await auRepos(page);
    assertSinus(await ecran(page));
    await termine({ contexte, page });
  });
}

// The mapping in the page's long double, a 128-bit software type, gives the
// rows of the window's 80-bit one: y = 1e-18 in the window -10..10 x -1..5
// lies on row 321.99999999999999994, which double would round onto the axis.
test('a curve a hair above a row is drawn on that row, as the native program draws it', async () => {
  const { contexte, page } = await pageNeuve();
  await clique(page, ...PARAMETRES);
  for (const [y, valeur] of [[120, '-1'], [145, '5']]) {
    await clique(page, 570, y);
    for (let k = 0; k < 8; k++) await page.keyboard.press('Backspace');
    await page.keyboard.type(valeur);
    await page.keyboard.press('Enter');
    await auRepos(page, 150);
  }
  await clique(page, ...PARAMETRES);   // Back
  await formule(page, CHAMP_X, 'T');
  await formule(page, CHAMP_Y, '1/1E18');
  await clique(page, ...DRAW);
  await auRepos(page);
  const vu = await ecran(page);
  assert.equal(compte(vu, 22, 321, 487, 321, JAUNE), 466, 'the curve is not on row 321');
  assert.equal(compte(vu, 17, 322, 493, 322, JAUNE), 0, 'the curve lies on the axis, row 322');
  assertMemeEcran(vu, reference('precision').ecran);
  await termine({ contexte, page });
});

const EXPORTS = [
  { touche: 'F1', scene: 'curve-f1' },
  { touche: 'F2', scene: 'curve-f2' },   // the image inverted for printing
];
for (const { touche, scene } of EXPORTS) {
  test(`a typed curve is drawn and ${touche} offers the native PLOVIX.BMP byte for byte`, async () => {
    const { contexte, page } = await pageNeuve();
    await formule(page, CHAMP_X, 'T');
    await formule(page, CHAMP_Y, 'SIN(T)');
    await clique(page, ...DRAW);
    await auRepos(page);
    assertSinus(await ecran(page));

    const telechargement = page.waitForEvent('download');
    assert.deepEqual(await presseEtNote(page, [touche]), [true], `${touche} went on to the browser`);
    const offert = await telechargement;
    assert.equal(offert.suggestedFilename(), 'PLOVIX.BMP');
    await auRepos(page);
    await clique(page, ...OK);
    await auRepos(page);

    const natif = reference(scene);
    const octets = readFileSync(await offert.path());
    assert.ok(natif.bmp && octets.equals(natif.bmp), 'the BMP differs from the native one');
    assertMemeEcran(await ecran(page), natif.ecran);
    await termine({ contexte, page });
  });
}

test('the about box and its stroked font are the native ones, and a key closes it', async () => {
  const { contexte, page } = await pageNeuve();
  await clique(page, ...APROPOS);
  await auRepos(page);
  const boite = await ecran(page);
  assertMemeEcran(boite, reference('about').ecran);
  await page.keyboard.press('Escape');
  await auRepos(page);
  assert.ok(differences(await ecran(page), boite).n > 1000, 'the about box stays after a key');
  await termine({ contexte, page });
});

// A key that closes the about box stays for the main loop, as in the window:
// F1 and F2 export, Alt-X quits.
const CLOTURES = [
  { touche: 'F1', effet: async (page) => {
    const telechargement = page.waitForEvent('download');
    await page.keyboard.press('F1');
    assert.equal((await telechargement).suggestedFilename(), 'PLOVIX.BMP');
    assert.equal(await titreBoite(page), 'INFO !');
    await clique(page, ...OK);
  } },
  { touche: 'Alt+x', effet: async (page) => {
    await page.keyboard.press('Alt+x');
    await page.waitForFunction(() => !window.plovix.enMarche);
    assert.equal(await page.evaluate(() => window.plovix.statut), 1);
  } },
];
for (const { touche, effet } of CLOTURES) {
  test(`${touche} closes the about box and then acts as in the main loop`, async () => {
    const { contexte, page } = await pageNeuve();
    await clique(page, ...APROPOS);
    await auRepos(page);
    await effet(page);
    await termine({ contexte, page });
  });
}

test('an 80 x 80 shaded surface is drawn as the native program draws it', async (t) => {
  const { contexte, page } = await pageNeuve();
  await clique(page, ...MODE);
  await formule(page, CHAMP_X, 'T');
  await formule(page, CHAMP_Y, 'U');
  await formule(page, CHAMP_Z, 'T*U/10');
  await clique(page, ...STYLE);   // Hidden facets
  await clique(page, ...STYLE);   // Facets
  await clique(page, ...DRAW);   // the drawing starts when the release is taken
  await auRepos(page, 1000);
  const duree = await page.evaluate(() => window.plovix.dernierDessin - window.plovix.dernierLu);
  assertMemeEcran(await ecran(page), reference('surface').ecran);
  t.diagnostic(`surface: 80 x 80 facets drawn in ${duree.toFixed(0)} ms in the page`);
  await termine({ contexte, page });
});

// ---- Touch

const ZOOMBOX = [570, 165];
const LEGENDE = [110, 20, 400, 30];   // the caption strip of the read-outs

// A fresh page on a touch screen with a mouse as well (a tablet's or a
// laptop's), the size of the desktop tests' view.
async function pageTactile() {
  const contexte = await navigateur.newContext({ viewport: { width: 1400, height: 1100 }, hasTouch: true });
  const page = await ouvre(contexte, adresse);
  page.cdp = await contexte.newCDPSession(page);
  return { contexte, page };
}

// A finger put on screen pixel `de`, moved through `par` in a straight line
// in `pas` steps, and lifted there after `ms`.
async function doigt(page, de, { a = de, pas = 10, ms = 0 } = {}) {
  const [x0, y0] = await point(page, ...de);
  const [x1, y1] = await point(page, ...a);
  const touche = (type, points) => page.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touche('touchStart', [{ x: x0, y: y0 }]);
  if (a !== de) {
    for (let k = 1; k <= pas; ++k) {
      await touche('touchMove', [{ x: x0 + (x1 - x0) * k / pas, y: y0 + (y1 - y0) * k / pas }]);
    }
  }
  if (ms > 0) await page.waitForTimeout(ms);
  await touche('touchEnd', []);
  await auRepos(page, 150);
}

async function sinusTrace(page) {
  await formule(page, CHAMP_X, 'T');
  await formule(page, CHAMP_Y, 'SIN(T)');
  await clique(page, ...DRAW);
  await auRepos(page);
}

test('a tap on ZoomBox and a finger dragged over the graph zoom as the mouse does', async () => {
  const { contexte, page } = await pageTactile();
  await sinusTrace(page);
  await doigt(page, ZOOMBOX);
  await doigt(page, [100, 100], { a: [300, 250] });
  await auRepos(page);
  assertMemeEcran(await ecran(page), reference('zoom').ecran);
  await termine({ contexte, page });
});

test('a long press on the screen opens no menu of the browser', async () => {
  const { contexte, page } = await pageTactile();
  await page.evaluate(() => {
    window.menus = [];
    window.addEventListener('contextmenu', (e) => window.menus.push(e.defaultPrevented));
  });
  await doigt(page, [255, 200], { ms: 1500 });
  // Headless chromium opens no menu for a long press: the event a browser
  // sends then is sent here.
  await page.evaluate(() => document.getElementById('ecran').dispatchEvent(
    new PointerEvent('contextmenu', { bubbles: true, cancelable: true, pointerType: 'touch' })));
  const menus = await page.evaluate(() => window.menus);
  assert.ok(menus.length > 0 && menus.every((empeche) => empeche), 'a menu was let through');
  const style = await page.evaluate(() => {
    const s = getComputedStyle(document.getElementById('ecran'));
    return [s.touchAction, s.userSelect];
  });
  assert.deepEqual(style, ['none', 'none']);
  await termine({ contexte, page });
});

test('in trace mode the page\'s buttons give + - and Enter to a touch screen', async () => {
  const { contexte, page } = await pageTactile();
  await sinusTrace(page);
  assert.equal(await page.isVisible('#trace'), false);
  await doigt(page, TRACE);
  await auRepos(page);
  const [x1, y1, x2, y2] = LEGENDE;
  const legende = async () => {
    const vu = await ecran(page);
    const rangee = (y) => vu.subarray(3 * (y * 640 + x1), 3 * (y * 640 + x2 + 1));
    return Buffer.concat(Array.from({ length: y2 - y1 + 1 }, (_, k) => rangee(y1 + k))).toString('hex');
  };
  const depart = await legende();
  const tape = async (id) => {
    await page.tap(`#${id}`);
    await auRepos(page, 150);
  };
  await tape('trace-plus');
  assert.notEqual(await legende(), depart, '+ did not move the cross');
  await tape('trace-moins');
  assert.equal(await legende(), depart, '- did not move the cross back');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'ecran');
  await tape('trace-fin');
  await page.waitForFunction(() => window.plovix.lues === 'commandes');
  assert.equal(await page.isVisible('#trace'), false);
  await termine({ contexte, page });
});

test('a field edited after a tap takes the text of the on-screen keyboard, and Enter ends the edit and ' +
     'hides it', async () => {
  const { contexte, page } = await pageTactile();
  const auClavier = () => page.evaluate(() => document.activeElement.id === 'clavier' &&
                                              !document.getElementById('clavier').hidden);
  // A touch keyboard gives its text as changes of the input's value, with no keys.
  const change = (valeur) => page.evaluate((v) => {
    const clavier = document.getElementById('clavier');
    clavier.value = v;
    clavier.dispatchEvent(new InputEvent('input', { inputType: 'insertText' }));
  }, valeur);
  for (const [y, tape] of [[CHAMP_X, ['T']], [CHAMP_Y, ['S', 'SI', 'SIM', 'SI', 'SIN(T)']]]) {
    await doigt(page, [315, y]);
    await page.waitForFunction(() => document.activeElement.id === 'clavier');
    assert.equal(await page.inputValue('#clavier'), y === CHAMP_X ? 'x(t)=' : 'y(t)=');
    for (const t of tape) await change(`${y === CHAMP_X ? 'x' : 'y'}(t)=${t}`);
    await auRepos(page, 150);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.plovix.lues === 'commandes');
    assert.ok(!await auClavier(), 'the keyboard stays after Enter');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'ecran');
  }
  await doigt(page, DRAW);
  await auRepos(page);
  assertSinus(await ecran(page));
  // With the mouse, a field is typed on the screen, with no keyboard shown.
  await clique(page, 315, CHAMP_X);
  assert.ok(!await auClavier(), 'a click brought the on-screen keyboard');
  await page.keyboard.press('Enter');
  await termine({ contexte, page });
});

// ---- Screen readers

// The live regions of the browser's accessibility tree, each with the text it
// holds, and the names of the page's own controls.
async function accessibilite(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes: noeuds } = await cdp.send('Accessibility.getFullAXTree');
  const parId = new Map(noeuds.map((n) => [n.nodeId, n]));
  const texte = (n) => (n.role?.value === 'StaticText' ? n.name?.value ?? '' :
    (n.childIds ?? []).map((id) => parId.get(id)).filter(Boolean).map(texte).join(''));
  const vivants = noeuds.filter((n) => (n.properties ?? []).some((p) => p.name === 'live'))
    .map((n) => texte(n)).filter((t) => t !== '');
  const noms = noeuds.filter((n) => !n.ignored && !['StaticText', 'InlineTextBox'].includes(n.role?.value))
    .map((n) => n.name?.value).filter(Boolean);
  await cdp.detach();
  return { vivants, noms };
}

test('a screen reader hears the button under the pointer, the field being edited and a message box, ' +
     'and the page\'s controls by their names', async () => {
  const { contexte, page } = await pageNeuve();
  const entend = async (attendu) => {
    const limite = Date.now() + 10000;
    for (;;) {
      const { vivants } = await accessibilite(page);
      if (vivants.includes(attendu)) return;
      assert.ok(Date.now() < limite, `"${attendu}" is not heard: ${JSON.stringify(vivants)}`);
      await page.waitForTimeout(100);
    }
  };
  await page.mouse.move(...await point(page, ...DRAW));
  await entend('DRAW');
  await page.mouse.move(...await point(page, ...TRACE));
  await entend('Trace');
  await clique(page, 315, CHAMP_X);
  await page.keyboard.type('SIN(');
  await entend('Editing x(t)=SIN(');
  await page.keyboard.press('Enter');
  await entend('ERROR ! \')\' expected !');
  const { noms } = await accessibilite(page);
  for (const nom of ['PLOVIX\'s screen', 'Download PLX-15.DAT', 'Open PLX-15.DAT…']) {
    assert.ok(noms.includes(nom), `no control named ${nom}: ${JSON.stringify(noms)}`);
  }
  await clique(page, ...OK);
  await termine({ contexte, page });
});

// Whether button 2 reads Cancel: its red label, wider than Quit's, reaches column 41.
async function litAnnuler(page) {
  return compte(await ecran(page), 41, 401, 48, 429, ROUGE) >= 3;
}

test('a long drawing appears as it goes while the browser keeps painting, and Cancel stops it partial', async () => {
  const { contexte, page } = await pageNeuve();
  // Corners far outside the window flatten each facet against the frame: a
  // drawing of some tens of milliseconds, made ten times as long by running
  // the page's thread at a tenth of its speed, some ten frames.
  await clique(page, ...MODE);
  await formule(page, CHAMP_X, '1000*SIN(999*T*U)');
  await formule(page, CHAMP_Y, '1000*COS(999*T+U)');
  await formule(page, CHAMP_Z, '1000*SIN(77*T*U)');
  await clique(page, ...STYLE);   // Hidden facets
  await clique(page, ...STYLE);   // Facets
  const cdp = await contexte.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 10 });
  // The times of the frames handed to the canvas and of the browser's paints.
  await page.evaluate(() => {
    window.cadres = [];
    window.peintures = [];
    const presente = window.plovix.presente;
    window.plovix.presente = (octets, ecranChange) => {
      presente(octets, ecranChange);
      if (ecranChange) window.cadres.push(performance.now());
    };
    const peint = (t) => {
      window.peintures.push(t);
      requestAnimationFrame(peint);
    };
    requestAnimationFrame(peint);
  });
  await clique(page, ...DRAW);
  await auRepos(page, 1000);
  const complet = await ecran(page);
  const { cadres, peintures } = await page.evaluate(() => {
    const { dernierLu, dernierDessin } = window.plovix;
    const pendant = (t) => t > dernierLu && t < dernierDessin;
    return { cadres: window.cadres.filter(pendant).length, peintures: window.peintures.filter(pendant).length };
  });
  assert.ok(cadres >= 3, `${cadres} frames reached the canvas before the last one`);
  assert.ok(peintures >= 3, `the browser painted ${peintures} times while the surface was drawn`);

  // Cancel pressed as soon as the drawing starts, and held until it stops.
  await clique(page, ...EFFACE);
  const lu = await page.evaluate(() => window.plovix.dernierLu);
  await page.mouse.click(...await point(page, ...DRAW));
  await page.waitForFunction((avant) => window.plovix.dernierLu > avant, lu, { polling: 1 });
  await page.mouse.move(...await point(page, ...QUIT));
  await page.mouse.down();
  await page.waitForTimeout(200);
  await page.mouse.up();
  await auRepos(page);
  assert.ok(!await litAnnuler(page), 'Quit did not get its label back');
  assert.ok(await page.evaluate(() => window.plovix.enMarche), 'Cancel ended the program');
  assert.ok(differences(await ecran(page), complet).n > 1000, 'the cancelled drawing was complete');
  await termine({ contexte, page });
});

test('a library saved in the page is there after a reload and downloads as the native file byte for byte',
     async () => {
  const { contexte, page } = await pageNeuve();
  await formule(page, CHAMP_X, 'COS(3*T)');
  await formule(page, CHAMP_Y, 'SIN(2*T)');
  await clique(page, ...PARAMETRES);
  await clique(page, ...DISQUE);
  await clique(page, ...ENTREE_0);   // its name is edited in place
  for (let k = 0; k < 5; ++k) await page.keyboard.press('Backspace');
  await page.keyboard.type('Lissajous');
  await page.keyboard.press('Enter');
  await auRepos(page, 150);   // the name is taken before the next click
  await clique(page, ...IMPORT);
  await clique(page, ...SAUVE);
  assert.equal(await titreBoite(page), 'INFO !');
  await clique(page, ...OK);
  // The library as saved has reached the browser's storage.
  await page.waitForFunction(() => window.plovix.bibliothequeGardee ===
                                   window.Module.FS.stat('/plovix/PLX-15.DAT').mtime.getTime());

  await page.reload();
  await page.waitForFunction(() => window.plovix.enMarche && window.plovix.premierCadre > 0);
  await auRepos(page);
  const bibliotheque = await page.evaluate(() => new TextDecoder('latin1').decode(
    window.Module.FS.readFile('/plovix/PLX-15.DAT')));
  assert.match(bibliotheque, /Lissajous/);
  assert.match(bibliotheque, /COS\(3\*T\)/);
  // The program reads it back: its library panel is the native one after the same save.
  await clique(page, ...PARAMETRES);
  await clique(page, ...DISQUE);
  await auRepos(page);
  const natif = reference('library');
  assertMemeEcran(await ecran(page), natif.ecran);
  assert.ok((await telecharge(page)).equals(natif.bibliotheque), 'the library differs from the native one');
  await termine({ contexte, page });
});

// Renames entry 1 of the library panel, which is open.
async function renommeEntree1(page, nom) {
  await clique(page, ...ENTREE_1);   // selected
  await clique(page, ...ENTREE_1);   // and its name edited in place
  for (let k = 0; k < 5; ++k) await page.keyboard.press('Backspace');
  await page.keyboard.type(nom);
  await page.keyboard.press('Enter');
  await auRepos(page, 150);
}

async function sauveEtFerme(page) {
  await clique(page, ...SAUVE);
  const titre = await titreBoite(page);
  await clique(page, ...OK);
  return titre;
}

test('two tabs: a rename saved in one keeps the function the other saved; each shows the merged library, ' +
     'the first at once, the other when its panel opens again', async () => {
  const contexte = await nouveauContexte(navigateur);
  const b = await ouvre(contexte, adresse);   // opened first, its panel showing the library as it was then
  await clique(b, ...PARAMETRES);
  await clique(b, ...DISQUE);
  const a = await ouvre(contexte, adresse);
  await formule(a, CHAMP_X, 'COS(3*T)');
  await formule(a, CHAMP_Y, 'SIN(2*T)');
  await clique(a, ...PARAMETRES);
  await clique(a, ...DISQUE);
  await clique(a, ...IMPORT);
  assert.equal(await sauveEtFerme(a), 'INFO !');
  assert.match((await telecharge(b)).toString('latin1'), /^EMPTY\r\nx\(t\)=COS\(3\*T\)\r\n/,
               'a Download in the other tab does not offer what this one saved');

  await renommeEntree1(b, 'Renamed');
  assert.equal(await sauveEtFerme(b), 'INFO !');
  const fusion = await telecharge(b);
  assert.match(fusion.toString('latin1'), /^EMPTY\r\nx\(t\)=COS\(3\*T\)\r\ny\(t\)=SIN\(2\*T\)\r\n/);
  assert.match(fusion.toString('latin1'), /\r\nRenamed\r\nEMPTY\r\n/);
  const panneau = reference('disk', { 'PLX-15.DAT': fusion }).ecran;
  await clique(b, ...ENTREE_0);   // its formulas are a's now
  assertMemeEcran(await ecran(b), panneau);

  await clique(a, ...RETOUR);
  await clique(a, ...DISQUE);
  await auRepos(a);
  assertMemeEcran(await ecran(a), panneau);
  assert.ok((await telecharge(a)).equals(fusion), 'the tabs hold different libraries');
  for (const page of [a, b]) assert.deepEqual(page.erreurs, []);
  await contexte.close();
});

test('a Save while another tab holds the library waits for it, then says it is in use and writes nothing',
     async () => {
  const { contexte, page } = await pageNeuve();
  const avant = await bibliothequeFaite(page);
  // The lock is the origin's: taken here, it stands for another tab's.
  await page.evaluate(() => new Promise((pris) => {
    navigator.locks.request('PLOVIX PLX-15.DAT', () => {
      pris();
      return new Promise((rendu) => { window.rendVerrou = rendu; });
    });
  }));
  await clique(page, ...IMPORT);
  assert.equal(await sauveEtFerme(page), 'ERROR !');
  assert.ok((await telecharge(page)).equals(avant), 'the library changed');
  await page.evaluate(() => window.rendVerrou());
  assert.equal(await sauveEtFerme(page), 'INFO !');
  assert.ok(!(await telecharge(page)).equals(avant), 'the second Save wrote nothing');
  await termine({ contexte, page });
});

// A browser that refuses its storage from the start (site data blocked), or
// once the page has started (storage full). Either way what Save wrote is still
// in the page, to be downloaded.
const REFUS = [
  { quand: 'by having no indexedDB at all', avant: true, refuse: () => {
    for (const nom of ['indexedDB', 'webkitIndexedDB']) delete window[nom];
  } },
  { quand: 'from the start', avant: true, refuse: () => {
    IDBFactory.prototype.open = () => {
      throw new DOMException('The user denied permission to access the database.', 'SecurityError');
    };
  } },
  { quand: 'once the page has started', avant: false, refuse: () => {
    const ecrit = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...parametres) {
      if (window.refus) throw new DOMException('The storage is full.', 'QuotaExceededError');
      return ecrit.apply(this, parametres);
    };
  } },
];
for (const { quand, avant, refuse } of REFUS) {
  test(`a browser that refuses its storage ${quand} is said so, and Save shows an error box`, async () => {
    const contexte = await nouveauContexte(navigateur);
    await contexte.addInitScript(refuse);
    const page = await ouvre(contexte, adresse);
    const note = () => page.textContent('#stockage');
    if (avant) assert.match(await note(), /does not keep the library/);
    else assert.equal(await note(), '');
    await clique(page, ...PARAMETRES);
    await clique(page, ...DISQUE);   // the library is made, and kept while the storage still takes it
    if (!avant) {
      // The panel opens once the new library is written, which takes the storage's time.
      await page.waitForFunction(() => {
        try {
          return window.plovix.bibliothequeGardee === window.Module.FS.stat('/plovix/PLX-15.DAT').mtime.getTime();
        } catch (erreur) {
          return false;   // not written yet
        }
      });
    }
    await page.evaluate(() => { window.refus = true; });
    await clique(page, ...IMPORT);
    await clique(page, ...SAUVE);
    assert.equal(await titreBoite(page), 'ERROR !');
    await clique(page, ...OK);
    await page.waitForFunction(() => /does not keep the library/.test(document.getElementById('stockage').textContent));
    assert.match((await telecharge(page)).toString('latin1'), /^EMPTY\r\nx\(t\)=\r\n/);
    await termine({ contexte, page });
  });
}

// A library made by other means: a name too long for its button, a token as
// long as a text holds, numbers that are no numbers or out of range, lone CR
// and LF line ends, bytes of the code page above 127, a tab and a DOS end of
// file, and an end in the middle of an entry.
const HOSTILE = Buffer.concat([
  Buffer.from(`${'N'.repeat(40)}\r\nx(t)=COS(T)\ny(t)=SIN(T)\rEMPTY\r\ntmin=${'9'.repeat(74)}\r\n`, 'latin1'),
  Buffer.from('tmax=PI\r\numin=-1\r\numax=1\r\nabc\r\n1e999\r\n-5\r\n5\r\n-32768\r\n7\r\n', 'latin1'),
  Buffer.from([0xff, 0x0d, 0x0a, 0x80, 0x9f, 0x09, 0x1a, 0x0d, 0x0a]),
  Buffer.from('Last\r\nx(t)=T', 'latin1'),
]);

const OUVERTURES = [
  { facon: 'the file picker', ouvre: async (page, octets) => {
    const choix = page.waitForEvent('filechooser');
    await page.click('#ouvre');
    await (await choix).setFiles({ name: 'PLX-15.DAT', mimeType: 'application/octet-stream', buffer: octets });
  } },
  { facon: 'a file dropped on the page', ouvre: async (page, octets) => {
    const transfert = await page.evaluateHandle((base64) => {
      const donnees = new DataTransfer();
      donnees.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], 'PLX-15.DAT'));
      return donnees;
    }, octets.toString('base64'));
    await page.dispatchEvent('#ecran', 'drop', { dataTransfer: transfert });
  } },
];
for (const { facon, ouvre: ouvreFichier } of OUVERTURES) {
  test(`a hostile library opened through ${facon} is read as the native program reads it and downloads ` +
       'back byte for byte', async () => {
    const { contexte, page } = await pageNeuve();
    await ouvreFichier(page, HOSTILE);
    await page.waitForFunction(() => /is now the library/.test(document.getElementById('avis').textContent));
    assert.ok((await telecharge(page)).equals(HOSTILE), 'the library downloaded differs from the one opened');
    await clique(page, ...PARAMETRES);
    await clique(page, ...DISQUE);
    await auRepos(page);
    assertMemeEcran(await ecran(page), reference('disk', { 'PLX-15.DAT': HOSTILE }).ecran);
    await termine({ contexte, page });
  });
}

// The page's library as the program made it, and what the page says beside the screen.
async function bibliothequeFaite(page) {
  await clique(page, ...PARAMETRES);
  await clique(page, ...DISQUE);   // the program makes its library
  await page.waitForFunction(() => window.plovix.bibliothequeGardee !== null);
  return telecharge(page);
}
const avis = (page) => page.textContent('#avis');

// Files that are no library, each refused before anything is asked: a 40 kB
// JPEG picture taken by mistake, either way.
const JPEG = Buffer.concat([Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10]), Buffer.from('JFIF'),
                           Buffer.alloc(40000, 7)]);
const REFUS_JPEG = new RegExp('PLX-15\\.DAT is not a PLOVIX library: it holds bytes that are no text ' +
                              '\\(byte 5 is 0x00\\)\\. The library stays');
const PAS_DES_BIBLIOTHEQUES = [
  { quoi: 'a file far larger than any library', par: OUVERTURES[0],
    octets: Buffer.alloc(17 * 1024 * 1024, 'A'), raison: /far too large/ },
  { quoi: 'a JPEG picture', par: OUVERTURES[0], octets: JPEG, raison: REFUS_JPEG },
  { quoi: 'a JPEG picture', par: OUVERTURES[1], octets: JPEG, raison: REFUS_JPEG },
  { quoi: 'a text with a line longer than any value', par: OUVERTURES[0],
    octets: Buffer.from(`Name\r\nx(t)=T\ny(t)=${'T+'.repeat(40)}T\r\n`, 'latin1'),
    raison: /its line 3 is longer than any value of a library \(more than 79 characters\)/ },
  { quoi: 'an empty file', par: OUVERTURES[1], octets: Buffer.alloc(0), raison: /it is empty/ },
];
for (const { quoi, par, octets, raison } of PAS_DES_BIBLIOTHEQUES) {
  test(`${quoi}, opened through ${par.facon}, is refused with a message and the page's library stays`, async () => {
    const { contexte, page } = await pageNeuve();
    const avant = await bibliothequeFaite(page);
    const questions = [];
    page.on('dialog', (question) => {
      questions.push(question.message());
      question.dismiss();
    });
    await par.ouvre(page, octets);
    await page.waitForFunction(() => /is not a PLOVIX library/.test(document.getElementById('avis').textContent));
    assert.match(await avis(page), raison);
    assert.deepEqual(questions, []);
    assert.ok((await telecharge(page)).equals(avant), 'the library changed');
    assert.equal(await page.isVisible('#restaure'), false);
    await termine({ contexte, page });
  });
}

test('a library opened over the page\'s is taken only once the user says so, told what replaces what; ' +
     'one click restores the one replaced, and a reload keeps both', async () => {
  const { contexte, page } = await pageNeuve();
  const premiere = reference('library').bibliotheque;   // one function
  await OUVERTURES[0].ouvre(page, premiere);   // over no library: nothing to ask
  await page.waitForFunction(() => /is now the library/.test(document.getElementById('avis').textContent));
  assert.equal(await page.isVisible('#restaure'), false);

  // Each opening of the second one is answered in turn: no, then yes.
  const questions = [];
  const reponses = [false, true];
  page.on('dialog', (question) => {
    questions.push(question.message());
    if (reponses.shift()) question.accept();
    else question.dismiss();
  });
  await OUVERTURES[1].ouvre(page, HOSTILE);
  await page.waitForFunction(() => /was not opened/.test(document.getElementById('avis').textContent));
  assert.ok((await telecharge(page)).equals(premiere), 'a library refused by the user replaced the page\'s');
  await page.evaluate(() => { document.getElementById('avis').textContent = ''; });
  await OUVERTURES[1].ouvre(page, HOSTILE);
  await page.waitForFunction(() => /is now the library/.test(document.getElementById('avis').textContent));
  assert.equal(questions.length, 2);
  assert.match(questions[0], new RegExp(`^Replace this page's library PLX-15\\.DAT \\(1 function, saved .+\\) ` +
                                        `with PLX-15\\.DAT \\(2 functions, ${HOSTILE.length} bytes\\)\\?`));
  assert.match(questions[0], /"Restore the previous PLX-15\.DAT"/);
  assert.ok((await telecharge(page)).equals(HOSTILE), 'the library accepted is not the page\'s');

  await page.click('#restaure');
  await page.waitForFunction(() => /is the library again/.test(document.getElementById('avis').textContent));
  assert.ok((await telecharge(page)).equals(premiere), 'the library replaced did not come back');

  await page.reload();
  await page.waitForFunction(() => window.plovix.enMarche && window.plovix.premierCadre > 0);
  assert.ok((await telecharge(page)).equals(premiere), 'the restored library was not kept');
  await page.click('#restaure');   // the one it replaced is the previous one now
  await page.waitForFunction(() => /is the library again/.test(document.getElementById('avis').textContent));
  assert.ok((await telecharge(page)).equals(HOSTILE), 'the second restore did not undo the first');
  await termine({ contexte, page });
});

const FINS = [
  { nom: 'Quit', statut: 0, fin: (page) => clique(page, ...QUIT) },
  { nom: 'Alt-X', statut: 1, fin: async (page) => {
    assert.deepEqual(await presseEtNote(page, ['Alt+x']), [true], 'Alt-X went on to the browser');
  } },
];
for (const { nom, statut, fin } of FINS) {
  test(`${nom} ends the program with status ${statut}; the page says so in words, shows the pointer ` +
       'and starts it again', async () => {
    const { contexte, page } = await pageNeuve();
    await fin(page);
    await page.waitForFunction(() => !window.plovix.enMarche);
    assert.equal(await page.evaluate(() => window.plovix.statut), statut);
    assert.equal(await page.textContent('#message'), `PLOVIX was closed with ${nom}.`);
    assert.notEqual(await page.evaluate(() => getComputedStyle(document.getElementById('ecran')).cursor), 'none');
    assert.equal(await page.isVisible('#relance'), true);
    await page.click('#relance');
    await page.waitForFunction(() => window.plovix && window.plovix.enMarche && window.plovix.premierCadre > 0);
    assert.equal(await page.isVisible('#fin'), false);
    await termine({ contexte, page });
  });
}

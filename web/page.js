// The page's side of the browser build. The program (plovix.js) polls it for
// the mouse and key events queued here and hands it frames to paint; the page
// keeps the program's working folder in the browser's storage, offers every
// exported picture as a download, moves the library in and out of the browser,
// and says in words what is happening: loading, a missing module, the end.
// A module: its names stay its own, away from those of plovix.js, which it
// loads once `Module` is ready. Its keys, and the numbers it shares with the
// program's front end, come from touches.js, which the build writes from the
// program's own tables.

import {
  CODES, CODES_CTRL, SCANS, SCANS_ALT, UNICODE_CHAMP,
  BOUGE, APPUI, RELACHE, CARACTERE, CODE, ETENDUE, PERTE_FOCUS, LUES, ANNONCES,
} from './touches.js';

const LARGEUR = 640;
const HAUTEUR = 480;
const DOSSIER = '/plovix';              // the program's working directory
const BIBLIOTHEQUE = 'PLX-15.DAT';      // the library file, kept across reloads
const IMAGE = 'PLOVIX.BMP';             // written by F1 and F2
const PRECEDENTE = 'PLX-15.BAK';        // the library that Open or a drop last replaced
const MS_SURVEILLANCE = 200;            // how often the two files and the pixel ratio are looked at
// A library file is a few kilobytes; a file far larger than any library is
// refused before it fills the browser's memory.
const OCTETS_MAX_BIBLIOTHEQUE = 16 * 1024 * 1024;

const ecran = document.getElementById('ecran');
const contexte = ecran.getContext('2d', { alpha: false });
const etat = document.getElementById('etat');
const avis = document.getElementById('avis');
const stockage = document.getElementById('stockage');

// The scan code of Alt with a letter from A to Z.
const scanAlt = (lettre) => SCANS_ALT[lettre.charCodeAt(0) - 'A'.charCodeAt(0)];
// The keys that the program's modes read: the main loop's, and a field's
// editing keys (Ctrl+A and Ctrl+B it takes as Left and Right).
const COMMANDES = [SCANS.F1, SCANS.F2, scanAlt('X')];
const EDITION = [SCANS.ArrowLeft, SCANS.ArrowRight, SCANS.Delete, SCANS.Home, SCANS.End];
const EDITION_CODES = [CODES.Enter, CODES.Backspace, CODES_CTRL.KeyA, CODES_CTRL.KeyB];
// The characters a field takes.
const CARACTERES_CHAMP = new Set(UNICODE_CHAMP.map((c) => String.fromCodePoint(c)));
// Mouse buttons of the page (left, middle, right) as the driver's bits.
const BITS_BOUTON = [1, 4, 2];

// What the tests and the curious can read: whether the program runs, its exit
// status, which keys it reads, when the program last took an event, when the
// screen was first and last drawn, the modification time of the library last
// kept in the browser's storage, whether that storage refused the page from
// the start (the folder then lives in memory only), whether the working folder
// is ready, why the program could not start, and when the warm-up was done.
const page = {
  evenements: [],
  enMarche: false,
  dossierPret: false,
  empeche: null,
  statut: null,
  lues: 'commandes',
  dernierLu: 0,
  dernierDessin: 0,
  premierCadre: 0,
  bibliothequeGardee: null,
  stockageRefuse: false,
  echauffe: 0,
};
window.plovix = page;

// ---- Words on the page -----------------------------------------------------------

// The line over the screen: loading, or why the program cannot run.
function ditEtat(texte, progression = null) {
  etat.hidden = texte === null;
  document.getElementById('etat-texte').textContent = texte ?? '';
  const barre = document.getElementById('etat-barre');
  barre.hidden = progression === null;
  if (progression !== null) barre.value = progression;
}

// The line beside the screen about the library last downloaded or opened;
// the one about the browser's storage (`stockage`) stays apart.
function ditAvis(texte) {
  avis.textContent = texte;
}

// ---- Screen ------------------------------------------------------------------

// The screen's size in CSS pixels, and whether it is shown smaller than one
// display pixel for each of its pixels. On a desktop: the largest whole
// number of the display's own pixels for each screen pixel at which it fits
// the whole view, or a whole number of CSS pixels where that is larger (at a
// ratio such as 1.25 the pixels are then one or two display pixels wide,
// still sharp). On a touch screen (a phone, a tablet), whose view is the
// whole page, the largest size that fits, in whole display pixels: its pixels
// are then one or two display pixels wide or high. In a view too small for
// one display pixel each, the largest size that fits, whose size in display
// pixels `reduit` gives (null otherwise): the screen is then shown averaged
// down to it (`reduction`).
function tailleEcran(largeurVue, hauteurVue, dpr, tactile) {
  const ajuste = Math.min(largeurVue * dpr / LARGEUR, hauteurVue * dpr / HAUTEUR);
  if (ajuste < 1 || tactile) {
    const [l, h] = [Math.floor(LARGEUR * ajuste), Math.floor(HAUTEUR * ajuste)];
    return { largeur: l / dpr, hauteur: h / dpr, reduit: ajuste < 1 ? [l, h] : null };
  }
  const k = Math.floor(ajuste);
  const kCss = Math.floor(Math.min(largeurVue / LARGEUR, hauteurVue / HAUTEUR));
  if (kCss * dpr > k) return { largeur: LARGEUR * kCss, hauteur: HAUTEUR * kCss, reduit: null };
  return { largeur: LARGEUR * k / dpr, hauteur: HAUTEUR * k / dpr, reduit: null };
}

// The screen shown smaller than one display pixel for each of its pixels:
// each display pixel is the average of the screen pixels it covers, in part
// or whole, so that no row or column of the screen is dropped (as the
// browser's own scaling does, which turned "Trace" into "Traoc") and its
// letters stay readable. The average is drawn on a canvas of the display's
// own pixels over the screen, which keeps the screen's pixels and its events.
const reduction = {
  toile: document.getElementById('reduit'),
  colonnes: null,   // for each display column, the first screen column it covers and their weights
  lignes: null,     // the same for the rows
  cadre: null,      // the last frame shown, to be averaged again at a new size

  // The reduced size in display pixels, or null for none.
  taille(dimensions) {
    this.toile.hidden = dimensions === null;
    if (dimensions === null) {
      this.colonnes = this.lignes = null;
      return;
    }
    const [l, h] = dimensions;
    if (this.colonnes && this.colonnes.length === l && this.lignes.length === h) return;
    this.toile.width = l;
    this.toile.height = h;
    this.colonnes = poidsDeReduction(LARGEUR, l);
    this.lignes = poidsDeReduction(HAUTEUR, h);
    if (this.cadre && this.cadre.length > 0) this.montre(this.cadre);
  },

  // Averages the frame, rows then columns, onto the reduced canvas.
  montre(rgba) {
    this.cadre = rgba;
    if (!this.colonnes) return;
    const l = this.colonnes.length, h = this.lignes.length;
    const rangees = new Float32Array(HAUTEUR * l * 3);
    for (let y = 0; y < HAUTEUR; ++y) {
      for (let x = 0; x < l; ++x) {
        const { debut, poids } = this.colonnes[x];
        let r = 0, v = 0, b = 0;
        for (let j = 0, k = 4 * (y * LARGEUR + debut); j < poids.length; ++j, k += 4) {
          r += poids[j] * rgba[k];
          v += poids[j] * rgba[k + 1];
          b += poids[j] * rgba[k + 2];
        }
        const m = 3 * (y * l + x);
        rangees[m] = r;
        rangees[m + 1] = v;
        rangees[m + 2] = b;
      }
    }
    const image = new ImageData(l, h);
    for (let y = 0; y < h; ++y) {
      const { debut, poids } = this.lignes[y];
      for (let x = 0; x < l; ++x) {
        let r = 0, v = 0, b = 0;
        for (let j = 0, m = 3 * (debut * l + x); j < poids.length; ++j, m += 3 * l) {
          r += poids[j] * rangees[m];
          v += poids[j] * rangees[m + 1];
          b += poids[j] * rangees[m + 2];
        }
        const k = 4 * (y * l + x);
        image.data[k] = r;
        image.data[k + 1] = v;
        image.data[k + 2] = b;
        image.data[k + 3] = 255;
      }
    }
    this.toile.getContext('2d', { alpha: false }).putImageData(image, 0, 0);
  },
};

// For each of `n` display pixels along an axis of `N` screen pixels, the first
// screen pixel it covers and the share of each one it covers in its average.
function poidsDeReduction(N, n) {
  const pas = N / n;
  return Array.from({ length: n }, (_, i) => {
    const a = i * pas, b = Math.min(N, (i + 1) * pas);
    const debut = Math.floor(a);
    const poids = [];
    for (let j = debut; j < b; ++j) poids.push((Math.min(j + 1, b) - Math.max(j, a)) / pas);
    return { debut, poids };
  });
}

// A touch screen, as its main pointer says.
const tactile = window.matchMedia('(pointer: coarse)');

// Sizes the screen for the view, then puts the library's buttons beside it
// when they fit there, else under it (reached by scrolling if need be).
function ajusteEchelle() {
  ratioVu = window.devicePixelRatio;
  const vue = document.documentElement;
  const { largeur, hauteur, reduit } = tailleEcran(vue.clientWidth, vue.clientHeight, window.devicePixelRatio || 1,
                                                   tactile.matches);
  ecran.style.width = `${largeur}px`;
  ecran.style.height = `${hauteur}px`;
  reduction.taille(reduit);
  const outils = document.getElementById('outils');
  document.body.classList.remove('dessous');
  const place = outils.offsetWidth + parseFloat(getComputedStyle(outils).marginLeft);
  document.body.classList.toggle('dessous', vue.clientWidth - largeur < place);
}

// A change of the display's pixel ratio (another monitor, the browser's zoom)
// comes with no event of its own in every browser: the ratio is looked at
// every so often.
let ratioVu = window.devicePixelRatio;
setInterval(() => {
  if (window.devicePixelRatio !== ratioVu) ajusteEchelle();
}, MS_SURVEILLANCE);

// A rotation of the device comes as a resize; a tablet that gets or loses its
// keyboard and touchpad changes its main pointer.
window.addEventListener('resize', ajusteEchelle);
tactile.addEventListener('change', ajusteEchelle);
ajusteEchelle();

page.ouvre = () => {
  page.enMarche = true;
  ditEtat(null);
  ecran.classList.add('en-marche');
  ajusteEchelle();
  ecran.focus();
};

// `octets` holds the 640 x 480 pixels as the canvas stores them, in the
// program's memory: the canvas takes them from there, with no copy between.
page.presente = (octets, ecranChange) => {
  const cadre = new ImageData(new Uint8ClampedArray(octets.buffer, octets.byteOffset, octets.length), LARGEUR);
  contexte.putImageData(cadre, 0, 0);
  reduction.montre(cadre.data);
  if (ecranChange) {
    page.dernierDessin = performance.now();
    if (!page.premierCadre) {
      page.premierCadre = page.dernierDessin;
      echauffe();
    }
  }
};

// A message through a channel comes back after whatever waits (input,
// painting) but without the delay of a timer.
const canal = new MessageChannel();
const reveils = [];
canal.port1.onmessage = () => reveils.shift()();
page.cede = () => new Promise((reveil) => {
  reveils.push(reveil);
  canal.port2.postMessage(0);
});

// The program waiting for input sleeps until the next event, for at most `ms`;
// an event already queued wakes it at once.
let reveilParEvenement = null;
page.attend = (ms) => new Promise((reveil) => {
  const minuterie = setTimeout(fin, page.evenements.length > 0 ? 0 : ms);
  function fin() {
    clearTimeout(minuterie);
    reveilParEvenement = null;
    reveil();
  }
  reveilParEvenement = fin;
});

// ---- Mouse and keyboard --------------------------------------------------------

// The program takes the oldest event, if any, at its polls.
page.prends = () => {
  const ev = page.evenements.shift();
  if (ev) page.dernierLu = performance.now();
  return ev;
};

// The program says which keys it reads from now on.
page.touches = (n) => {
  page.lues = LUES[n] ?? 'commandes';
  boutonsTrace.hidden = page.lues !== 'trace';
  if (page.lues === 'edition') ouvreClavier();
  else fermeClavier();
};

// While the program computes, only the last of several moves in a row is kept.
function pousse(genre, a, b = 0, c = 0) {
  if (!page.enMarche) return;
  const dernier = page.evenements[page.evenements.length - 1];
  if (genre === BOUGE && dernier && dernier.genre === BOUGE) page.evenements.pop();
  page.evenements.push({ genre, a, b, c });
  if (reveilParEvenement) reveilParEvenement();
}

// The screen pixel under the pointer (outside the screen too: the driver confines it).
function position(e) {
  const r = ecran.getBoundingClientRect();
  return [Math.floor((e.clientX - r.left) * LARGEUR / r.width),
          Math.floor((e.clientY - r.top) * HAUTEUR / r.height)];
}

function bouton(e, genre) {
  const bit = BITS_BOUTON[e.button];
  if (!bit) return;
  const [x, y] = position(e);
  pousse(genre, bit, x, y);
}

ecran.addEventListener('mousedown', (e) => {
  if (!page.enMarche) return;
  e.preventDefault();
  ecran.focus();
  bouton(e, APPUI);
});
window.addEventListener('mouseup', (e) => bouton(e, RELACHE));
window.addEventListener('mousemove', (e) => pousse(BOUGE, ...position(e)));
ecran.addEventListener('contextmenu', (e) => {
  if (page.enMarche) e.preventDefault();
});
window.addEventListener('blur', () => pousse(PERTE_FOCUS, 0));

// ---- Touch ---------------------------------------------------------------------

// A finger or a pen on the screen is the left button held where it touches:
// a tap is a click, a drag a drag (the zoom box). Only the first finger counts;
// the screen keeps it until it is lifted, even off the screen, and the browser
// neither scrolls nor zooms under it (page.css). The mouse keeps its own events.

const BIT_GAUCHE = BITS_BOUTON[0];
// The kind of pointer that last pressed on the screen: after a finger, the
// device is taken to have no keyboard at hand.
let dernierPointeur = 'mouse';

function doigt(e) {
  return e.pointerType !== 'mouse' && e.isPrimary && page.enMarche;
}

ecran.addEventListener('pointerdown', (e) => {
  dernierPointeur = e.pointerType;
  if (!doigt(e)) return;
  e.preventDefault();   // no mouse events made up from the touch
  ecran.setPointerCapture(e.pointerId);
  ecran.focus();
  pousse(APPUI, BIT_GAUCHE, ...position(e));
});
ecran.addEventListener('pointermove', (e) => {
  if (doigt(e) && ecran.hasPointerCapture(e.pointerId)) pousse(BOUGE, ...position(e));
});
for (const fin of ['pointerup', 'pointercancel']) {
  ecran.addEventListener(fin, (e) => {
    if (!doigt(e) || !ecran.hasPointerCapture(e.pointerId)) return;
    pousse(RELACHE, BIT_GAUCHE, ...position(e));
    // A tap that started an edit: a browser shows its keyboard only for a
    // focus that a touch gives, so it is given here if it can be.
    ouvreClavier();
  });
}

// Trace mode reads only + - and Enter: while it lasts, buttons beside the
// screen give them, for a touch screen without keys. They take no focus, so
// that the keyboard stays on the screen.
const boutonsTrace = document.getElementById('trace');
for (const [id, genre, valeur] of [['trace-moins', CARACTERE, '-'.codePointAt(0)],
                                   ['trace-plus', CARACTERE, '+'.codePointAt(0)], ['trace-fin', CODE, CODES.Enter]]) {
  const b = document.getElementById(id);
  b.addEventListener('pointerdown', (e) => e.preventDefault());
  b.addEventListener('mousedown', (e) => e.preventDefault());
  b.addEventListener('click', () => {
    if (page.lues === 'trace') pousse(genre, valeur);
  });
}

// The whole page goes full screen, so that the screen keeps a whole scale.
function basculePleinEcran() {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen();
}

// The key as the window version gives it: a kind and its value, or null for
// a key that the program never reads (F5, F11, F12, Meta, most of Ctrl).
function traduit(e) {
  if (e.metaKey) return null;
  const altGr = e.getModifierState('AltGraph');
  const alt = e.altKey && !altGr;
  if (e.ctrlKey && !altGr) {
    if (alt || e.shiftKey || !Object.hasOwn(CODES_CTRL, e.code)) return null;
    return { genre: CODE, valeur: CODES_CTRL[e.code] };
  }
  const lettre = /^Key([A-Z])$/.exec(e.code);
  if (Object.hasOwn(CODES, e.key)) return alt ? null : { genre: CODE, valeur: CODES[e.key] };
  if (Object.hasOwn(SCANS, e.key)) return alt ? null : { genre: ETENDUE, valeur: SCANS[e.key] };
  if (alt) return lettre ? { genre: ETENDUE, valeur: scanAlt(lettre[1]) } : null;
  if ([...e.key].length === 1) return { genre: CARACTERE, valeur: e.key.codePointAt(0), texte: e.key };
  return null;
}

// Whether the program reads this key now: the main loop only its commands, a
// field its characters and editing keys, trace mode + - and Enter, a wait for
// any key every key the window version gives (F1, F2 or Alt-X that closes the
// about box then acts in the main loop, as in the window). Tab is never taken,
// so that the keyboard can leave the screen.
function lue(touche) {
  const { genre, valeur } = touche;
  switch (page.lues) {
    case 'edition':
      return (genre === CARACTERE && CARACTERES_CHAMP.has(touche.texte)) ||
             (genre === CODE && EDITION_CODES.includes(valeur)) ||
             (genre === ETENDUE && EDITION.includes(valeur));
    case 'trace':
      return (genre === CARACTERE && (touche.texte === '+' || touche.texte === '-')) ||
             (genre === CODE && valeur === CODES.Enter);
    case 'une_touche':
      return !(genre === CODE && valeur === CODES.Tab);
    default:
      return genre === ETENDUE && COMMANDES.includes(valeur);
  }
}

// A key the program reads goes to it and no further; every other key stays
// the browser's, and so does every key while the keyboard is on one of the
// page's own buttons. Alt+Enter shows the page full screen.
function touche(e) {
  if (!page.enMarche) return;
  if (document.activeElement !== ecran && document.activeElement !== document.body) return;
  const alt = e.altKey && !e.getModifierState('AltGraph');
  if (alt && e.key === 'Enter' && !e.ctrlKey && !e.metaKey) {
    if (!e.repeat) basculePleinEcran();
    e.preventDefault();
    return;
  }
  const traduite = traduit(e);
  if (!traduite || !lue(traduite)) return;
  if (traduite.genre === CARACTERE) pousse(CARACTERE, traduite.valeur);
  else pousse(traduite.genre, traduite.valeur);
  e.preventDefault();
}
window.addEventListener('keydown', touche);

// ---- The on-screen keyboard ---------------------------------------------------

// While a field is edited on a device whose last press on the screen was a
// finger, a text input takes the focus, so that the device shows its keyboard;
// what is typed into it goes to the program. Keys that a keyboard gives as
// keys go as on the screen; text that a touch keyboard gives as changes of
// the input's value (composed, corrected) goes as the characters added and
// the Backspaces for the characters taken away. Enter ends the edit, and with
// it the keyboard.
const clavier = document.getElementById('clavier');
let texteDuChamp = '';    // the field's text as the program last said it
let miroir = '';          // the input's value, as passed on to the program so far
let aRecopier = false;    // the field's text is still to be put into the input

function ouvreClavier() {
  if (page.lues !== 'edition' || dernierPointeur === 'mouse' || document.activeElement === clavier) return;
  clavier.hidden = false;
  clavier.value = miroir = texteDuChamp;
  aRecopier = true;
  clavier.focus({ preventScroll: true });
}

function fermeClavier() {
  if (clavier.hidden) return;
  const avecFocus = document.activeElement === clavier;
  clavier.hidden = true;
  if (avecFocus) ecran.focus({ preventScroll: true });
}

// The field's text, said once the edit has started, goes into the input.
function recopieChamp(texte) {
  texteDuChamp = texte;
  if (!aRecopier || texte === '' || document.activeElement !== clavier) return;
  clavier.value = miroir = texte;
  aRecopier = false;
}

clavier.addEventListener('keydown', (e) => {
  if (e.isComposing || e.key === 'Unidentified') return;
  const traduite = traduit(e);
  if (!traduite) return;
  if (lue(traduite)) pousse(traduite.genre, traduite.valeur);
  if (lue(traduite) || traduite.genre === CARACTERE) e.preventDefault();
});

clavier.addEventListener('input', () => {
  const valeur = clavier.value;
  let commun = 0;
  while (commun < valeur.length && commun < miroir.length && valeur[commun] === miroir[commun]) ++commun;
  for (let k = commun; k < miroir.length; ++k) pousse(CODE, CODES.Backspace);
  for (const c of valeur.slice(commun)) {
    if (CARACTERES_CHAMP.has(c)) pousse(CARACTERE, c.codePointAt(0));
  }
  miroir = valeur;
  aRecopier = false;
});

// ---- What the screen says ---------------------------------------------------

// The program's texts for a screen reader, each kind in a live region of its
// own: a message box's, the field being edited, the label of the button under
// the pointer.
const LIEUX_DITS = ANNONCES.map((nom) => document.getElementById(`dit-${nom}`));
page.dit = (genre, texte) => {
  const champ = ANNONCES[genre] === 'champ';
  if (champ) recopieChamp(texte);
  const lieu = LIEUX_DITS[genre];
  if (lieu) lieu.textContent = champ && texte !== '' ? `Editing ${texte}` : texte;
};

// ---- Files ---------------------------------------------------------------------

const dates = {};

function chemin(nom) {
  return `${DOSSIER}/${nom}`;
}

function dateDe(nom) {
  try {
    return Module.FS.stat(chemin(nom)).mtime.getTime();
  } catch (erreur) {
    return null;   // no such file
  }
}

const MESSAGE_STOCKAGE = 'This browser does not keep the library PLX-15.DAT for this page (its storage ' +
                         'is blocked or full): use "Download PLX-15.DAT" to keep it.';

// Writes the working folder to the browser's storage, one write at a time;
// resolves to whether the storage took it. A refusal is said beside the
// screen until a later write is taken.
let ecriture = Promise.resolve();
function enregistre() {
  const date = dateDe(BIBLIOTHEQUE);
  ecriture = ecriture.then(() => new Promise((fini) => {
    if (page.stockageRefuse) {
      fini(false);
      return;
    }
    const fin = (erreur) => {
      stockage.textContent = erreur ? MESSAGE_STOCKAGE : '';
      if (!erreur) page.bibliothequeGardee = date;
      fini(!erreur);
    };
    try {
      Module.FS.syncfs(false, fin);
    } catch (erreur) {
      fin(erreur);   // a storage that fails at once rather than through its callback
    }
  }));
  return ecriture;
}

// The program's Save waits for its library to be kept.
page.garde = enregistre;

// ---- The library shared by the page's tabs ---------------------------------------

// Each tab holds its own copy of the working folder, read from the browser's
// storage when it started. A change of the library (the program's Save, its
// library panel opening, Open, a drop) takes this lock, common to the tabs,
// reads the folder back from the storage, changes it and keeps it before it
// lets go: what another tab kept meanwhile is never written over. A browser
// without locks (a page served from an address that is not secure) changes
// it unlocked, as the window does on a disk without locks.
const VERROU = 'PLOVIX PLX-15.DAT';
const MS_VERROU = 3000;   // another tab's change holds it for milliseconds
let rendVerrou = null;    // lets go of the lock this tab holds
let relecture = false;    // the folder is being read back: its files change under the watch

// Resolves to whether the lock was taken.
function prendVerrou() {
  if (!navigator.locks) return Promise.resolve(true);
  return new Promise((pris) => {
    const abandon = new AbortController();
    const minuterie = setTimeout(() => abandon.abort(), MS_VERROU);
    navigator.locks.request(VERROU, { signal: abandon.signal }, () => {
      clearTimeout(minuterie);
      pris(true);
      return new Promise((rendu) => { rendVerrou = rendu; });
    }).catch(() => pris(false));
  });
}

function rendsVerrou() {
  if (rendVerrou) rendVerrou();
  rendVerrou = null;
}

// The folder as the browser's storage holds it, in the same queue as the
// writes. A library that this tab could not keep (a storage full at its last
// Save) is newer than the stored one and stays.
function relit() {
  ecriture = ecriture.then(() => new Promise((fini) => {
    if (page.stockageRefuse || dateDe(BIBLIOTHEQUE) !== page.bibliothequeGardee) {
      fini();
      return;
    }
    surveille();   // a picture written just now is offered before the folder changes
    relecture = true;
    const fin = (erreur) => {
      relecture = false;
      dates[IMAGE] = dateDe(IMAGE);   // another tab's picture is not offered here
      if (!erreur) page.bibliothequeGardee = dateDe(BIBLIOTHEQUE);
      fini();
    };
    try {
      Module.FS.syncfs(true, fin);
    } catch (erreur) {
      fin(erreur);
    }
  }));
  return ecriture;
}

// The folder read back for a look at the library that changes nothing (a
// download, the question before Open): held too long by another tab, it is
// seen as this tab last kept it.
async function relitSousVerrou() {
  if (!(await prendVerrou())) return;
  try {
    await relit();
  } finally {
    rendsVerrou();
  }
}

// The program's changes of its library: resolves to false, with nothing taken,
// when another tab held the lock too long.
page.verrouille = async () => {
  if (!(await prendVerrou())) return false;
  await relit();
  return true;
};
page.deverrouille = rendsVerrou;

// Offers bytes as a file to download.
function offre(octets, nom, type) {
  const lien = document.createElement('a');
  lien.href = URL.createObjectURL(new Blob([octets], { type }));
  lien.download = nom;
  document.body.appendChild(lien);
  lien.click();
  lien.remove();
  setTimeout(() => URL.revokeObjectURL(lien.href), 60000);
}

// The program writes its files between two of its polls, so a file seen here
// is always whole. The library is kept by whoever changes it, under the tabs'
// lock (below): kept from here, a stale copy could go over another tab's.
function surveille() {
  if (relecture) return;
  const image = dateDe(IMAGE);
  if (image !== null && image !== dates[IMAGE]) offre(Module.FS.readFile(chemin(IMAGE)), IMAGE, 'image/bmp');
  dates[IMAGE] = image;
}

// The library as the storage holds it, byte for byte: what another tab
// saved is offered too.
async function telechargeBibliotheque() {
  if (page.dossierPret) await relitSousVerrou();
  if (!window.Module || !Module.FS || dateDe(BIBLIOTHEQUE) === null) {
    ditAvis('There is no library yet: PLOVIX makes PLX-15.DAT the first time its library panel opens.');
    return;
  }
  offre(Module.FS.readFile(chemin(BIBLIOTHEQUE)), BIBLIOTHEQUE, 'application/octet-stream');
}

// ---- Opening a library file ------------------------------------------------------

// A library is 15 entries of 14 values, one value a line; the longest value
// is what the program's texts hold.
const ENTREES = 15;
const VALEURS_PAR_ENTREE = 14;
const LONGUEUR_VALEUR = 79;
// The control bytes that a text may hold: tab, the line ends, a DOS end of file.
const CONTROLES_DE_TEXTE = new Set([9, 10, 13, 26]);
const EN_USAGE = 'PLX-15.DAT is in use in another tab of this page: try again in a moment.';

// Why bytes are not a library's text, in words, or null. A picture, an
// archive or a program shows itself at once by a byte of no text or by a
// line longer than any value; the program's own reader judges the rest.
function pasUneBibliotheque(octets) {
  if (octets.length === 0) return 'it is empty';
  let ligne = 1, longueur = 0;
  for (let k = 0; k < octets.length; ++k) {
    const c = octets[k];
    if (c === 10 || c === 13) {
      if (c === 10 || octets[k + 1] !== 10) ++ligne;   // CR LF, CR or LF ends a line
      longueur = 0;
    } else if ((c < 32 && !CONTROLES_DE_TEXTE.has(c)) || c === 127) {
      return `it holds bytes that are no text (byte ${k + 1} is 0x${c.toString(16).padStart(2, '0')})`;
    } else if (++longueur > LONGUEUR_VALEUR) {
      return `its line ${ligne} is longer than any value of a library (more than ${LONGUEUR_VALEUR} characters)`;
    }
  }
  return null;
}

// How many functions a library's text defines: entries whose x formula is
// neither EMPTY nor VIDE, the program's tokens read as its reader reads them.
function fonctionsDe(octets) {
  const mots = new TextDecoder('latin1').decode(octets).split(/[\x00-\x20\x7f]+/).filter((m) => m !== '');
  let n = 0;
  for (let k = 0; k < ENTREES; ++k) {
    const formuleX = mots[k * VALEURS_PAR_ENTREE + 1];
    if (formuleX !== undefined && !['EMPTY', 'VIDE'].includes(formuleX.slice(0, LONGUEUR_VALEUR))) ++n;
  }
  return n === 1 ? '1 function' : `${n} functions`;
}

// Writes a file of the folder with a time of its own: the storage keeps only
// the files whose times differ from those it holds.
function ecritFichier(nom, octets) {
  const avant = dateDe(nom);
  Module.FS.writeFile(chemin(nom), octets);
  if (dateDe(nom) === avant) Module.FS.utime(chemin(nom), avant + 1, avant + 1);
}

const restaure = document.getElementById('restaure');
function montreRestauration() {
  restaure.hidden = dateDe(PRECEDENTE) === null;
}

// The library becomes what `nouvelle()` gives, the one it replaces the
// previous one; under the tabs' lock, on the library as the storage holds it
// then. Resolves to whether it was done: not when the lock stayed taken, nor
// when `nouvelle()` gives null.
async function remplaceBibliotheque(nouvelle) {
  if (!(await prendVerrou())) {
    ditAvis(EN_USAGE);
    return false;
  }
  let fait = false;
  try {
    await relit();
    const octets = nouvelle();
    if (octets !== null) {
      if (dateDe(BIBLIOTHEQUE) !== null) ecritFichier(PRECEDENTE, Module.FS.readFile(chemin(BIBLIOTHEQUE)));
      ecritFichier(BIBLIOTHEQUE, octets);
      await enregistre();
      fait = true;
    }
  } finally {
    rendsVerrou();
    montreRestauration();
  }
  return fait;
}

// What Open or a drop would replace, and with what, for the user to say.
function remplacementAccepte(nom, octets) {
  const date = dateDe(BIBLIOTHEQUE);
  if (date === null) return true;   // nothing is replaced
  const actuelle = fonctionsDe(Module.FS.readFile(chemin(BIBLIOTHEQUE)));
  const quand = new Date(date).toLocaleString();
  return window.confirm(`Replace this page's library PLX-15.DAT (${actuelle}, saved ${quand}) ` +
                        `with ${nom} (${fonctionsDe(octets)}, ${octets.length} bytes)?\n\n` +
                        'The library replaced can be brought back with "Restore the previous PLX-15.DAT".');
}

// A library file from this machine takes the place of the page's, byte for
// byte, once the user said so: the program's own reader judges it when its
// library panel opens.
async function ouvreBibliotheque(fichier) {
  if (!page.dossierPret) {
    ditAvis('PLOVIX is not running yet: open the library once it has started.');
    return;
  }
  if (fichier.size > OCTETS_MAX_BIBLIOTHEQUE) {
    ditAvis(`${fichier.name} is not a PLOVIX library: it is far too large (${fichier.size} bytes).`);
    return;
  }
  let octets;
  try {
    octets = new Uint8Array(await fichier.arrayBuffer());
  } catch (erreur) {
    ditAvis(`${fichier.name} could not be read.`);
    return;
  }
  const refus = pasUneBibliotheque(octets);
  if (refus !== null) {
    ditAvis(`${fichier.name} is not a PLOVIX library: ${refus}. The library stays as it was.`);
    return;
  }
  await relitSousVerrou();   // the question names the library as the storage holds it
  if (!remplacementAccepte(fichier.name, octets)) {
    ditAvis(`${fichier.name} was not opened: the library stays as it was.`);
    return;
  }
  if (await remplaceBibliotheque(() => octets)) {
    ditAvis(`${fichier.name} is now the library: the library panel shows it the next time it opens.`);
  }
}

// The library that Open or a drop replaced comes back; the one it replaces
// becomes the previous one, so that a second click undoes the first.
async function restaurePrecedente() {
  const fait = await remplaceBibliotheque(() => (dateDe(PRECEDENTE) === null ? null :
                                                 Module.FS.readFile(chemin(PRECEDENTE))));
  if (fait) {
    ditAvis('The previous PLX-15.DAT is the library again: the library panel shows it the next time it opens. ' +
            'The one it replaced is now the previous one.');
  }
}
restaure.addEventListener('click', restaurePrecedente);

const choix = document.getElementById('choix');
document.getElementById('telecharge').addEventListener('click', telechargeBibliotheque);
document.getElementById('ouvre').addEventListener('click', () => choix.click());
choix.addEventListener('change', () => {
  if (choix.files.length > 0) ouvreBibliotheque(choix.files[0]);
  choix.value = '';
});
// A file dropped anywhere on the page is opened as the library.
window.addEventListener('dragover', (e) => {
  if (e.dataTransfer && [...e.dataTransfer.types].includes('Files')) e.preventDefault();
});
window.addEventListener('drop', (e) => {
  if (!e.dataTransfer || e.dataTransfer.files.length === 0) return;
  e.preventDefault();
  ouvreBibliotheque(e.dataTransfer.files[0]);
});

// ---- Start and end ----------------------------------------------------------------

function termine(texte) {
  rendsVerrou();   // an end in the middle of a Save
  page.enMarche = false;
  page.evenements.length = 0;
  ecran.classList.remove('en-marche');
  if (page.dossierPret) surveille();
  ditEtat(null);
  document.getElementById('message').textContent = texte;
  document.getElementById('fin').hidden = false;
  document.getElementById('relance').focus();
}

// What exit() throws to end the program.
const estSortie = (raison) => Boolean(raison) && raison.name === 'ExitStatus';

// How the program ended, in words: Quit returns 0, Alt-X ends with 1 and a
// library that can be neither read nor written with 3.
const FINS = {
  0: 'PLOVIX was closed with Quit.',
  1: 'PLOVIX was closed with Alt-X.',
  3: 'PLOVIX stopped: it could neither read nor write its library PLX-15.DAT.',
};

function finit(statut) {
  page.statut = statut;
  termine(FINS[statut] ?? `PLOVIX ended with status ${statut}.`);
}

function panne(raison) {
  termine(`PLOVIX stopped on an error: ${raison}`);
}

// Why the program cannot run, in words for the user, and nothing more happens.
function empeche(texte) {
  page.empeche = texte;
  ditEtat(texte);
}

document.getElementById('relance').addEventListener('click', () => window.location.reload());

// Why the program could not start, each in words for the user.
const INTROUVABLE = 'PLOVIX could not be loaded: this site does not hold all of its files. ' +
                    'Reload the page later, or tell whoever runs the site.';
const COUPE = 'PLOVIX could not be loaded: the connection to this site broke off while its files came. ' +
              'Reload the page once the connection is back.';
const ABIME = 'PLOVIX could not be loaded: a file of it came from this site damaged or cut short. ' +
              'Reload the page; if that does not help, tell whoever runs the site.';
const BLOQUE = 'PLOVIX cannot start in this browser: WebAssembly, which it runs on, is turned off or blocked ' +
               'here (by the browser\'s settings, an extension or the site\'s security policy).';

// A failure to start, with the words that say it.
class EchecDepart extends Error {}

// Fetches the module with its progress on the loading line.
async function chargeModule(adresse) {
  let reponse;
  try {
    reponse = await fetch(adresse, { credentials: 'same-origin' });
  } catch (erreur) {
    throw new EchecDepart(COUPE);
  }
  if (!reponse.ok) throw new EchecDepart(INTROUVABLE);
  const total = Number(reponse.headers.get('Content-Length')) || 0;
  if (!reponse.body) return reponse.arrayBuffer();
  const lecteur = reponse.body.getReader();
  const morceaux = [];
  let recus = 0;
  for (;;) {
    let lu;
    try {
      lu = await lecteur.read();
    } catch (erreur) {
      throw new EchecDepart(COUPE);
    }
    const { done, value } = lu;
    if (done) break;
    morceaux.push(value);
    recus += value.length;
    if (total > 0) ditEtat(`Loading PLOVIX… ${Math.min(100, Math.floor(recus * 100 / total))} %`, recus / total);
    else ditEtat(`Loading PLOVIX… ${Math.round(recus / 1024)} KB`);
  }
  const octets = new Uint8Array(recus);
  let k = 0;
  for (const m of morceaux) {
    octets.set(m, k);
    k += m.length;
  }
  return octets;
}

// The module fetched and made: bytes that are no whole module are a damaged
// file; a whole module that the browser still refuses to compile is
// WebAssembly blocked (checking bytes is allowed where compiling is not).
async function instancieModule(imports) {
  const octets = await chargeModule('plovix.wasm');
  if (!WebAssembly.validate(octets)) throw new EchecDepart(ABIME);
  try {
    const resultat = await WebAssembly.instantiate(octets, imports);
    moduleCompile = resultat.module;
    return resultat;
  } catch (erreur) {
    throw new EchecDepart(erreur instanceof WebAssembly.CompileError ? BLOQUE : ABIME);
  }
}

// ---- The warm-up ---------------------------------------------------------------

// Once the start-up screen is shown, a worker draws surfaces with the compiled
// module (echauffe.js), out of the page's way: the browser then has optimised
// the drawing's code before the first DRAW of a surface, which would
// otherwise run mostly in its baseline code. The page works the same without
// it.
let moduleCompile = null;
function echauffe() {
  if (!moduleCompile || typeof Worker !== 'function') return;
  const travailleur = new Worker('echauffe.js');
  travailleur.onmessage = () => { page.echauffe = performance.now(); };
  travailleur.onerror = (e) => console.warn('PLOVIX: no warm-up', e.message ?? '');
  travailleur.postMessage(moduleCompile);
  moduleCompile = null;
}

window.Module = {
  // The module comes through the page, which shows how much has come.
  instantiateWasm: (imports, recoit) => {
    instancieModule(imports)
      .then((resultat) => recoit(resultat.instance, resultat.module),
            (erreur) => empeche(erreur instanceof EchecDepart ? erreur.message : ABIME));
    return {};
  },
  // Before the program starts: its working folder, filled from the browser's storage.
  // Without the storage (a browser without indexedDB, or one that refuses it)
  // the folder lives in memory only, and the program knows it.
  preRun: [() => {
    ditEtat('Starting PLOVIX…');
    const FS = Module.FS;
    FS.mkdir(DOSSIER);
    Module.addRunDependency('dossier');
    const pret = (erreur) => {
      if (erreur) {
        page.stockageRefuse = true;
        stockage.textContent = MESSAGE_STOCKAGE;
      }
      page.dossierPret = true;
      dates[IMAGE] = dateDe(IMAGE);
      page.bibliothequeGardee = dateDe(BIBLIOTHEQUE);
      montreRestauration();
      setInterval(surveille, MS_SURVEILLANCE);
      window.addEventListener('pagehide', surveille);
      Module.removeRunDependency('dossier');
    };
    if (!globalThis.indexedDB) {
      FS.chdir(DOSSIER);
      pret(new Error('no indexedDB'));
      return;
    }
    FS.mount(FS.filesystems.IDBFS, {}, DOSSIER);
    FS.chdir(DOSSIER);
    FS.syncfs(true, (erreur) => {
      if (erreur) FS.unmount(DOSSIER);
      pret(erreur);
    });
  }],
  // main is started here rather than by plovix.js, which would take its first
  // yield to the page for its end; this way its real return is seen.
  noInitialRun: true,
  onRuntimeInitialized: () => {
    Promise.resolve()
      .then(() => Module.ccall('main', 'number', [], [], { async: true }))
      .then(finit, (raison) => {
        // exit() ends main by throwing, and quit has already said so.
        if (!estSortie(raison)) panne(raison);
      });
  },
  // exit() (Alt-X, an unusable library) and faults come here.
  quit: (statut, raison) => {
    if (estSortie(raison)) finit(statut);
    else panne(raison);
    throw raison;
  },
  onAbort: panne,
  page,
  print: (texte) => console.log(texte),
  printErr: (texte) => console.warn(texte),
};

// A browser without WebAssembly is told so before anything is fetched.
if (typeof WebAssembly === 'object') {
  ditEtat('Loading PLOVIX…', 0);
  const programme = document.createElement('script');
  programme.src = 'plovix.js';
  programme.onerror = () => empeche(INTROUVABLE);
  document.body.appendChild(programme);
} else {
  empeche(BLOQUE);
}

// Installed as a web application, the page keeps its files for a visit
// without the server (sw.js).
if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch((erreur) => console.warn('PLOVIX: no offline copy', erreur));
}

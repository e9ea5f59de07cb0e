// The page's side of the browser build. The program (plovix.js) polls it for
// the mouse and key events queued here and hands it frames to paint; the page
// keeps the program's working folder in the browser's storage, offers every
// exported picture as a download and says when the program has ended.
// A module: its names stay its own, away from those of plovix.js, which it
// loads once `Module` is ready.

const LARGEUR = 640;
const HAUTEUR = 480;
const DOSSIER = '/plovix';              // the program's working directory
const BIBLIOTHEQUE = 'PLX-15.DAT';      // the library file, kept across reloads
const IMAGE = 'PLOVIX.BMP';             // written by F1 and F2
const MS_SURVEILLANCE = 200;            // how often the two files are looked at
const PLACE_SOUS_ECRAN = 52;            // room kept below the screen for the end message

const ecran = document.getElementById('ecran');
const contexte = ecran.getContext('2d', { alpha: false });
const cadre = contexte.createImageData(LARGEUR, HAUTEUR);

// The kinds of event, as the program's front end numbers them.
const BOUGE = 1, APPUI = 2, RELACHE = 3, CARACTERE = 4, CODE = 5, ETENDUE = 6, PERTE_FOCUS = 7;

// Keys with a byte of their own, and keys that give 0 then a scan code.
const CODES = { Enter: 13, Backspace: 8, Tab: 9, Escape: 27 };
const SCANS = {
  F1: 59, F2: 60, F3: 61, F4: 62, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
  Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77,
  End: 79, ArrowDown: 80, PageDown: 81, Insert: 82, Delete: 83,
};
// Scan codes of Alt with a letter, from A to Z.
const SCANS_ALT = [30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                   49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44];
// Mouse buttons of the page (left, middle, right) as the driver's bits.
const BITS_BOUTON = [1, 4, 2];

// What the tests and the curious can read: whether the program runs, its exit
// status, when the program last took an event, when the screen was first and
// last drawn, and the modification time of the library last kept in the
// browser's storage.
const page = {
  evenements: [],
  enMarche: false,
  statut: null,
  dernierLu: 0,
  dernierDessin: 0,
  premierCadre: 0,
  bibliothequeGardee: null,
};
window.plovix = page;

// ---- Screen ------------------------------------------------------------------

// The largest whole number of the display's own pixels for each screen pixel
// at which the screen fits the page.
function ajusteEchelle() {
  const dpr = window.devicePixelRatio || 1;
  const k = Math.max(1, Math.floor(Math.min(window.innerWidth * dpr / LARGEUR,
                                            (window.innerHeight - PLACE_SOUS_ECRAN) * dpr / HAUTEUR)));
  ecran.style.width = `${LARGEUR * k / dpr}px`;
  ecran.style.height = `${HAUTEUR * k / dpr}px`;
}

page.ouvre = () => {
  page.enMarche = true;
  ajusteEchelle();
  ecran.focus();
};

// `octets` holds the 640 x 480 pixels as the canvas stores them.
page.presente = (octets, ecranChange) => {
  cadre.data.set(octets);
  contexte.putImageData(cadre, 0, 0);
  if (ecranChange) {
    page.dernierDessin = performance.now();
    if (!page.premierCadre) page.premierCadre = page.dernierDessin;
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
  e.preventDefault();
  ecran.focus();
  bouton(e, APPUI);
});
window.addEventListener('mouseup', (e) => bouton(e, RELACHE));
window.addEventListener('mousemove', (e) => pousse(BOUGE, ...position(e)));
ecran.addEventListener('contextmenu', (e) => e.preventDefault());
window.addEventListener('blur', () => pousse(PERTE_FOCUS, 0));

// The whole page goes full screen, so that the screen keeps a whole scale.
function basculePleinEcran() {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen();
}

// Keys become what the window version gives; F5 (reload), F11 (full screen),
// F12 and combinations with Ctrl or Meta stay the browser's.
function touche(e) {
  if (!page.enMarche || e.ctrlKey || e.metaKey) return;
  const altGr = e.getModifierState('AltGraph');
  const alt = e.altKey && !altGr;
  const lettre = /^Key([A-Z])$/.exec(e.code);
  if (alt && e.key === 'Enter') {
    if (!e.repeat) basculePleinEcran();
  } else if (Object.hasOwn(CODES, e.key)) {
    pousse(CODE, CODES[e.key]);
  } else if (Object.hasOwn(SCANS, e.key)) {
    pousse(ETENDUE, SCANS[e.key]);
  } else if (alt && lettre) {
    pousse(ETENDUE, SCANS_ALT[lettre[1].charCodeAt(0) - 65]);
  } else if (!alt && [...e.key].length === 1) {
    pousse(CARACTERE, e.key.codePointAt(0));
  } else {
    return;
  }
  e.preventDefault();
}
window.addEventListener('keydown', touche);
window.addEventListener('resize', ajusteEchelle);

// ---- Files ---------------------------------------------------------------------

const dates = {};

function dateDe(nom) {
  try {
    return Module.FS.stat(`${DOSSIER}/${nom}`).mtime.getTime();
  } catch (erreur) {
    return null;   // no such file
  }
}

// Writes the working folder to the browser's storage; `date` is the library's.
function enregistre(date) {
  Module.FS.syncfs(false, (erreur) => {
    if (erreur) console.warn('PLOVIX: the library could not be kept in the browser', erreur);
    else page.bibliothequeGardee = date;
  });
}

function offreImage() {
  const octets = Module.FS.readFile(`${DOSSIER}/${IMAGE}`);
  const lien = document.createElement('a');
  lien.href = URL.createObjectURL(new Blob([octets], { type: 'image/bmp' }));
  lien.download = IMAGE;
  document.body.appendChild(lien);
  lien.click();
  lien.remove();
  setTimeout(() => URL.revokeObjectURL(lien.href), 60000);
}

// The program writes its files between two of its polls, so a file seen here
// is always whole.
function surveille() {
  const image = dateDe(IMAGE);
  if (image !== null && image !== dates[IMAGE]) offreImage();
  dates[IMAGE] = image;
  const bibliotheque = dateDe(BIBLIOTHEQUE);
  if (bibliotheque !== dates[BIBLIOTHEQUE]) enregistre(bibliotheque);
  dates[BIBLIOTHEQUE] = bibliotheque;
}

// ---- Start and end ----------------------------------------------------------------

function termine(texte) {
  page.enMarche = false;
  page.evenements.length = 0;
  surveille();
  document.getElementById('message').textContent = texte;
  document.getElementById('fin').hidden = false;
  document.getElementById('relance').focus();
}

// What exit() throws to end the program.
const estSortie = (raison) => Boolean(raison) && raison.name === 'ExitStatus';

function finit(statut) {
  page.statut = statut;
  termine(`PLOVIX ended (exit status ${statut}).`);
}

document.getElementById('relance').addEventListener('click', () => window.location.reload());

window.Module = {
  // Before the program starts: its working folder, filled from the browser's storage.
  preRun: [() => {
    const FS = Module.FS;
    FS.mkdir(DOSSIER);
    FS.mount(FS.filesystems.IDBFS, {}, DOSSIER);
    FS.chdir(DOSSIER);
    Module.addRunDependency('dossier');
    FS.syncfs(true, (erreur) => {
      if (erreur) console.warn('PLOVIX: the browser\'s storage could not be read', erreur);
      dates[IMAGE] = dateDe(IMAGE);
      dates[BIBLIOTHEQUE] = dateDe(BIBLIOTHEQUE);
      setInterval(surveille, MS_SURVEILLANCE);
      // A library saved just before the page is left is still kept.
      window.addEventListener('pagehide', surveille);
      Module.removeRunDependency('dossier');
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
        if (!estSortie(raison)) termine(`PLOVIX stopped on an error: ${raison}`);
      });
  },
  // exit() (Alt-X, an unusable library) and faults come here.
  quit: (statut, raison) => {
    if (estSortie(raison)) finit(statut);
    else termine(`PLOVIX stopped on an error: ${raison}`);
    throw raison;
  },
  onAbort: (raison) => termine(`PLOVIX stopped on an error: ${raison}`),
  page,
  print: (texte) => console.log(texte),
  printErr: (texte) => console.warn(texte),
};

const programme = document.createElement('script');
programme.src = 'plovix.js';
document.body.appendChild(programme);

// Plays one of the browser tests' scenes on the headless front end in the
// current directory, then writes the screen as the program left it waiting for
// input (palette applied, no cursor) as a binary PPM, so that the page's canvas
// and the files it offers (PLOVIX.BMP) can be compared with the native program's.
//   plovix_reference start    SCREEN.PPM   the start-up screen
//   plovix_reference curve-f1 SCREEN.PPM   a sine drawn, then F1 and OK in its box
//   plovix_reference curve-f2 SCREEN.PPM   the same with F2 (the inverted image)
//   plovix_reference surface  SCREEN.PPM   an 80 x 80 shaded surface drawn
//   plovix_reference about    SCREEN.PPM   the about box
//   plovix_reference precision SCREEN.PPM  y = 1/1E18 in the window -10..10 x
//                                          -1..5: a hair above a row's edge
//   plovix_reference zoom     SCREEN.PPM   a sine drawn, then a zoom box
//                                          dragged from (100, 100) to (300, 250),
//                                          the pointer left there
//   plovix_reference library  SCREEN.PPM   a curve saved in the library under
//                                          a new name, then in a new run of the
//                                          program the library panel
//   plovix_reference disk     SCREEN.PPM   the library panel, on the PLX-15.DAT
//                                          found in the current directory
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/GRAPH.h"
#include "platform/headless.h"
#include "shell/SHELL.h"

namespace {

// The same points of the screen as the browser tests use (web/tests/page.test.mjs).
void clic(int x, int y) { headless::clic(x, y); }

void formule(int y, const char* texte) {
    clic(315, y);
    headless::tape(texte);
    headless::touche(touche_entree);
}

// Lets a drawing run to its end: a press meanwhile would be taken for Cancel.
// A drawing polls the mouse as it goes, so the wait is counted in mouse states.
void patiente(int etats) {
    for (int k = 0; k < etats; ++k) headless::souris(5, 5, 0);
}

// `scan` is F1's or F2's.
void courbe(int scan) {
    formule(410, "T");
    formule(435, "SIN(T)");
    clic(600, 415);  // DRAW
    patiente(400);
    headless::touche_etendue(scan);
    clic(255, 226);  // OK in the export's message box
}

// The drag moves in steps, as a finger does.
void zoom() {
    formule(410, "T");
    formule(435, "SIN(T)");
    clic(600, 415);  // DRAW
    patiente(400);
    clic(570, 165);  // ZoomBox
    constexpr int pas = 10;
    for (int k = 0; k <= pas; ++k) headless::souris(100 + 200 * k / pas, 100 + 150 * k / pas, 1);
    // The finger lifted where it ends: the read-out shows that point.
    for (int k = 0; k < 400; ++k) headless::souris(300, 250, 0);
}

void surface() {
    clic(535, 415);  // to 3-D
    formule(410, "T");
    formule(435, "U");
    formule(460, "T*U/10");
    clic(570, 375);  // style: Hidden facets
    clic(570, 375);  // then Facets
    clic(600, 415);  // DRAW
    patiente(100000);
}

// A number field of the parameters panel emptied to its label, then typed.
void nombre(int y, const char* texte) {
    clic(570, y);
    headless::tape("\b\b\b\b\b\b\b\b");
    headless::tape(texte);
    headless::touche(touche_entree);
}

// The curve y = 1e-18 lies on row 321.99999999999999994 of the window
// -10..10 x -1..5: on row 321, not on the axis's row 322.
void precision() {
    clic(570, 328);  // Parameters
    nombre(120, "-1");
    nombre(145, "5");
    clic(570, 328);  // Back
    formule(410, "T");
    formule(435, "1/1E18");
    clic(600, 415);  // DRAW
    patiente(400);
}

void parametres_puis_disque() {
    clic(570, 328);  // Parameters
    clic(570, 375);  // Disk
}

// Runs the program to its end on a save into the library, leaving PLX-15.DAT.
void sauve_bibliotheque() {
    formule(410, "COS(3*T)");
    formule(435, "SIN(2*T)");
    parametres_puis_disque();
    clic(135, 20);  // the first entry: its name is edited in place
    headless::tape("\b\b\b\b\bLissajous");
    headless::touche(touche_entree);
    clic(85, 455);   // Import
    clic(405, 455);  // Save
    clic(255, 226);  // OK
    clic(560, 455);  // Return
    clic(570, 328);  // Back
    clic(65, 415);   // Quit
    plovix_main();
    headless::demarre();
    reglages = {};
}

bool ecrit_ecran(const char* chemin) {
    std::FILE* f = std::fopen(chemin, "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", ECRAN_L, ECRAN_H);
    std::vector<uint8_t> octets;
    octets.reserve(static_cast<size_t>(ECRAN_L) * ECRAN_H * 3);
    const uint8_t* pixels = headless::framebuffer();
    for (int k = 0; k < ECRAN_L * ECRAN_H; ++k) {
        const uint32_t c = couleur_affichee(pixels[k]);
        octets.push_back(static_cast<uint8_t>(c >> 16));
        octets.push_back(static_cast<uint8_t>(c >> 8));
        octets.push_back(static_cast<uint8_t>(c));
    }
    const bool ecrit = std::fwrite(octets.data(), 1, octets.size(), f) == octets.size();
    return std::fclose(f) == 0 && ecrit;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s start|curve-f1|curve-f2|surface|precision|about|zoom|library|disk SCREEN.PPM\n",
                     argv[0]);
        return 2;
    }
    const char* scene = argv[1];
    headless::demarre();
    reglages = {};
    if (std::strcmp(scene, "curve-f1") == 0) {
        courbe(scan_f1);
    } else if (std::strcmp(scene, "curve-f2") == 0) {
        courbe(scan_f2);
    } else if (std::strcmp(scene, "surface") == 0) {
        surface();
    } else if (std::strcmp(scene, "precision") == 0) {
        precision();
    } else if (std::strcmp(scene, "zoom") == 0) {
        zoom();
    } else if (std::strcmp(scene, "about") == 0) {
        clic(65, 455);  // the PLOVIX 1.5 button
    } else if (std::strcmp(scene, "library") == 0) {
        sauve_bibliotheque();
        parametres_puis_disque();
    } else if (std::strcmp(scene, "disk") == 0) {
        parametres_puis_disque();
    } else if (std::strcmp(scene, "start") != 0) {
        std::fprintf(stderr, "%s: no scene named %s\n", argv[0], scene);
        return 2;
    }
    // Once the script has run out, the program polls for input that never
    // comes: the headless front end then stops it, and the screen is read.
    constexpr long POLLS_AU_REPOS = 1000;
    headless::limite_attente(POLLS_AU_REPOS);
    try {
        plovix_main();
        std::fprintf(stderr, "%s: the program ended before the scene did\n", argv[0]);
        return 1;
    } catch (const headless::Bloque&) {
    }
    if (!ecrit_ecran(argv[2])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}

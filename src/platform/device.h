// The state shared inside the platform: the screen device, the mouse driver,
// the key buffer and the hooks of the front end that drives them.
#pragma once

#include <array>
#include <cstdint>

#include "platform/GRAPH.h"

namespace device {

// ---- Screen ----------------------------------------------------------------
struct ecran {
    std::array<uint8_t, ECRAN_L * ECRAN_H> pixels{};
    bool sale = true;  // changed since the front end last took it into a frame
    int couleur = 15;
    int couleur_fond = 15;  // fill colour
    int mode_ecriture = 0;  // 0 copy, 1 XOR
    int cx = 0, cy = 0;     // current position
    int police = 0, taille = 1;
    int just_h = 0, just_v = 2;
    // Where point writes: the screen, narrowed to the text clip while text is drawn.
    int zone_x1 = 0, zone_y1 = 0, zone_x2 = ECRAN_L - 1, zone_y2 = ECRAN_H - 1;
    // The text clip (settextclip), within the screen.
    int texte_x1 = 0, texte_y1 = 0, texte_x2 = ECRAN_L - 1, texte_y2 = ECRAN_H - 1;
};
extern ecran affichage;

void etat_graphique_depart();                     // what opening graphics sets: screen, colours, text, position
void pose_pixel(int x, int y, int couleur);       // copy, clipped to the zone above
void pose_pixel_mode(int x, int y, int couleur);  // clipped likewise, in the current write mode
// Where the shapes drawn are noted (note_formes), and how many operations
// under way note their shape themselves, so that their pixels are not noted.
struct notes_formes {
    std::vector<forme>* journal = nullptr;  // null: nothing is noted
    int formes_tenues = 0;                  // operations under way that note their own shape
    bool note() const { return journal != nullptr && formes_tenues == 0; }  // a shape drawn now is noted
};
extern notes_formes notes;
// Clipped Bresenham, both ends; `mode` false always copies.
void segment(int x1, int y1, int x2, int y2, int couleur, bool mode);
// Joins n (x, y) points; a vertex shared by two segments is drawn once.
void polyligne(int n, const int* pts, int couleur, bool mode);

// ---- Palette ---------------------------------------------------------------
struct palette {
    std::array<int8_t, 16> registres{};
    std::array<std::array<uint8_t, 3>, 64> entrees{};  // 6-bit r, g, b
    bool changee = true;
};
extern palette couleurs;
void palette_depart();

// ---- Mouse -----------------------------------------------------------------
struct souris {
    int x = 0, y = 0;
    int boutons = 0;
    int compteur = -1;  // visible when 0
    int x_min = 0, x_max = ECRAN_L - 1;
    int y_min = 0, y_max = ECRAN_H - 1;
    bool zone = false;  // an exclusion area is set and has not hidden the cursor yet
    int zx1 = 0, zy1 = 0, zx2 = 0, zy2 = 0;
    bool curseur_change = true;  // position or visibility changed since the last frame
    long long debut_appui = 0;   // horloge_ms when the buttons last went from none held to some
    int crans = 0;               // wheel notches not read yet, away from the user positive
};
extern souris pointeur;
void souris_depart();
// The front end reports the pointer: confined to the ranges, exclusion checked.
void souris_bouge(int x, int y);
void souris_boutons(int boutons);  // a press is timed on horloge_ms as it is reported
void souris_molette(int crans);    // the wheel turned, away from the user positive
// The 11 x 19 arrow, hot spot at its tip: 0 clear, 1 black edge, 2 white body.
extern const std::array<const char*, 19> fleche;

// ---- Keyboard --------------------------------------------------------------
void clavier_vide();
void clavier_pousse(int code);          // one byte into the key buffer
void clavier_pousse_etendue(int scan);  // 0 then the scan code
bool clavier_attend();
int clavier_lit();  // the buffer must not be empty

// ---- Front end ---------------------------------------------------------------
enum class frontal { aucun, headless, hote };
extern frontal actif;
void poll();  // one poll of the mouse or the keyboard
// After a SIGTERM, SIGINT or SIGHUP: the end a closed window makes, with the
// status 128 + the signal's number (headless: Sortie); otherwise returns.
// Every poll and every wait for a key calls it.
void fin_si_signal();
void attend_touche();  // polls until the key buffer holds a key
void ferme_fenetre();  // the window's close: the end, or a close noted (retient_fermeture)

// How compose writes a pixel: a word 0xRRGGBB (the window, the headless
// picture), or the bytes red, green, blue and an opaque 255 in that order in
// memory, as a canvas holds them (a little-endian word 0xFFBBGGRR).
enum class ordre_pixel { mot_rvb, octets_rvba };
// A rectangle of screen pixels, bounds included; x2 < x1 when it is empty.
struct rectangle {
    int x1 = 0, y1 = 0, x2 = ECRAN_L - 1, y2 = ECRAN_H - 1;  // the whole screen
    bool vide() const { return x2 < x1 || y2 < y1; }
};
// Writes the screen as seen (palette applied, cursor composited), each pixel in `ordre`.
void compose(uint32_t* sortie, ordre_pixel ordre = ordre_pixel::mot_rvb);
// The same for the pixels of `zone` only (clipped to the screen), into the
// picture of the whole screen at sortie; the rest of it is left as it is.
void compose_zone(uint32_t* sortie, rectangle zone, ordre_pixel ordre = ordre_pixel::mot_rvb);
rectangle rectangle_du_curseur();  // the pixels the cursor covers now, within the screen; empty when hidden

// Headless front end (frontal_headless.cpp).
void headless_poll();
void headless_ouvre();
void headless_ferme();
bool headless_arret_sur_signal();                     // graphique() installs the stop on SIGTERM, SIGINT and SIGHUP
long long headless_horloge();                         // the script's clock
void headless_dit(annonce genre, const char* texte);  // kept for dit() of headless.h
// The window: an SDL2 window (frontal_sdl.cpp) in the program, a canvas in a
// web page (frontal_web.cpp) in the browser build. The program links one of
// them as an object file, whose choisit_hote (platform/hote.h) puts its
// operations in `hote_lie` when the program's main calls it; a program
// without one (the tests, the benchmarks) is headless and never loads the
// window's libraries.
struct operations_hote {
    void (*ouvre)();
    void (*ferme)();
    void (*poll)();
    void (*attend_touche)();  // blocks until the key buffer holds a key
    void (*deplace_curseur)(int x, int y);
    bool (*fichiers_gardes)();                        // null when a file written is kept, as on a disk
    void (*attend_evenement)();                       // null: a loop that waits for input polls on (see GRAPH.h)
    void (*dit)(::annonce genre, const char* texte);  // null: what the screen says goes nowhere
    bool (*prend_fichiers)();  // null when copies of the program share the files themselves, as on a disk
    void (*rend_fichiers)();   // null with prend_fichiers
};
extern const operations_hote* hote_lie;  // null when the program has no window

}  // namespace device

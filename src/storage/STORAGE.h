// Storage: the function library file "PLX-15.DAT" with its panel, the BMP
// export of the graph area, and the picture files of the command line.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/GRAPH.h"

// ---- Function library ------------------------------------------------------
constexpr int nbr_entrees = 15;
// What of an entry this window changed since the file was read or saved: a
// Save writes back only that, so that a rename here keeps the function that
// another window saved into the entry meanwhile, and an Import its name.
struct changements {
    bool nom = false;       // a new name
    bool fonction = false;  // Import: everything but the name
};
// The 15 entries of the library file as the panel last read them, and what
// this window changed of each since. `biblio = {}` forgets them.
struct etat_bibliotheque {
    char nom[nbr_entrees][80] = {};                                                     // the names
    char xx[nbr_entrees][80] = {}, yy[nbr_entrees][80] = {}, zz[nbr_entrees][80] = {};  // the formulas
    char tmi[nbr_entrees][80] = {}, tma[nbr_entrees][80] = {};                          // the range texts of t
    char umi[nbr_entrees][80] = {}, uma[nbr_entrees][80] = {};                          // the range texts of u
    float xmi[nbr_entrees] = {}, xma[nbr_entrees] = {}, ymi[nbr_entrees] = {}, yma[nbr_entrees] = {};  // the windows
    short PAS[nbr_entrees] = {}, DESS[nbr_entrees] = {};  // division count and drawing style, as read
    changements entree_changee[nbr_entrees] = {};
};
extern etat_bibliotheque biblio;
extern const char* const NOM_BIBLIOTHEQUE;  // "PLX-15.DAT"
// The library of worked examples installed with the program: beside the
// running program's installation, else where it was configured to go; ""
// when neither holds it.
std::string bibliotheque_exemples();

// How the library panel ended: it was never shown (the library could be
// neither read nor created: an error box said so), or Return, or Export of
// one defined entry. Closed, it leaves its own buttons in the table and the
// mode as it found it: the caller lays out its panel again and puts the
// entry exported on screen.
enum class fin_disque { illisible, retour, exportation };
struct issue_disque {
    fin_disque fin;
    int entree;  // after Export, the entry chosen (0..14); otherwise -1
};
[[nodiscard]] issue_disque disque();  // the library panel, from reading the file to closing
void boutons_disque();                // lays out the panel's 22 buttons

// ---- The library file (the panel, the tests and the fuzzer use these) -----
void lit_bibliotheque(std::FILE* f);           // 15 entries token by token; defaults for what is missing
void nouvelle_bibliotheque();                  // the 15 entries of a new file
bool ecrit_entrees(std::FILE* f);              // the 210 lines, CR LF; false on a write error
bool charge_bibliotheque(const char* chemin);  // reads a regular file, creating it when missing; false if unusable
// Saved; read-only; with hard links, which a Save would part; locked too long; not written.
enum class sauvegarde { faite, protegee, liee, occupee, ratee };
// Save of the panel: under a lock, the file as it is on disk with the entries
// changed here written over it; the library in memory becomes that merge.
sauvegarde sauve_bibliotheque(const char* chemin);
// Of entry k, 0..nbr_entrees - 1:
bool entree_definie(int k);  // x formula neither "EMPTY" nor "VIDE"
bool entree_3d(int k);       // defined with a z formula
short pas_entree(int k);     // the division count brought to what drawing takes
short dessin_entree(int k);  // the drawing style, 0 when outside 0..2

// ---- BMP export ------------------------------------------------------------
void sauve_BMP(const char* nom, unsigned char inverse);  // graph area as an 8-bit BMP; 1 inverts
std::vector<uint8_t> image_BMP(bool inverse);            // the bytes sauve_BMP writes, the screen left alone
struct zone_image {
    int x, y, largeur, hauteur;  // the screen's pixels that the export reads: left, top, size
};
zone_image zone_BMP();                                        // that rectangle, for the graph area as laid out now
std::array<uint8_t, 3> couleur_BMP(int index, bool inverse);  // red, green, blue the export gives a colour index

// ---- Picture files of the command line (not in the web page) ---------------
// The picture of a BMP made by image_BMP as an 8-bit indexed PNG with the same
// 256 colours; empty when `bmp` is no such image.
std::vector<uint8_t> png_de_BMP(const std::vector<uint8_t>& bmp);
// The graph area as an SVG drawing n times its size, from the shapes the
// screen noted while it was drawn (note_formes): the areas, the facets, the
// lines and the glyphs' pixels, in the colours of the export.
std::vector<uint8_t> svg_du_graphe(const std::vector<forme>& formes, bool inverse, int n);
// The image of a BMP made by image_BMP with each pixel an n x n square (n >= 1).
std::vector<uint8_t> agrandit_BMP(const std::vector<uint8_t>& bmp, int n);
// Writes `octets` as the file `chemin` as the export writes its image: only
// into a regular file that may be written, through a temporary file beside it
// that takes the name once whole, left to the system to put on the disk.
// Returns "" or the reason of the failure.
std::string ecrit_fichier_entier(const char* chemin, const std::vector<uint8_t>& octets);

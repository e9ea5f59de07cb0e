// The global settings that every layer above reads and writes, the palette,
// the 80-byte text helper, and the hooks through which a lower layer tells the
// shell that it changed what the panels show.
#pragma once

#include <cstring>

// ---- Global settings -------------------------------------------------------
constexpr short panneau_principal = 1;
constexpr short panneau_parametres = 2;
constexpr short mode_2d = 2;                       // parametric curves
constexpr short mode_3d = 3;                       // parametric surfaces
constexpr short pas_minimal = 5;                   // the fewest divisions that Div. entry and the library give
constexpr std::size_t longueur_label_2d = 5;       // "x(t)=", "y(t)="
constexpr std::size_t longueur_label_3d = 7;       // "x(t,u)=", "y(t,u)=", "z(t,u)="
constexpr std::size_t longueur_label_reglage = 5;  // "Xmin=", "tmin=", "Div.=" of the setting texts
constexpr float MAX = 1e25f;                       // start of every maximum search
constexpr float MIN = -1e25f;                      // start of every minimum search
constexpr char FICHIER_EXPORT[] = "PLOVIX.BMP";    // the one file F1 and F2 export to

// Every setting of the program, each at its start-up value. One instance,
// shared: the panels write it, every drawing reads it, and the library
// panel's Export replaces part of it. `reglages = {}` starts afresh.
struct etat_reglages {
    short fen_principale = panneau_principal;  // panneau_principal or panneau_parametres
    short dimension = mode_2d;                 // mode_2d or mode_3d
    short dessin = 0;                          // 3-D style: 0 wireframe, 1 hidden facets, 2 facets
    short pas = 500;                           // Div.: divisions in force
    short pas_2d = 500;                        // the 2-D division count kept while in 3-D
    // The colour variables; palette_16 sets them for the palette it installs.
    short bleu = 1, rouge = 2, bleu_clair = 3, jaune = 4, noir = 0, gris = 8, gris_fonce = 6, blanc = 15;
    short couleur_trace = 4;                                                   // colour of plotted curves: yellow
    char Xmin[80] = "Xmin=-10", Xmax[80] = "Xmax=10";                          // window-bound texts
    char Ymin[80] = "Ymin=-10", Ymax[80] = "Ymax=10";                          //
    char Tmin[80] = "tmin=-10", Tmax[80] = "tmax=10";                          // parameter-range texts
    char Umin[80] = "umin=-10", Umax[80] = "umax=10";                          //
    float t_min = -10, t_max = 10, u_min = -10, u_max = 10;                    // the ranges those texts give
    char x[80] = "x(t)=", y[80] = "y(t)=", z[80] = "";                         // the formula texts, label included
    char xsauv[80] = "x(t,u)=", ysauv[80] = "y(t,u)=", zsauv[80] = "z(t,u)=";  // the formula texts of the other mode
    char nom_image[20] = "";     // the export file name, filled from FICHIER_EXPORT before each export
    char lieu_travail[80] = "";  // the folder worked in as the INFO box names it; "": where started
};
extern etat_reglages reglages;

// Copies a text into an 80-byte text; a longer one is cut to 79 characters.
inline void copie(char (&dest)[80], const char* source) {
    const std::size_t n = strnlen(source, sizeof dest - 1);
    std::memmove(dest, source, n);
    dest[n] = '\0';
}

void palette_16();  // installs the palette and the colour variables

// ---- Hooks of the shell ----------------------------------------------------
// The only calls from a lower layer up into the shell: notices of what the
// lower layer changed, so that the parameters panel shows it. The shell only
// copies texts into its labels and draws them. Each does nothing until the
// shell sets it (branche_shell).
struct crochets_shell {
    void (*fenetre_changee)(short redess);  // the window's bounds or their texts Xmin..Ymax changed; 1: draw now
    void (*plage_changee)(short redess);    // the range texts Tmin..Umax changed; 1: draw them now
};
extern crochets_shell crochets;

// The global settings that every layer above reads and writes, the palette,
// the 80-byte text helper, and the hooks through which a lower layer asks the
// shell to refresh its panels or redraw the plot.
#pragma once

#include <cstring>

// ---- Global settings (start-up values in reglages.cpp) ---------------------
extern short fen_principale;  // panneau_principal or panneau_parametres
extern short dimension;       // mode_2d or mode_3d; mode_bibliotheque, mode_nombre while those edit texts
constexpr short panneau_principal = 1;
constexpr short panneau_parametres = 2;
constexpr short mode_2d = 2;            // parametric curves
constexpr short mode_3d = 3;            // parametric surfaces
constexpr short mode_bibliotheque = 0;  // the library panel is open: no label is protected
constexpr short mode_nombre = 1;        // a setting's number is edited behind its label
extern short dessin;                    // 3-D style: 0 wireframe, 1 hidden facets, 2 facets
extern short pas;                       // Div.: divisions in force
constexpr short pas_minimal = 5;        // the fewest divisions that Div. entry and the library give
extern short pas_2d;                    // the 2-D division count kept while in 3-D
extern short bleu, rouge, bleu_clair, jaune, noir, gris, gris_fonce, blanc;
extern short couleur_trace;                          // colour of plotted curves
extern char Xmin[80], Xmax[80], Ymin[80], Ymax[80];  // window-bound texts ("Xmin=-10" ...)
extern char Tmin[80], Tmax[80], Umin[80], Umax[80];  // parameter-range texts ("tmin=-10" ...)
extern float t_min, t_max, u_min, u_max;
extern float xm, ym;                               // last position shown by the mouse read-out
extern const float MAX, MIN;                       // 1e25 and -1e25: start of every extreme search
extern char x[80], y[80], z[80];                   // the formula texts, label included
constexpr std::size_t longueur_label_2d = 5;       // "x(t)=", "y(t)="
constexpr std::size_t longueur_label_3d = 7;       // "x(t,u)=", "y(t,u)=", "z(t,u)="
constexpr std::size_t longueur_label_reglage = 5;  // "Xmin=", "tmin=", "Div.=" of the setting texts
extern char xsauv[80], ysauv[80], zsauv[80];       // the formula texts of the other mode
extern char nom_image[20];                         // the export file name, filled before each export
extern const char* const NOM_IMAGE;                // the setting it is filled from: "PLOVIX.BMP"
extern char lieu_travail[80];                      // the folder worked in as the INFO box names it; "": where started

// Copies a text into an 80-byte text; a longer one is cut to 79 characters.
inline void copie(char (&dest)[80], const char* source) {
    const std::size_t n = strnlen(source, sizeof dest - 1);
    std::memmove(dest, source, n);
    dest[n] = '\0';
}

void reglages_depart();  // every setting above back to its start-up value (tests, start-up)
void palette_16();       // installs the palette and the colour variables

// ---- Hooks of the shell ----------------------------------------------------
// The only calls from a lower layer up into the shell. Each does nothing until
// the shell sets it (branche_shell); the panels and the dispatch live above.
struct crochets_shell {
    void (*MAJ_FEN)(short redess);  // the parameters panel shows the window-bound texts
    void (*MAJ_TU)(short redess);   // the parameters panel shows the parameter-range texts
    void (*initialise)();           // lays the button table out for the panel fen_principale
    void (*redessine)();            // draws the current plot again when its formulas are complete
};
extern crochets_shell crochets;

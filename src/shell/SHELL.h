// The application shell: the global settings and the palette, the control
// panels, the about box and the main loop with its dispatch table.
#pragma once

#include <cstring>

// ---- Global settings (start-up values in reglages.cpp) ---------------------
extern short fen_principale;   // 1 main panel, 2 parameters panel
extern short dimension;        // 2 curves, 3 surfaces (0 while the library panel is open, 1 during number entry)
extern short dessin;           // 3-D style: 0 wireframe, 1 hidden facets, 2 facets
extern short pas;              // Div.: divisions in force
extern short pas_2d;           // the 2-D division count kept while in 3-D
extern short bleu, rouge, bleu_clair, jaune, noir, gris, gris_fonce, blanc;
extern short couleur_trace;    // colour of plotted curves
extern char Xmin[80], Xmax[80], Ymin[80], Ymax[80];   // window-bound texts ("Xmin=-10" ...)
extern char Tmin[80], Tmax[80], Umin[80], Umax[80];   // parameter-range texts ("tmin=-10" ...)
extern float t_min, t_max, u_min, u_max;
extern float xm, ym;           // last position shown by the mouse read-out
extern const float MAX, MIN;   // 1e25 and -1e25: start of every extreme search
extern char x[80], y[80], z[80];              // the formula texts, prefix included
extern char xsauv[80], ysauv[80], zsauv[80];  // the formula texts of the other mode
extern char nom_image[20];     // the export file name, filled before each export
extern const char* const NOM_IMAGE;   // the setting it is filled from: "PLOVIX.BMP"

// Copies a text into an 80-byte text; a longer one is cut to 79 characters.
inline void copie(char (&dest)[80], const char* source) {
    const std::size_t n = strnlen(source, sizeof dest - 1);
    std::memmove(dest, source, n);
    dest[n] = '\0';
}

void reglages_depart();   // every setting above back to its start-up value (tests, start-up)
void palette_16();        // installs the palette and the colour variables

// ---- Control panels --------------------------------------------------------
void initialise();              // fills bt for the panel fen_principale; draws nothing
void dess_fen_principale();     // draws the panel's own buttons
void MAJ_FEN(short redess);     // parameters panel: window-bound labels from Xmin..Ymax
void MAJ_FEN_REEL(short redess);// Xmin..Ymax rewritten from the world window ("%.2G"), then MAJ_FEN
void MAJ_TU(short redess);      // parameters panel: range labels from Tmin..Umax
void DESS_PAS(short redess);    // style label (main panel) or "Div.=%d" (parameters panel)

// ---- About box -------------------------------------------------------------
void info();     // shows the about text until a left click or a key
void attend();   // returns once no mouse button is held

// ---- Main loop -------------------------------------------------------------
// Start-up, the loop and shut-down; returns the exit status of Quit (0).
// Alt-X and a closed window end through plat_exit.
int plovix_main();

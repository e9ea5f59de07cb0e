// The application shell: the control panels with the refreshers of their
// labels, number entry into the parameters panel, the change of mode and the
// loading of a library entry, the about box and the main loop with its
// dispatch table. The settings it reads are in reglages/.
#pragma once

#include "reglages/REGLAGES.h"  // the settings, which the shell reads and writes throughout

// ---- Control panels --------------------------------------------------------
void initialise();            // fills bt for the panel fen_principale; draws nothing
void dess_fen_principale();   // draws the panel's own buttons
void MAJ_FEN(short redess);   // parameters panel: window-bound labels from Xmin..Ymax
void MAJ_TU(short redess);    // parameters panel: range labels from Tmin..Umax
void DESS_PAS(short redess);  // style label (main panel) or "Div.=%d" (parameters panel)
void saisie_nb(short nm_bt);  // edits and applies the number of a parameters-panel button
void tient_divisions();       // Div. kept within what drawing takes: pas_minimal up, in 3-D nbr_max at most
// The value of a setting's text after its label ("tmin=2*PI"), computed as the
// panel computes it, with t and u at 1; the engine's code, `code_montre` when the
// text could not be read (the value is then 0).
short valeur_nombre(const char* texte, float& valeur);
// Applies the text of a parameters-panel button as saisie_nb does once it is
// typed, without the box; the engine's code for the text, `code_montre` when it could
// not be read and nothing was applied.
short prend_nombre(short nm_bt);

// ---- The mode and the library entries --------------------------------------
// The mode `mode` (mode_2d or mode_3d) with these formula texts, labels
// included (z empty in 2-D). A change of mode keeps the formulas of the mode
// left for the mode button, and on the way to 3-D the 2-D division count, the
// count then held at nbr_max. The fields and the mode button show the texts;
// nothing is drawn.
void passe_au_mode(short mode, const char* texte_x, const char* texte_y, const char* texte_z);
void charge_entree(int k);  // defined entry k of the library as read: settings, window, labels, in its mode
// The library panel, then the parameters panel laid out again with the
// latches that are settings, and the entry that Export chose put on screen;
// draws nothing once the panel is closed.
void consulte_bibliotheque();

// ---- About box -------------------------------------------------------------
void info();  // shows the about text until a left click or a key

// ---- Main loop -------------------------------------------------------------
// Sets the hooks through which the lower layers tell the panels what they
// changed; plovix_main does it first, and so does every test that runs a
// lower layer with the shell's panels.
void branche_shell();
// Every layer's state at its start-up value and the hooks set, as the program
// starts and as every test begins; nothing is drawn. No operation's trees may
// be held.
void etat_de_depart();
// The screen as the program starts, once graphics are open: the mouse reset
// and confined to the screen, the palette, the panel fen_principale laid out
// and drawn with the cursor shown, and the world window -10..10 with its axes.
void montre_depart();
// DRAW without its button: the latched fittings, then the plot over what is shown.
void dessine_graphe();
// Start-up, the loop and shut-down; returns the exit status of Quit (0).
// Alt-X and a closed window end through plat_exit.
int plovix_main();

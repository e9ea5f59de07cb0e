// The widgets: the mouse, the push-button table with its looks and hit test,
// Quit serving as Cancel, the modal message box and in-place text and number
// entry.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

// ---- Mouse -----------------------------------------------------------------
void init_souris(short x_min, short y_min, short x_max, short y_max);  // reset, confine to the rectangle
void montre_souris();                                                  // show the cursor (nests with hides)
void cache_souris();                                                   // hide the cursor
void deplace_souris(short x, short y);                                 // move the cursor
void pos_souris(short& x, short& y, unsigned char& b);        // position and buttons (bit 0 left, 1 right, 2 middle)
void exclusion_souris(short x, short y, short x2, short y2);  // hide the cursor while inside, until the next show
void attend();                                                // returns once no mouse button is held

// ---- Buttons ---------------------------------------------------------------
struct elem {
    short x1, x2, y1, y2;  // inclusive rectangle
    unsigned char etat;    // 0 raised, 1 pressed, 2 frame, 3 titled frame; also a latch
    unsigned char coul;    // label colour
    char txt[80];          // label
    bool cache_en_2d;      // shown in 3-D only: affiche leaves it as plain panel background in 2-D
};
constexpr int nbr_boutons_max = 25;                                                       // slots 0..24
constexpr bool emplacement_valide(int num) { return num >= 0 && num < nbr_boutons_max; }  // a slot of the table
// The widgets' state: the button table of the panel on screen, laid out again
// for each panel shown (slot 0's x1 holds the number of buttons in use), and
// what Quit as Cancel and the spoken labels remember. `widgets = {}` is the
// state at start-up: an empty table, no drawing ended yet.
struct etat_widgets {
    elem bt[nbr_boutons_max] = {};
    std::optional<long long> fin_annulable;  // horloge_ms when a drawing last gave Quit its label back
    char label_dit[sizeof elem::txt] = "";   // the label last said for the button under the pointer
};
extern etat_widgets widgets;

// Fills bt[num]: the rectangle (x1, y1)-(x2, y2), the look, the label colour
// and the label, a button shown in both modes.
void pose_bouton(short num, short x1, short y1, short x2, short y2, unsigned char etat, short coul, const char* txt);
// Text at (x, y) in the current colour and justification, drawn only inside
// the button's bevel (a titled frame: inside its title strip); the text stays whole.
void texte_du_bouton(const elem& b, int x, int y, const char* texte);
void efface(elem* boutons, short num_bout);   // fills the button's rectangle with the panel grey
void restore(elem* boutons, short num_bout);  // draws the button in the look of its etat
void affiche(elem* boutons);                  // screen background, then the buttons in use but, in 2-D, the 3-D ones
void change(elem* boutons, short num);        // momentary press until the mouse buttons are released
void inverse(elem* boutons, short num);       // latch toggle, then wait for release
short num_bout(elem* boutons);                // button under a held mouse button, or 0; never waits
void libelle_quitter(const char* texte);      // Quit relabelled ("Cancel", "Quit" ...) and redrawn

// ---- Quit as Cancel --------------------------------------------------------
// While a curve or a surface is drawn, Quit (slot 2) reads "Cancel". A press
// on it that began before the drawing gave it its label back, or less than
// half a second after, was aimed at Cancel and came late: it must not quit.
constexpr long long MS_ANNULATION_TARDIVE = 500;
void note_fin_annulable();  // a drawing has just given Quit its label back
bool annulation_tardive();  // the press in force is such a late Cancel

// ---- Message box -----------------------------------------------------------
// code_msg 0: "ERROR !", 1: "INFO !". Returns once OK was clicked and released;
// what the box covered is put back. A message longer than the 28 characters
// that fit across the box goes on at its last space that fits onto a second
// line, the box and its OK one line taller; what is longer still is cut.
void MSG_BOX(const char* mess, short code_msg);
// The same box titled "INFO !" with three answers instead of OK; returns the
// index of the one clicked, once released, and puts back what the box covered.
int QUESTION_BOX(const char* mess, const std::array<const char*, 3>& reponses);

// ---- Text entry -------------------------------------------------------
constexpr std::size_t sans_label = 0;  // a protected length: every character of the text may change
unsigned char get_ch();                // next key (1 Left, 2 Right, 3 Delete) or 13 for a mouse click
// Edits text v in place in button nm_bt until Enter or a click; its first
// `protegee` characters (at most 78), the label, stay as they are. A text
// over 78 characters is first cut to 78.
void saisie(char (&v)[80], short nm_bt, std::size_t protegee);

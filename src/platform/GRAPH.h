// The platform: a 640 x 480 screen of colour indices 0..15 seen through a
// palette, the mouse driver, the keyboard, a clock and the way out of the
// process.
// Two front ends drive the same device: an SDL2 window (the program) and a
// headless one (tests, see platform/headless.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/touches.h"

constexpr int ECRAN_L = 640;
constexpr int ECRAN_H = 480;

// ---- Start and end ---------------------------------------------------------
// Opens the screen on the chosen front end (the SDL2 window unless the headless
// one was started); when no window can be opened, prints one line on stderr and
// ends the process with status 1. From then on a SIGTERM, SIGINT or SIGHUP
// ends the program at its next poll as a closed window does, with the status
// 128 + the signal's number (143, 130, 129); headless, only when asked (see
// headless.h).
void graphique();
// Returns to "text mode": closes the window (the headless device stays readable).
void closegraph();
// Ends the process with `status` (headless: unwinds to the test, see headless.h).
[[noreturn]] void plat_exit(int status);
// Writes out every open output stream.
void flushall();
// Whether the files written so far outlast the program. A front end that keeps
// them elsewhere than on a disk (a web page, in the browser's storage) puts
// them there first; false when they could not be kept.
bool fichiers_gardes();
// The files that other copies of the program share with this one, taken for a
// change that reads them and writes them back: a front end whose copies each
// hold the files apart (the tabs of a web page, each with its own copy of the
// browser's storage) takes a lock common to them all, then reads again what
// another copy kept meanwhile. On a disk there is nothing to take. False when
// another copy held them too long: then nothing is taken.
bool prend_fichiers();
// Lets the other copies take the files again (fichiers_gardes() first).
void rend_fichiers();

// ---- What the screen says --------------------------------------------------
// What a screen reader speaks for what a sighted user reads: the texts of a
// message box (empty once it is closed), the field being edited with its text
// (empty once the edit ends), the label of the button under the pointer. A
// front end with a screen reader beside it (the web page) passes each on; the
// others have none to tell.
enum class annonce { message, champ, bouton };
void annonce_ecran(annonce genre, const char* texte);

// ---- Drawing state ---------------------------------------------------------
void setcolor(int couleur);                 // current drawing and text colour
void setfillstyle(int motif, int couleur);  // motif 1 (solid) is the only one used
void setwritemode(int mode);                // 0 copy, 1 XOR (lines, rectangles, drawpoly)

// ---- Pixels, lines, areas (every operation clips to the screen) -------------
void putpixel(int x, int y, int couleur);        // always copies
int getpixel(int x, int y);                      // index last drawn there; 0 off screen
void line(int x1, int y1, int x2, int y2);       // Bresenham, both ends drawn
void rectangle(int x1, int y1, int x2, int y2);  // outline of the inclusive rectangle
void bar(int x1, int y1, int x2, int y2);        // inclusive rectangle in the fill colour, no outline
void cleardevice();                              // whole screen to 0, position to (0, 0)

// ---- Current position ------------------------------------------------------
void moveto(int x, int y);
void moverel(int dx, int dy);
void lineto(int x, int y);     // draws to (x, y) and moves there
void linerel(int dx, int dy);  // draws by (dx, dy) and moves there
int getx();
int gety();

// ---- Polygons: pts holds n (x, y) pairs -------------------------------------
void drawpoly(int n, const int* pts);  // joins in order; closed only if last == first
void fillpoly(int n, const int* pts);  // filled in the fill colour, outlined closed in the current colour

// ---- Text ------------------------------------------------------------------
// Horizontal 0 left, 1 centre, 2 right; vertical 0 bottom, 1 centre, 2 top.
void settextjustify(int horiz, int vert);
// Font 0: the 8 x 8 bitmap font (code page 437), `taille` 0 or 1 at 8 x 8
// pixels a character, n > 1 each pixel n x n; font 6 (and any other font
// number): the stroked simplex font scaled by `taille`, whose height is that
// of its capitals (descenders go below). Direction 0 (horizontal) only.
void settextstyle(int police, int direction, int taille);
// Text is drawn only inside the inclusive rectangle (x1, y1)-(x2, y2), and
// wholly skipped when that is empty; other drawing is not clipped by it.
void settextclip(int x1, int y1, int x2, int y2);
void cleartextclip();  // text may again go anywhere on the screen
void outtextxy(int x, int y, const char* texte);
void outtext(const char* texte);  // at the current position; advances it for left-justified text
int textwidth(const char* texte);
int textheight(const char* texte);

// ---- The shapes drawn (vector pictures) -----------------------------------------
// What the operations above draw in copy mode, noted in order as shapes rather
// than pixels: a segment as its two ends (Bresenham's pixels between them), a
// pixel, an area of bar or cleardevice, a polygon's fill (its outline follows
// as segments), and the glyphs of the 8 x 8 font as their pixels.
struct forme {
    enum class sorte : uint8_t { segment, pixel, pave, polygone };
    sorte quoi;
    uint8_t couleur;          // 0..15
    std::vector<int> points;  // segment x1 y1 x2 y2; pixel x y; pave x1 y1 x2 y2 inclusive, on screen; polygone x y ...
};
void note_formes(std::vector<forme>* journal);  // from now on the shapes go there; nullptr: nowhere (the default)

// ---- Saved rectangles ------------------------------------------------------
// A saved rectangle takes 4 header bytes and one byte a pixel; imagesize is 0
// for a rectangle too large to save (over 65536 pixels a side), which getimage
// then leaves alone. Pixels off the screen read as 0; putimage draws only
// what falls on the screen.
unsigned imagesize(int x1, int y1, int x2, int y2);
void getimage(int x1, int y1, int x2, int y2, void* tampon);
void putimage(int x, int y, const void* tampon, int op);  // op 0: copy

// ---- Palette ---------------------------------------------------------------
struct palette_ecran {
    unsigned char size;      // 16
    signed char colors[16];  // register k names the adapter entry shown for index k
};
void getpalette(palette_ecran* p);
void setrgbpalette(int entree, int r, int g, int b);  // components on the 0..63 scale
// The 8-bit red, green, blue shown for index 0..15, as 0xRRGGBB.
uint32_t couleur_affichee(int index);

// ---- Mouse driver ----------------------------------------------------------
// After a reset the cursor is hidden (counter -1); show raises the counter but
// never above 0; the cursor is visible exactly when it is 0. The cursor is
// composited on presentation and never written into the framebuffer.
void mouse_reset();
void mouse_show();
void mouse_hide();
void mouse_state(int& x, int& y, int& boutons);  // bit 0 left, bit 1 right, bit 2 middle
void mouse_set_position(int x, int y);
void mouse_range_x(int x_min, int x_max);
void mouse_range_y(int y_min, int y_max);
// Hides the cursor (as one hide) if and when it enters the rectangle; the next
// show cancels the area.
void mouse_exclusion(int x1, int y1, int x2, int y2);
// When the buttons last went from none held to one or more, on horloge_ms.
long long mouse_press_time();
// The wheel's notches reported since the last call, away from the user
// positive; it does not poll (the position and the buttons do).
int mouse_wheel();

// ---- The window's close button ------------------------------------------
// A close of the window ends the program at once with status 0, as Quit does,
// unless work not saved yet is held: the close is then noted for the holder,
// which asks the user.
void retient_fermeture(bool retenue);  // work not saved is held from now on, or no longer
bool fermeture_demandee();             // a close was noted since the last call

// ---- Waiting for input -------------------------------------------------------
// For a loop that has nothing to do until the next input: what it drew is
// shown, and the call returns at the next event (which the next poll reads
// as any other), or after at most a tenth of a second; at once while a change
// of the buttons is held for the coming polls, in the page and on the headless
// screen. A window over such a loop then costs next to nothing while the
// pointer moves.
void attend_evenement();

// ---- Clock -----------------------------------------------------------------
// Milliseconds on a clock that never goes back: the system's steady clock, or
// the headless front end's own, which its script moves (see headless.h).
long long horloge_ms();

// ---- Keyboard --------------------------------------------------------------
// Ordinary keys give their code page 437 code; keys without one give 0 and then
// their scan code, each named in platform/touches.h (scan_f1, scan_alt_x,
// scan_gauche ...).
int kbhit();
int getch();  // waits for a key; with the window closed, reads the terminal

// The keys the program reads at the moment. A front end that shares the
// keyboard (the web page, with the browser) hands over only these keys and
// leaves every other key to its owner.
enum class touches_lues {
    commandes,   // the main loop's F1, F2 and Alt-X, when nothing else is declared
    edition,     // a text being typed: characters, Backspace, Left, Right, Delete, Enter
    trace,       // trace mode: + and - move the cross, Enter ends it
    une_touche,  // any key ends a wait (the about box, a message before the end)
};
touches_lues touches_lues_maintenant();
// Declares what is read for the object's lifetime, then puts back what was.
class lecture_clavier {
public:
    explicit lecture_clavier(touches_lues lues);
    ~lecture_clavier();
    lecture_clavier(const lecture_clavier&) = delete;
    lecture_clavier& operator=(const lecture_clavier&) = delete;

private:
    touches_lues avant_;
};

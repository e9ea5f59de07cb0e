// The headless front end: the device without a window, for tests. Input comes
// from a script of mouse states and keys; the framebuffer is read back.
//
// Script timing: each scripted event stays in force for `polls_par_evenement`
// polls of the mouse or the keyboard (4 by default) before the next one is
// applied, so every mouse state is seen by at least one whole pass of any
// polling loop. A key event puts its code (or 0 then the scan code) into the
// key buffer when it is applied; it stays there until read.
//
// Script time: the clock (horloge_ms) starts at 0 and moves on by
// `ms_par_evenement` (10 by default) as each event is applied, and by the
// length of a pause; nothing else moves it. A press is timed when it is applied.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

enum class annonce;  // platform/GRAPH.h

namespace headless {

// Selects the headless front end and resets the whole device: framebuffer to
// 0, start-up palette, write mode copy, colour 15, font 0, justification (0, 2),
// position (0, 0), mouse reset (hidden, at (0, 0), no button), empty key buffer
// and script, clock at 0. Call it at the start of every test.
void demarre();

// ---- Script ----------------------------------------------------------------
void souris(int x, int y, int boutons);      // the mouse at (x, y) with these buttons held
void clic(int x, int y, int boutons = 1);    // press at (x, y), then release there
void molette(int x, int y, int crans);       // the mouse at (x, y), no button, the wheel turned (away positive)
void touche(int code);                       // an ordinary key (1..255)
void touche_etendue(int scan);               // 0 then the scan code
void tape(const std::string& texte);         // one key per character (8-bit codes)
void pause(int ms);                          // the clock moves on by ms; the mouse and keys stay as they are
void ferme();                                // the window's close button (a Sortie of 0, or a close noted)
void appel(std::function<void()> fonction);  // run as the event is applied: what another program does meanwhile
void polls_par_evenement(int n);
void ms_par_evenement(int ms);
int evenements_en_attente();  // scripted events not yet applied

// When the script is empty and the program has polled this many more times, the
// run is stuck waiting for input: `Bloque` is thrown (default 100000 polls).
void limite_attente(long polls);
struct Bloque {};

// When the program has polled more than this many times in all, whatever the
// script, the run is taken to be endless: `Interminable` is thrown (0, the
// default: no limit).
void limite_polls(long polls);
struct Interminable {};

// graphique() makes SIGTERM, SIGINT and SIGHUP stop the program (a Sortie of
// 128 + the signal's number at the next poll) only after this call: a test
// program or a fuzzer keeps its own handlers otherwise.
void arret_sur_signal();

// plat_exit(status) throws this in the headless front end.
struct Sortie {
    int status;
};

// ---- Observation -----------------------------------------------------------
uint8_t pixel(int x, int y);                                      // the framebuffer index, 0..15
const uint8_t* framebuffer();                                     // 640 * 480 indices, row by row
int compte_couleur(int x1, int y1, int x2, int y2, int couleur);  // in the inclusive rectangle
long polls();                                                     // mouse and keyboard polls so far
bool curseur_visible();                                           // the screen as seen composes the cursor
bool ecran_ferme();                                               // closegraph() was called
std::string dit(annonce genre);  // the last text of this kind the screen said (annonce_ecran)
// Writes the screen as the user sees it (palette applied, cursor composited) as
// a binary PPM; for looking at a failing test.
bool ecrit_ppm(const char* chemin);

}  // namespace headless

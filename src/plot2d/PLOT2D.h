// 2-D plotting: the world window and its mapping onto the graph area, clipped
// drawing, equal scales, axes, curves and auto-scaling, integration and the
// derivative, trace mode with the read-outs, and the zoom box.
#pragma once

#include "eval/EVAL.h"

// ---- World window ----------------------------------------------------------
// The plane's state: the world window and what the mouse read-out last
// showed. One instance: the zoom, the pan, the fittings, the surfaces and the
// library's Export all set the window. `plan = {}` is the plane at start-up.
struct etat_plan {
    float fen_x1 = -10, fen_x2 = 10, fen_y1 = -10, fen_y2 = 10;  // the world window: left, right, bottom, top
    float xm = 0, ym = 0;                                        // last position shown by the mouse read-out
};
extern etat_plan plan;
void fenetre(float x1, float y1, float x2, float y2);  // sets, normalises, clears the graph area, draws the axes
// The plotting rectangle is the graph area less these margins; the caption
// strip lies in the top one.
constexpr int marge_gauche = 12;
constexpr int marge_droite = 12;
constexpr int marge_haute = 32;
constexpr int marge_basse = 12;
float monde_x(int colonne);                                // the world x at a pixel column
float monde_y(int rangee);                                 // the world y at a pixel row
bool dans_le_trace(int colonne, int rangee);               // the pixel lies in the plotting rectangle
void elargit(float& bas, float& haut);                     // an empty range v..v becomes [0, 2v], [2v, 0] or [-10, 10]
void ligne(float x1, float y1, float x2, float y2);        // segment clipped to the window, current colour
void point(float x1, float y1);                            // pixel in couleur_trace when inside the window
void deplace(float x1, float y1);                          // current position to the point's pixel
void ligne_rel(float x1, float y1, short dx1, short dy1);  // stroke from an inside point, dy1 upwards
void orthonorme(short redess);                             // width = 1.35 x height
void MAJ_FEN_REEL(short redess);  // Xmin..Ymax rewritten from the window ("%.2G"), then fenetre_changee

// ---- Axes ------------------------------------------------------------------
void dessine_axes();  // both axes with arrow heads and one graduation each (2-D only)

// ---- Curves ----------------------------------------------------------------
// The trees of the x, y (and z) formulas: each drawing or measure builds them
// on entry and frees them before it returns, so they are null between two.
struct arbres_operation {
    noeud* fx = nullptr;
    noeud* fy = nullptr;
    noeud* fz = nullptr;
};
extern arbres_operation arbres;
void trace_2d(char* texte_x, char* texte_y);      // plots x(t), y(t); Quit reads "Cancel" meanwhile
void autoxy(char* texte, short num, short axes);  // fits the x (num 1) or y (num 0) range to one coordinate

// ---- Integral and derivative -----------------------------------------------
void integre(char* texte_y);  // trapezoid integral over [t_min, t_max], running curve, "I = %f" in field 6
void derive(char* texte_y);   // the derivative of y(t) as a curve of its own

// ---- Read-outs and trace mode ----------------------------------------------
void affiche_pos(float vx, float vy);             // "X=%.2f   Y=%.2f" in the caption strip
void affiche_pos_t(float vx, float vy, float t);  // the same with t
void affiche_pos_souris();                        // world position under the mouse, when it changed
short dans_ecran(float vx, float vy);             // 1 when the point's pixel is in the visible region
void croix(float vx, float vy);                   // toggles the trace cross (XOR)
void trace(char* texte_x, char* texte_y);         // trace mode: + and - move along the curve, Enter ends

// ---- Zoom box --------------------------------------------------------------
// A rectangle dragged over the graph area: true when the window became its
// region (the plot is then the caller's to draw again), false when the drag
// was refused and nothing changed.
[[nodiscard]] bool ZoomBox();

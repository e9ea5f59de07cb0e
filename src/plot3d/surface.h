// What the renderer and the z auto-scaling share about the surface: the
// values of t and u at a grid node, the accumulated sweep of a parameter
// range, and the three formulas evaluated at many points at once.
#pragma once

#include <array>

#include "eval/EVAL.h"
#include "plot3d/PLOT3D.h"

// Sets the evaluator's u and t to node (i along u, j along t) of the nbr x nbr grid.
void pose_noeud(short i, short j);

// The values of t and u that pose_noeud gives each index, worked out once
// for a pass over the facets instead of once a corner.
struct grille {
    std::array<float, nbr_max + 1> t;  // at each index j along t
    std::array<float, nbr_max + 1> u;  // at each index i along u
    grille();                          // for the ranges and nbr as they stand
};

using valeurs_balayees = std::array<float, nbr_max + 1>;

// The values debut, debut + d, debut + 2d ... (d = (fin - debut) / n, added to
// a float) that do not pass fin, at most n + 1 of them and n at most nbr_max;
// returns how many. An empty range, n below 1, or a step too small to move
// the float gives the start value alone.
int balaye(float debut, float fin, short n, valeurs_balayees& valeurs);

// A coordinate's value w placed in its bounds: 0 at bas, 1 at haut. Inline:
// the passes take fifteen of them a facet.
inline float normalise(float w, float bas, float haut) {
    return static_cast<float>((static_cast<double>(w) - bas) / (static_cast<double>(haut) - bas));
}

// Lowers bas to v and raises haut to v where v lies beyond them.
void etend(float v, float& bas, float& haut);

// ---- The formulas at many points -------------------------------------------
// Up to taille_lot points (t, u) with the raw values of fx, fy and fz there,
// each with its code: what setting t and u and evaluating the three trees
// gives at each point, the code cleared before each tree.
struct echantillons {
    int n = 0;                                 // points
    std::array<float, taille_lot> t, u;        // the points
    std::array<float, taille_lot> x, y, z;     // values of fx, fy, fz
    std::array<short, taille_lot> cx, cy, cz;  // their codes

    bool plein() const { return n == taille_lot; }
    void ajoute(float tt, float uu);                       // one more point; the lot must not be full
    void ajoute_noeud(const grille& g, short i, short j);  // node (i along u, j along t) of the grid
    void evalue();                                         // the values and codes of every point
    // The code the three trees leave evaluated one after the other at point k,
    // where a failure stops the next ones: the first that is set, or 0.
    short code(int k) const { return cx[k] != 0 ? cx[k] : cy[k] != 0 ? cy[k] : cz[k]; }
};

// Every point (tv[a], uv[b]) of a sweep, t outer and u inner, evaluated a lot
// at a time and handed in that order to traite(e, k, premier), premier for
// the sweep's first point (where a code left set by the parse makes a first
// evaluation fail). Then the code is cleared, each failure having been
// cleared where it happened, and t and u are left at the last point.
template <class Traite>
void parcourt_balayage(const valeurs_balayees& tv, int nt, const valeurs_balayees& uv, int nu, Traite&& traite) {
    echantillons e;
    bool premier = true;
    const auto traite_lot = [&] {
        e.evalue();
        for (int k = 0; k < e.n; ++k, premier = false) traite(e, k, premier);
        e.n = 0;
    };
    for (int a = 0; a < nt; ++a) {
        for (int b = 0; b < nu; ++b) {
            e.ajoute(tv[a], uv[b]);
            if (e.plein()) traite_lot();
        }
    }
    traite_lot();
    if (nt > 0 && nu > 0) {
        init_erreur();
        setvar('t', tv[nt - 1]);
        setvar('u', uv[nu - 1]);
    }
}

// The formulas and the parameter grid of the surface.
#include "plot3d/surface.h"

#include <algorithm>
#include <cassert>

#include "plot2d/PLOT2D.h"
#include "reglages/REGLAGES.h"

namespace {

// Value of a parameter at grid index k: exactly debut at 0 and fin at nbr.
float parametre(float debut, float fin, short k) {
    if (surface.nbr < 1) return debut;
    return static_cast<float>(debut + (k * (static_cast<double>(fin) - debut)) / surface.nbr);
}

}  // namespace

void pose_noeud(short i, short j) {
    assert(surface.nbr <= nbr_max && i >= 0 && i <= surface.nbr && j >= 0 && j <= surface.nbr);
    setvar('u', parametre(reglages.u_min, reglages.u_max, i));
    setvar('t', parametre(reglages.t_min, reglages.t_max, j));
}

grille::grille() {
    for (short k = 0; k <= nbr_max; ++k) {
        t[k] = parametre(reglages.t_min, reglages.t_max, k);
        u[k] = parametre(reglages.u_min, reglages.u_max, k);
    }
}

void etend(float v, float& bas, float& haut) {
    if (v < bas) bas = v;
    if (v > haut) haut = v;
}

void echantillons::ajoute(float tt, float uu) {
    assert(!plein());
    t[n] = tt;
    u[n] = uu;
    ++n;
}

void echantillons::ajoute_noeud(const grille& g, short i, short j) {
    assert(i >= 0 && i <= nbr_max && j >= 0 && j <= nbr_max);
    ajoute(g.t[j], g.u[i]);
}

void echantillons::evalue() {
    calcul_lot(arbres.fx, n, t.data(), u.data(), x.data(), cx.data());
    calcul_lot(arbres.fy, n, t.data(), u.data(), y.data(), cy.data());
    calcul_lot(arbres.fz, n, t.data(), u.data(), z.data(), cz.data());
}

int balaye(float debut, float fin, short n, valeurs_balayees& valeurs) {
    const short divisions = std::clamp<short>(n, 0, nbr_max);
    const double d = divisions > 0 ? (static_cast<double>(fin) - debut) / divisions : 0;
    int compte = 0;
    float v = debut;
    // A NaN bound fails the comparison and gives no value at all.
    while (v <= fin && compte <= divisions) {
        valeurs[compte++] = v;
        const float suivante = static_cast<float>(v + d);
        if (!(suivante > v))  // a zero step, or one lost in the float's rounding
            break;
        v = suivante;
    }
    return compte;
}

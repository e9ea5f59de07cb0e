// The formulas and the parameter grid of the surface.
#include "plot3d/surface.h"

#include <algorithm>

#include "eval/EVAL.h"
#include "reglages/REGLAGES.h"

namespace {

// Value of a parameter at grid index k: exactly debut at 0 and fin at nbr.
float parametre(float debut, float fin, short k) {
    if (nbr < 1) return debut;
    return static_cast<float>(debut + (k * (static_cast<double>(fin) - debut)) / nbr);
}

}  // namespace

void pose_noeud(short i, short j) {
    setvar('u', parametre(u_min, u_max, i));
    setvar('t', parametre(t_min, t_max, j));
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

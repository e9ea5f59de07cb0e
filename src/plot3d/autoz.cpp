// The z auto-scaling: the world window fitted to the projected surface, and
// the surface bounds recorded for the next drawing.
#include <algorithm>
#include <cstring>

#include "eval/EVAL.h"
#include "plot2d/PLOT2D.h"
#include "plot2d/parametre.h"
#include "plot3d/PLOT3D.h"
#include "plot3d/surface.h"
#include "reglages/REGLAGES.h"

namespace {

void etend(float v, float& bas, float& haut) {
    if (v < bas) bas = v;
    if (v > haut) haut = v;
}

}  // namespace

void autoz(char* texte_x, char* texte_y, char* texte_z) {
    if (std::strlen(texte_x) <= longueur_label_3d || std::strlen(texte_y) <= longueur_label_3d ||
        std::strlen(texte_z) <= longueur_label_3d)
        return;
    init_erreur();
    fx = compile_formule(texte_x, longueur_label_3d);
    fy = compile_formule(texte_y, longueur_label_3d);
    fz = compile_formule(texte_z, longueur_label_3d);

    float X_min = MAX, Y_min = MAX, X_max = MIN, Y_max = MIN;
    xmin = ymin = zmin = MAX;
    xmax = ymax = zmax = MIN;
    // A reversed range is swept in order, as the drawing will exchange it.
    valeurs_balayees tv, uv;
    const int nt = balaye(std::min(t_min, t_max), std::max(t_min, t_max), pas, tv);
    const int nu = balaye(std::min(u_min, u_max), std::max(u_min, u_max), pas, uv);
    for (int a = 0; a < nt; ++a) {
        for (int b = 0; b < nu; ++b) {
            setvar('t', tv[a]);
            setvar('u', uv[b]);
            const float vx = calcul(fx);
            const float vy = calcul(fy);
            if (eval_erreur != 0) {
                init_erreur();
                continue;
            }
            etend(projete_h(vx, vy), X_min, X_max);
            const float vz = calcul(fz);
            if (eval_erreur != 0) {
                init_erreur();
                continue;
            }
            etend(projete_v(vx, vy, vz), Y_min, Y_max);
            etend(vy, ymin, ymax);
            etend(vx, xmin, xmax);
            etend(vz, zmin, zmax);
        }
    }
    detruit(fx);
    detruit(fy);
    detruit(fz);
    fx = fy = fz = nullptr;

    fenetre(X_min, Y_min, X_max, Y_max);
    MAJ_FEN_REEL(1);
}

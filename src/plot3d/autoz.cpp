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

void autoz(char* texte_x, char* texte_y, char* texte_z) {
    if (std::strlen(texte_x) <= longueur_label_3d || std::strlen(texte_y) <= longueur_label_3d ||
        std::strlen(texte_z) <= longueur_label_3d)
        return;
    init_erreur();
    arbres.fx = compile_formule(texte_x, longueur_label_3d);
    arbres.fy = compile_formule(texte_y, longueur_label_3d);
    arbres.fz = compile_formule(texte_z, longueur_label_3d);

    float X_min = MAX, Y_min = MAX, X_max = MIN, Y_max = MIN;
    surface.xmin = surface.ymin = surface.zmin = MAX;
    surface.xmax = surface.ymax = surface.zmax = MIN;
    // A reversed range is swept in order, as the drawing will exchange it.
    valeurs_balayees tv, uv;
    const int nt =
        balaye(std::min(reglages.t_min, reglages.t_max), std::max(reglages.t_min, reglages.t_max), reglages.pas, tv);
    const int nu =
        balaye(std::min(reglages.u_min, reglages.u_max), std::max(reglages.u_min, reglages.u_max), reglages.pas, uv);
    // A point where x or y fails does not count; one where only z fails
    // counts for the horizontal extent alone. A code left set by the parse
    // fails the first point.
    const bool code_reporte = moteur.eval_erreur != 0;
    parcourt_balayage(tv, nt, uv, nu, [&](const echantillons& e, int k, bool premier) {
        if ((premier && code_reporte) || e.cx[k] != 0 || e.cy[k] != 0) return;
        etend(projete_h(e.x[k], e.y[k]), X_min, X_max);
        if (e.cz[k] != 0) return;
        etend(projete_v(e.x[k], e.y[k], e.z[k]), Y_min, Y_max);
        etend(e.y[k], surface.ymin, surface.ymax);
        etend(e.x[k], surface.xmin, surface.xmax);
        etend(e.z[k], surface.zmin, surface.zmax);
    });
    detruit(arbres.fx);
    detruit(arbres.fy);
    detruit(arbres.fz);
    arbres.fx = arbres.fy = arbres.fz = nullptr;

    fenetre(X_min, Y_min, X_max, Y_max);
    MAJ_FEN_REEL(1);
}

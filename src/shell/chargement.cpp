// What a function put on screen changes besides its formulas: the mode with
// the formulas that each mode keeps, and a library entry's settings and
// window. The mode switch, the library panel's Export and --draw share it.
#include <cassert>

#include "eval/EVAL.h"
#include "plot2d/PLOT2D.h"
#include "plot3d/PLOT3D.h"
#include "shell/SHELL.h"
#include "storage/STORAGE.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

void passe_au_mode(short mode, const char* texte_x, const char* texte_y, const char* texte_z) {
    assert(mode == mode_2d || mode == mode_3d);
    // Copied first: the texts given may be the kept ones, which a change of mode overwrites.
    char nx[80], ny[80], nz[80];
    copie(nx, texte_x);
    copie(ny, texte_y);
    copie(nz, texte_z);
    if (mode != reglages.dimension) {
        copie(reglages.xsauv, reglages.x);
        copie(reglages.ysauv, reglages.y);
        copie(reglages.zsauv, reglages.z);
        if (mode == mode_3d) {
            reglages.pas_2d = reglages.pas;
            if (reglages.pas > nbr_max) reglages.pas = nbr_max;
        }
    }
    reglages.dimension = mode;
    copie(reglages.x, nx);
    copie(reglages.y, ny);
    copie(reglages.z, nz);
    copie(widgets.bt[commun::champ_x].txt, reglages.x);
    copie(widgets.bt[commun::champ_y].txt, reglages.y);
    copie(widgets.bt[commun::champ_z].txt, reglages.z);
    copie(widgets.bt[commun::mode].txt, mode == mode_3d ? "3-D" : "2-D");
}

// The window is taken as stored, neither put in order nor widened; the ranges
// are worked out with t and u at 1, a text that does not compile giving 0,
// and t and u are left at 1 also when none compiles.
void charge_entree(int k) {
    assert(k >= 0 && k < nbr_entrees && entree_definie(k));
    copie(reglages.Tmin, biblio.tmi[k]);
    copie(reglages.Tmax, biblio.tma[k]);
    copie(reglages.Umin, biblio.umi[k]);
    copie(reglages.Umax, biblio.uma[k]);
    setvar('t', 1);
    setvar('u', 1);
    valeur_nombre(reglages.Tmin, reglages.t_min);
    valeur_nombre(reglages.Tmax, reglages.t_max);
    valeur_nombre(reglages.Umin, reglages.u_min);
    valeur_nombre(reglages.Umax, reglages.u_max);

    plan.fen_x1 = biblio.xmi[k];
    plan.fen_x2 = biblio.xma[k];
    plan.fen_y1 = biblio.ymi[k];
    plan.fen_y2 = biblio.yma[k];
    MAJ_FEN_REEL(0);

    // The mode first: a change to 3-D keeps the 2-D count in force before the entry's.
    if (entree_3d(k)) passe_au_mode(mode_3d, biblio.xx[k], biblio.yy[k], biblio.zz[k]);
    else passe_au_mode(mode_2d, biblio.xx[k], biblio.yy[k], "");
    reglages.pas = pas_entree(k);
    reglages.dessin = dessin_entree(k);
}

void consulte_bibliotheque() {
    // The latches that are settings: laying a panel out resets them.
    const unsigned char auto_x = widgets.bt[commun::auto_x].etat;
    const unsigned char auto_y = widgets.bt[commun::auto_y].etat;
    const unsigned char orthonorme = widgets.bt[commun::ortho].etat;

    const issue_disque issue = disque();
    if (issue.fin == fin_disque::illisible) return;
    initialise();
    if (issue.fin == fin_disque::exportation) charge_entree(issue.entree);
    else passe_au_mode(reglages.dimension, reglages.x, reglages.y, reglages.z);
    widgets.bt[commun::auto_x].etat = auto_x;
    widgets.bt[commun::auto_y].etat = auto_y;
    widgets.bt[commun::ortho].etat = orthonorme;
}

// Plotting of the plane curve x(t), y(t) with its pen lifts and fine passes,
// and the auto-scaling of one axis of the window to one coordinate.
#include <cstring>

#include "platform/GRAPH.h"
#include "plot2d/PLOT2D.h"
#include "plot2d/parametre.h"
#include "reglages/REGLAGES.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

noeud* fx = nullptr;
noeud* fy = nullptr;
noeud* fz = nullptr;

namespace {

// After a gap, single pixels at a step of h / pas across the coarse interval
// that ends at the first sample back on the curve. The fine samples have
// their own variables: the coarse sample stays the start of the next segment.
// As the coarse t, tt is kept in single precision and its step in double.
void passe_fine(float t, double h) {
    const double pas_fin = h / divisions();
    auto tt = static_cast<float>(t - h);
    while (tt <= t) {
        setvar('t', tt);
        const float px = calcul(fx);
        const float py = calcul(fy);
        if (eval_erreur == 0) point(px, py);
        else init_erreur();
        const auto suivant = static_cast<float>(tt + pas_fin);
        if (!(suivant > tt)) break;  // the step is lost against tt: no progress
        tt = suivant;
    }
}

// Extremes of the valid values of f over [bas, haut] at the given step.
struct extremes {
    float plus_grand = MIN;
    float plus_petit = MAX;
};

extremes extremes_de(noeud* f, float bas, float haut, double pas_t) {
    extremes e;
    float t = bas;
    while (t <= haut) {
        setvar('t', t);
        const float v = calcul(f);
        if (eval_erreur == 0) {
            if (v > e.plus_grand) e.plus_grand = v;
            if (v < e.plus_petit) e.plus_petit = v;
        } else {
            init_erreur();
        }
        const auto suivant = static_cast<float>(t + pas_t);
        if (!(suivant > t)) break;  // an empty range, or a step lost against t: sampled once
        t = suivant;
    }
    return e;
}

}  // namespace

void trace_2d(char* texte_x, char* texte_y) {
    if (bt[commun::ortho].etat) orthonorme(0);
    init_erreur();
    ordonne_t();

    fx = compile_formule(texte_x, longueur_label_2d);
    fy = compile_formule(texte_y, longueur_label_2d);

    setvar('t', t_min);
    float old_pos_x = calcul(fx);
    float old_pos_y = calcul(fy);
    short old_pos = eval_erreur != 0;
    init_erreur();

    libelle_quitter("Cancel");
    setcolor(couleur_trace);
    exclusion_souris(0, 0, 500, 400);

    // The step is worked out and added in double; t, like every parameter
    // value, is kept in single precision after each step.
    const double h = (static_cast<double>(t_max) - t_min) / divisions();
    float t = t_min;
    while (t <= t_max) {
        setvar('t', t);
        const float pos_x = calcul(fx);
        const float pos_y = calcul(fy);
        if (eval_erreur == 0) {
            if (old_pos == 0) ligne(old_pos_x, old_pos_y, pos_x, pos_y);
            else passe_fine(t, h);
            old_pos_x = pos_x;
            old_pos_y = pos_y;
        }
        old_pos = eval_erreur;
        init_erreur();

        if (num_bout(bt) == commun::quitter) {
            montre_souris();
            change(bt, commun::quitter);
            break;
        }
        // An empty range has its one point drawn and ends; so does a step
        // too small to move t any more.
        const auto suivant = static_cast<float>(t + h);
        if (!(suivant > t)) break;
        t = suivant;
    }

    montre_souris();
    libelle_quitter("Quit");
    note_fin_annulable();
    detruit(fx);
    detruit(fy);
    fx = nullptr;
    fy = nullptr;
}

void autoxy(char* texte, short num, short axes) {
    if (std::strlen(texte) <= longueur_label_2d) return;
    init_erreur();
    noeud* f = compile_formule(texte, longueur_label_2d);

    const int n = pas > 10000 ? pas : 10000;
    // A reversed range is sampled in order, as the plot will draw it.
    const float bas = t_min < t_max ? t_min : t_max;
    const float haut = t_min < t_max ? t_max : t_min;
    const double etendue = static_cast<double>(haut) - bas;
    const extremes dense = extremes_de(f, bas, haut, etendue / n);
    const extremes clair = extremes_de(f, bas, haut, 2 * etendue / n);

    float plus_petit = dense.plus_petit;
    float plus_grand = dense.plus_grand;
    if (dense.plus_grand != dense.plus_petit) {
        // A coordinate with poles reaches very different extremes at the two densities.
        const float r = (clair.plus_grand - clair.plus_petit) / (dense.plus_grand - dense.plus_petit);
        if (r > 2 || r < 0.5f) {
            plus_petit = -20;
            plus_grand = 20;
        }
    }
    detruit(f);

    bool change_bornes;
    if (num == 0) {
        const float avant_bas = fen_y1, avant_haut = fen_y2;
        fenetre(fen_x1, plus_petit, fen_x2, plus_grand);
        change_bornes = fen_y1 != avant_bas || fen_y2 != avant_haut;
    } else {
        const float avant_bas = fen_x1, avant_haut = fen_x2;
        fenetre(plus_petit, fen_y1, plus_grand, fen_y2);
        change_bornes = fen_x1 != avant_bas || fen_x2 != avant_haut;
    }
    MAJ_FEN_REEL(1);
    if (axes && change_bornes) {
        restore(bt, commun::graphe);
        dessine_axes();
    }
}

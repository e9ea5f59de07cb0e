// The definite integral of y(t) by the trapezoid rule with its running curve,
// and the derivative of y(t) drawn as a curve of its own.
#include <cmath>
#include <cstdio>

#include "platform/GRAPH.h"
#include "plot2d/PLOT2D.h"
#include "plot2d/parametre.h"
#include "reglages/REGLAGES.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

namespace {

void affiche_resultat(short couleur, const char* texte) {
    widgets.bt[commun::champ_z].coul = static_cast<unsigned char>(couleur);
    std::snprintf(widgets.bt[commun::champ_z].txt, sizeof widgets.bt[commun::champ_z].txt, "%s", texte);
    restore(widgets.bt, commun::champ_z);
}

void compile_y(const char* texte) { arbres.fy = compile_formule(texte, longueur_label_2d); }

// y at t; a value that fails to evaluate counts as 0, so the integral is taken
// over the part of the range where the function exists.
double valeur_ou_zero(double t) {
    init_erreur();
    setvar('t', static_cast<float>(t));
    const float v = calcul(arbres.fy);
    if (moteur.eval_erreur != 0) {
        init_erreur();
        return 0;
    }
    return v;
}

// y at t, when it evaluates.
bool valeur(float t, float& v) {
    init_erreur();
    setvar('t', t);
    v = calcul(arbres.fy);
    const bool valide = moteur.eval_erreur == 0;
    init_erreur();
    return valide;
}

// The central difference at t over its two neighbours t - h and t + h, taken
// over their spacing once narrowed to the parameter's single precision. It
// fails when the function fails at t or at either neighbour.
bool derivee(double t, double h, float& d) {
    const auto avant = static_cast<float>(t - h);
    const auto apres = static_cast<float>(t + h);
    float centre = 0, ya = 0, yb = 0;
    if (!valeur(static_cast<float>(t), centre) || !valeur(avant, ya) || !valeur(apres, yb)) return false;
    const double ecart = static_cast<double>(apres) - avant;
    if (!(ecart > 0)) return false;
    d = static_cast<float>((static_cast<double>(yb) - ya) / ecart);
    return std::isfinite(d);
}

}  // namespace

void integre(char* texte_y) {
    const short sauve = reglages.couleur_trace;
    reglages.couleur_trace = reglages.rouge;
    setcolor(reglages.rouge);
    ordonne_t();
    const double pas_t = (static_cast<double>(reglages.t_max) - reglages.t_min) / divisions();
    double integrale = 0;
    compile_y(texte_y);

    // The value that includes the step [t, t + pas_t] is plotted at its left end.
    float precedent = 0;
    double t = reglages.t_min;
    while (t <= reglages.t_max - pas_t) {
        const double y1 = valeur_ou_zero(t);
        const double y2 = valeur_ou_zero(t + pas_t);
        integrale += 0.5 * pas_t * (y1 + y2);
        const auto courant = static_cast<float>(integrale);
        if (t == reglages.t_min) point(static_cast<float>(t), courant);
        else ligne(static_cast<float>(t - pas_t), precedent, static_cast<float>(t), courant);
        precedent = courant;
        const double suivant = t + pas_t;
        if (!(suivant > t)) break;  // an empty range is one step of width 0
        t = suivant;
    }

    char texte[80];
    std::snprintf(texte, sizeof texte, "I = %f", integrale);
    affiche_resultat(reglages.rouge, texte);
    reglages.couleur_trace = sauve;
    detruit(arbres.fy);
    arbres.fy = nullptr;
}

// The derivative by central differences at the plot's step, one sample per
// division; the pen is lifted where a difference cannot be formed. It is
// drawn in cyan, 15:1 against the black of the graph area, and what came of
// it is written in the blue of the field's own text, 5.8:1 against its grey
// face, where cyan would give 1.4:1.
void derive(char* texte_y) {
    const short sauve = reglages.couleur_trace;
    reglages.couleur_trace = reglages.bleu_clair;
    setcolor(reglages.bleu_clair);
    ordonne_t();
    compile_y(texte_y);

    const char* resultat = "y'(t) not drawn: tmin = tmax";
    if (reglages.t_min != reglages.t_max) {
        const int n = divisions();
        const double h = (static_cast<double>(reglages.t_max) - reglages.t_min) / n;
        bool plume_posee = false;
        float t_prec = 0, d_prec = 0;
        int traces = 0;
        cache_souris();
        for (int k = 0; k <= n; ++k) {
            const double t = k == n ? static_cast<double>(reglages.t_max) : reglages.t_min + k * h;
            float d = 0;
            const bool valide = derivee(t, h, d);
            if (valide) {
                const auto tf = static_cast<float>(t);
                if (plume_posee) ligne(t_prec, d_prec, tf, d);
                else point(tf, d);
                t_prec = tf;
                d_prec = d;
                ++traces;
            }
            plume_posee = valide;
        }
        montre_souris();
        resultat = traces > 0 ? "y'(t) drawn" : "y'(t) undefined on [tmin, tmax]";
    }

    affiche_resultat(reglages.bleu, resultat);
    reglages.couleur_trace = sauve;
    detruit(arbres.fy);
    arbres.fy = nullptr;
}

// Plotting of the plane curve x(t), y(t) with its pen lifts and fine passes,
// and the auto-scaling of one axis of the window to one coordinate.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/GRAPH.h"
#include "plot2d/PLOT2D.h"
#include "plot2d/parametre.h"
#include "reglages/REGLAGES.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

arbres_operation arbres;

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
        const float px = calcul(arbres.fx);
        const float py = calcul(arbres.fy);
        if (moteur.eval_erreur == 0) point(px, py);
        else init_erreur();
        const auto suivant = static_cast<float>(tt + pas_fin);
        if (!(suivant > tt)) break;  // the step is lost against tt: no progress
        tt = suivant;
    }
}

// The values of t of a sampling loop, a lot at a time: from bas by steps of
// pas while t <= haut, ending at a step that no longer moves t (an empty
// range, or a step lost against t, is sampled once). As every parameter
// value, t is kept in single precision after each step added in double.
//
// Each value comes from the one before, a chain that the processor cannot
// overlap. So the values of a lot are first guessed from the current one
// and its first step (within a binade the step of a float is the same
// from one value to the next), every guess is stepped once, and a guess is
// taken only while the step of the value before it gives it bit for bit:
// the values are exactly those of the chain. Each of those loops
// vectorises; the first guess that fails is found at once.
class pas_a_pas {
public:
    pas_a_pas(float bas, float haut, double pas_t) : t_(bas), haut_(haut), pas_(pas_t) {}

    // The next values into ts, at most taille_lot of them; 0 once the range is done.
    int suivants(std::array<float, taille_lot>& ts) {
        int n = 0;
        while (n < taille_lot && !fini_ && t_ <= haut_) {
            std::array<float, taille_lot> devines, pas_suivants;
            const float ecart = pas_de(t_) - t_;
            for (std::size_t j = 0; j < taille_lot; ++j) devines[j] = t_ + rangs[j] * ecart;
            devines[0] = t_;  // as it is: -0 + 0 would be +0
            for (std::size_t j = 0; j < taille_lot; ++j) pas_suivants[j] = pas_de(devines[j]);
            // A turn of the chain leads on to the next guess when its value is
            // in the range, its step moves it and gives the next guess.
            std::array<unsigned char, taille_lot> mene{};
            for (std::size_t j = 0; j + 1 < taille_lot; ++j)
                mene[j] = static_cast<unsigned char>(static_cast<int>(devines[j] <= haut_) &
                                                     static_cast<int>(pas_suivants[j] > devines[j]) &
                                                     static_cast<int>(bits(pas_suivants[j]) == bits(devines[j + 1])));
            const auto menent = static_cast<int>(
                static_cast<const unsigned char*>(std::memchr(mene.data(), 0, mene.size())) - mene.data());
            const int pris = std::min(menent, taille_lot - n);
            std::copy_n(devines.begin(), pris, ts.begin() + n);
            n += pris;
            t_ = devines[static_cast<std::size_t>(pris)];  // the step of the last one taken, bit for bit
            // The turn that does not lead on, one step of the chain.
            if (n == taille_lot || !(t_ <= haut_)) continue;
            ts[static_cast<std::size_t>(n++)] = t_;
            if (!(pas_suivants[static_cast<std::size_t>(pris)] > t_)) fini_ = true;
            else t_ = pas_suivants[static_cast<std::size_t>(pris)];
        }
        return n;
    }

private:
    float pas_de(float t) const { return static_cast<float>(t + pas_); }
    static uint32_t bits(float v) {
        uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    }
    // 0, 1, 2 ... as floats, for the guesses.
    static constexpr std::array<float, taille_lot> rangs = [] {
        std::array<float, taille_lot> r{};
        for (std::size_t j = 0; j < taille_lot; ++j) r[j] = static_cast<float>(j);
        return r;
    }();

    float t_;
    float haut_;
    double pas_;
    bool fini_ = false;
};

// Extremes of the valid values of f over [bas, haut] at the given step. The
// samples are evaluated a lot at a time, each with the value and the code
// that calcul gives it; a code left by the parse fails the first sample, as
// it does for calcul. Ends as a loop of calcul would: t at the last sample
// and the code cleared, or both as they were when there is no sample.
struct extremes {
    float plus_grand = MIN;
    float plus_petit = MAX;
};

extremes extremes_de(noeud* f, float bas, float haut, double pas_t) {
    extremes e;
    pas_a_pas balayage(bas, haut, pas_t);
    std::array<float, taille_lot> ts, valeurs;
    std::array<short, taille_lot> codes;
    bool premier = true;
    for (int n; (n = balayage.suivants(ts)) > 0;) {
        calcul_lot(f, n, ts.data(), nullptr, valeurs.data(), codes.data());
        if (premier && moteur.eval_erreur != 0) codes[0] = moteur.eval_erreur;
        premier = false;
        for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
            if (codes[k] != 0) continue;
            if (valeurs[k] > e.plus_grand) e.plus_grand = valeurs[k];
            if (valeurs[k] < e.plus_petit) e.plus_petit = valeurs[k];
        }
        setvar('t', ts[static_cast<std::size_t>(n - 1)]);
    }
    if (!premier) init_erreur();
    return e;
}

}  // namespace

void trace_2d(char* texte_x, char* texte_y) {
    if (widgets.bt[commun::ortho].etat) orthonorme(0);
    init_erreur();
    ordonne_t();

    arbres.fx = compile_formule(texte_x, longueur_label_2d);
    arbres.fy = compile_formule(texte_y, longueur_label_2d);

    setvar('t', reglages.t_min);
    float old_pos_x = calcul(arbres.fx);
    float old_pos_y = calcul(arbres.fy);
    short old_pos = moteur.eval_erreur != 0;
    init_erreur();

    libelle_quitter("Cancel");
    setcolor(reglages.couleur_trace);
    exclusion_souris(0, 0, 500, 400);

    // The step is worked out and added in double; t, like every parameter
    // value, is kept in single precision after each step. The samples are
    // evaluated a lot at a time, each with the value and the code that
    // calcul gives it (x's code first: calcul of y after a failure of x keeps
    // it), then drawn and polled one by one; Cancel drops the rest of the lot.
    const double h = (static_cast<double>(reglages.t_max) - reglages.t_min) / divisions();
    pas_a_pas balayage(reglages.t_min, reglages.t_max, h);
    std::array<float, taille_lot> ts, xs, ys;
    std::array<short, taille_lot> codes_x, codes_y;
    bool annule = false;
    for (int n; !annule && (n = balayage.suivants(ts)) > 0;) {
        calcul_lot(arbres.fx, n, ts.data(), nullptr, xs.data(), codes_x.data());
        calcul_lot(arbres.fy, n, ts.data(), nullptr, ys.data(), codes_y.data());
        for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
            const float t = ts[k];
            setvar('t', t);
            const short code = codes_x[k] != 0 ? codes_x[k] : codes_y[k];
            if (code == 0) {
                if (old_pos == 0) ligne(old_pos_x, old_pos_y, xs[k], ys[k]);
                else passe_fine(t, h);
                old_pos_x = xs[k];
                old_pos_y = ys[k];
            }
            old_pos = code;

            if (num_bout(widgets.bt) == commun::quitter) {
                montre_souris();
                change(widgets.bt, commun::quitter);
                annule = true;
                break;
            }
        }
    }

    montre_souris();
    libelle_quitter("Quit");
    note_fin_annulable();
    detruit(arbres.fx);
    detruit(arbres.fy);
    arbres.fx = nullptr;
    arbres.fy = nullptr;
}

void autoxy(char* texte, short num, short axes) {
    if (std::strlen(texte) <= longueur_label_2d) return;
    init_erreur();
    noeud* f = compile_formule(texte, longueur_label_2d);

    const int n = reglages.pas > 10000 ? reglages.pas : 10000;
    // A reversed range is sampled in order, as the plot will draw it.
    const float bas = reglages.t_min < reglages.t_max ? reglages.t_min : reglages.t_max;
    const float haut = reglages.t_min < reglages.t_max ? reglages.t_max : reglages.t_min;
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
        const float avant_bas = plan.fen_y1, avant_haut = plan.fen_y2;
        fenetre(plan.fen_x1, plus_petit, plan.fen_x2, plus_grand);
        change_bornes = plan.fen_y1 != avant_bas || plan.fen_y2 != avant_haut;
    } else {
        const float avant_bas = plan.fen_x1, avant_haut = plan.fen_x2;
        fenetre(plus_petit, plan.fen_y1, plus_grand, plan.fen_y2);
        change_bornes = plan.fen_x1 != avant_bas || plan.fen_x2 != avant_haut;
    }
    MAJ_FEN_REEL(1);
    if (axes && change_bornes) {
        restore(widgets.bt, commun::graphe);
        dessine_axes();
    }
}

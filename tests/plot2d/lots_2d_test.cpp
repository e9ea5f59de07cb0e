// The curve and the fittings of one axis evaluate their samples a lot at a
// time. Checked here against a model that follows their rules one sample at
// a time, through calcul and the single error flag: chosen and generated
// formulas, some failing at points or cut by a syntax error, over ordered,
// reversed, empty and huge ranges, and a Cancel in the middle of a lot, must
// leave the same screen, window and its texts, error flag and variables.
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "eval/generateur.h"
#include "plan.h"
#include "plot2d/parametre.h"
#include "widgets/emplacements.h"

namespace modele {

void passe_fine(float t, double h) {
    const double pas_fin = h / divisions();
    for (auto tt = static_cast<float>(t - h); tt <= t;) {
        setvar('t', tt);
        const float px = calcul(arbres.fx);
        const float py = calcul(arbres.fy);
        if (moteur.eval_erreur == 0) point(px, py);
        else init_erreur();
        const auto suivant = static_cast<float>(tt + pas_fin);
        if (!(suivant > tt)) break;
        tt = suivant;
    }
}

void trace_2d(char* texte_x, char* texte_y) {
    if (widgets.bt[commun::ortho].etat) orthonorme(0);
    init_erreur();
    ordonne_t();
    arbres.fx = compile_formule(texte_x, longueur_label_2d);
    arbres.fy = compile_formule(texte_y, longueur_label_2d);
    setvar('t', reglages.t_min);
    float old_x = calcul(arbres.fx);
    float old_y = calcul(arbres.fy);
    short old_pos = moteur.eval_erreur != 0;
    init_erreur();
    libelle_quitter("Cancel");
    setcolor(reglages.couleur_trace);
    exclusion_souris(0, 0, 500, 400);
    const double h = (static_cast<double>(reglages.t_max) - reglages.t_min) / divisions();
    for (float t = reglages.t_min; t <= reglages.t_max;) {
        setvar('t', t);
        const float px = calcul(arbres.fx);
        const float py = calcul(arbres.fy);
        if (moteur.eval_erreur == 0) {
            if (old_pos == 0) ligne(old_x, old_y, px, py);
            else passe_fine(t, h);
            old_x = px;
            old_y = py;
        }
        old_pos = moteur.eval_erreur;
        init_erreur();
        if (num_bout(widgets.bt) == commun::quitter) {
            montre_souris();
            change(widgets.bt, commun::quitter);
            break;
        }
        const auto suivant = static_cast<float>(t + h);
        if (!(suivant > t)) break;
        t = suivant;
    }
    montre_souris();
    libelle_quitter("Quit");
    note_fin_annulable();
    detruit(arbres.fx);
    detruit(arbres.fy);
    arbres.fx = arbres.fy = nullptr;
}

void extremes(noeud* f, float bas, float haut, double pas_t, float& grand, float& petit) {
    grand = MIN;
    petit = MAX;
    for (float t = bas; t <= haut;) {
        setvar('t', t);
        const float v = calcul(f);
        if (moteur.eval_erreur == 0) {
            if (v > grand) grand = v;
            if (v < petit) petit = v;
        } else {
            init_erreur();
        }
        const auto suivant = static_cast<float>(t + pas_t);
        if (!(suivant > t)) break;
        t = suivant;
    }
}

void autoxy(char* texte, short num) {
    if (std::strlen(texte) <= longueur_label_2d) return;
    init_erreur();
    noeud* f = compile_formule(texte, longueur_label_2d);
    const int n = reglages.pas > 10000 ? reglages.pas : 10000;
    const float bas = reglages.t_min < reglages.t_max ? reglages.t_min : reglages.t_max;
    const float haut = reglages.t_min < reglages.t_max ? reglages.t_max : reglages.t_min;
    float grand_dense, petit_dense, grand_clair, petit_clair;
    const double etendue = static_cast<double>(haut) - bas;
    extremes(f, bas, haut, etendue / n, grand_dense, petit_dense);
    extremes(f, bas, haut, 2 * etendue / n, grand_clair, petit_clair);
    float petit = petit_dense, grand = grand_dense;
    if (grand_dense != petit_dense) {
        const float r = (grand_clair - petit_clair) / (grand_dense - petit_dense);
        if (r > 2 || r < 0.5f) {
            petit = -20;
            grand = 20;
        }
    }
    detruit(f);
    if (num == 0) fenetre(plan.fen_x1, petit, plan.fen_x2, grand);
    else fenetre(petit, plan.fen_y1, grand, plan.fen_y2);
    MAJ_FEN_REEL(1);
}

}  // namespace modele

namespace {

// What a 2-D DRAW leaves behind.
struct etat {
    std::vector<uint8_t> ecran;
    std::array<float, 4> bornes;
    std::string textes;
    std::array<float, 26> variables;
    short code;
    long polls;
    bool operator==(const etat&) const = default;
};

etat releve() {
    etat e{image(),
           {plan.fen_x1, plan.fen_y1, plan.fen_x2, plan.fen_y2},
           std::string(reglages.Xmin) + reglages.Xmax + reglages.Ymin + reglages.Ymax + reglages.Tmin + reglages.Tmax,
           {},
           moteur.eval_erreur,
           headless::polls()};
    e.variables = moteur.vartab;
    return e;
}

struct cas_2d {
    std::string x, y;
    float t_min, t_max;
    short divisions;
    bool annule;  // Cancel clicked part-way through the curve
};

class Lots2d : public Plan {
protected:
    // DRAW with AutoX and AutoY on, by the model or by the program, from the
    // same start (the screen laid out afresh, the case's settings, A = 0.7):
    // the state after the fits and after the curve.
    std::array<etat, 2> dessine(const cas_2d& c, bool par_le_modele) {
        SetUp();
        headless::limite_attente(200000);
        setvar('A', 0.7f);
        reglages.t_min = c.t_min;
        reglages.t_max = c.t_max;
        reglages.pas = c.divisions;
        formules(c.x.c_str(), c.y.c_str());
        if (c.annule) {
            for (int i = 0; i < 40; ++i) headless::souris(300, 300, 0);
            headless::souris(65, 415, 1);
            headless::souris(65, 415, 0);
        }
        moteur.eval_erreur = 3;  // left by an earlier formula: each fit starts by clearing it
        if (par_le_modele) {
            modele::autoxy(reglages.y, 0);
            modele::autoxy(reglages.x, 1);
        } else {
            autoxy(reglages.y, 0, 0);
            autoxy(reglages.x, 1, 0);
        }
        const etat ajuste = releve();
        if (par_le_modele) modele::trace_2d(reglages.x, reglages.y);
        else trace_2d(reglages.x, reglages.y);
        return {ajuste, releve()};
    }

    void compare(const cas_2d& c) {
        SCOPED_TRACE(c.x + " ; " + c.y);
        const auto attendus = dessine(c, true);
        const auto obtenus = dessine(c, false);
        for (int etape = 0; etape < 2; ++etape) {
            SCOPED_TRACE(etape == 0 ? "after the fits" : "after the curve");
            const etat& attendu = attendus[etape];
            const etat& obtenu = obtenus[etape];
            EXPECT_TRUE(obtenu.ecran == attendu.ecran);
            EXPECT_EQ(std::memcmp(obtenu.bornes.data(), attendu.bornes.data(), sizeof attendu.bornes), 0);  // -0 too
            EXPECT_EQ(obtenu.textes, attendu.textes);
            EXPECT_EQ(std::memcmp(obtenu.variables.data(), attendu.variables.data(), sizeof moteur.vartab), 0);
            EXPECT_EQ(obtenu.code, attendu.code);
            EXPECT_EQ(obtenu.polls, attendu.polls);
        }
    }
};

TEST_F(Lots2d, CurveAndFitsGiveTheOneSampleWalksScreenWindowFlagAndVariables) {
    // clang-format off
    const cas_2d choisis[] = {
        {"T", "SIN(T)", -10, 10, 500, false},
        {"T", "SQRT(T)", -10, 10, 500, false},              // a gap, then the fine pass
        {"T", "SQRT(T+1)", -2, 0, 10, false},
        {"1/T", "LN(T)*A", -3, 3, 77, false},               // codes 1 and 2 at points
        {"TAN(T)", "T", -10, 10, 500, false},               // poles: the spike test
        {"T", "SIN(", -10, 10, 500, false},                 // refused by the pre-scan
        {"T+", "T*", -10, 10, 500, false},                  // cut by a syntax error
        {"T", "SIN(T)", 10, -10, 500, false},               // reversed range
        {"T", "SIN(T)", 2, 2, 500, false},                  // empty range
        {"T", "1", 1e6f, 1e6f + 1, 500, false},             // a step lost against t
        {"T", "COS(T)*T", -10, 10, 32767, false},           // every step of the biggest count
        {"T", "SIN(T)", -10, 10, -500, false},              // a negative count
        {"T", "T*T", -1e-30f, 1e-30f, 1000, false},         // through the small binades around 0
        {"0*T", "0-0*T", -1, 1, 500, false},                // -0 then +0, and +0 only: an extreme of 0
        {"T", "T", -3e38f, 3.4e38f, 7, false},              // steps across the whole float range
        {"T", "SIN(T)", -10, 10, 500, true},                // Cancel in the middle of a lot
        {"", "", -10, 10, 500, false},                      // empty fields
        {"T+", "1/", NAN, 10, 500, false},                  // no sample at all: the parse's code stays
    };
    // clang-format on
    for (const cas_2d& c : choisis) compare(c);

    Generateur gen(41);
    for (int essai = 0; essai < 40; ++essai) compare({gen.formule(3), gen.formule(3), -10, 10, 100, false});
}

}  // namespace

// The renderer and the z auto-scaling evaluate their points a lot at a time.
// Checked here against a model that follows the drawing's rules one sample
// at a time (every corner of every facet evaluated for that facet, with the
// single error flag): generated surfaces, some failing at points or cut by a
// syntax error, in every style and with AutoY on and off, must leave the
// same screen, facet table, bounds, window, error flag and variables.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "eval/generateur.h"
#include "outils.h"
#include "plot2d/parametre.h"
#include "plot3d/surface.h"

namespace modele {

// Evaluates one coordinate at the current T and U and widens only that coordinate's bounds. A set
// error flag discards the value and is cleared, so a failure in x does not cost y or z their
// sample. A flag already set on entry has the same effect.
void borne_coordonnee(noeud* f, float& bas, float& haut) {
    const float v = calcul(f);
    if (moteur.eval_erreur != 0) {
        init_erreur();
        return;
    }
    etend(v, bas, haut);
}

void passe_bornes() {
    // The bounds start inverted, minimum at MAX and maximum at MIN, so that the first good sample
    // can set both ends. A coordinate that fails on the whole grid keeps these start values.
    surface.xmin = surface.ymin = surface.zmin = MAX;
    surface.xmax = surface.ymax = surface.zmax = MIN;
    valeurs_balayees tv, uv;
    const int nt = balaye(reglages.t_min, reglages.t_max, surface.nbr, tv);
    const int nu = balaye(reglages.u_min, reglages.u_max, surface.nbr, uv);
    for (int a = 0; a < nt; ++a) {
        for (int b = 0; b < nu; ++b) {
            setvar('t', tv[a]);
            setvar('u', uv[b]);
            borne_coordonnee(arbres.fx, surface.xmin, surface.xmax);
            borne_coordonnee(arbres.fy, surface.ymin, surface.ymax);
            borne_coordonnee(arbres.fz, surface.zmin, surface.zmax);
        }
    }
}

// One coordinate at node (i along u, j along t), normalised to its bounds;
// the error flag left as the evaluation leaves it.
float coordonnee(short i, short j, noeud* f, float bas, float haut) {
    pose_noeud(i, j);
    return normalise(calcul(f), bas, haut);
}

// Sums the three normalised coordinates of a node: 0 to 3 when all lie within their bounds. The
// sum is made in double and rounded to float once, at the end; the table is compared exactly, so
// this rounding is part of the rule.
float somme_coin(short i, short j) {
    const float sx = coordonnee(i, j, arbres.fx, surface.xmin, surface.xmax);
    const float sy = coordonnee(i, j, arbres.fy, surface.ymin, surface.ymax);
    const float sz = coordonnee(i, j, arbres.fz, surface.zmin, surface.zmax);
    return static_cast<float>(static_cast<double>(sx) + sy + sz);
}

// Turns the sum of four corners into a 16-bit sort key. With all corners at (1, 1, 1) the sum is
// 12 and the key 5460 * 12 = 65520, which still fits; larger sums saturate at 65535. The negated
// test sends NaN to 0 along with negative sums, before the cast.
uint16_t cle(double somme) {
    const double k = std::trunc(5460 * somme);
    if (!(k > 0)) return 0;
    if (k > 65535) return 65535;
    return static_cast<uint16_t>(k);
}

// Facet (i, j) spans the nodes i-1..i and j-1..j, hence the loops from 1; with nbr at 0 the table
// stays empty. Corners shared by neighbours are evaluated again for each facet.
void passe_cles() {
    surface.count = 0;
    for (short i = 1; i <= surface.nbr; ++i) {
        for (short j = 1; j <= surface.nbr; ++j) {
            const float s0 = somme_coin(i, j);
            const float s1 = somme_coin(i - 1, j);
            const float s2 = somme_coin(i - 1, j - 1);
            const float s3 = somme_coin(i, j - 1);
            // One test covers the twelve evaluations of the facet, so a single failing coordinate
            // drops it. On a 4 x 4 grid whose nodes fail along i = 4 and j = 4, 9 of the 16 facets
            // remain. Without the reset every later facet would be dropped too.
            if (moteur.eval_erreur != 0) {
                init_erreur();
                continue;
            }
            const double somme = static_cast<double>(s0) + s1 + s2 + s3;
            surface.tab[surface.count++] = facette{cle(somme), static_cast<uint8_t>(i), static_cast<uint8_t>(j)};
        }
    }
}

// Projects the raw coordinates, not the normalised ones, and clamps the pixel to the inside of the
// graph panel, since the projection can return values as far out as 32767. The error flag is left
// for the caller, which tests it after all four corners.
void point_ecran(short i, short j, int* p) {
    pose_noeud(i, j);
    const float vx = calcul(arbres.fx);
    const float vy = calcul(arbres.fy);
    const float vz = calcul(arbres.fz);
    const elem& g = widgets.bt[commun::graphe];
    p[0] = std::clamp<int>(xecran(vx, vy), g.x1 + 7, g.x2 - 7);
    p[1] = std::clamp<int>(yecran(vx, vy, vz), g.y1 + 27, g.y2 - 7);
}

// Shade of the facet, taken from its corner (i, j) alone. A sum of 1.5 gives 9.995, so colour 9; a
// sum of 3 gives 14.99, so 14. Colour 15 needs a sum above 3, and NaN falls to 5.
short teinte(short i, short j) {
    const double c = std::trunc(3.33 * somme_coin(i, j) + 5);
    if (!(c >= 5)) return 5;
    if (c > 15) return 15;
    return static_cast<short>(c);
}

void dessine_poly(int* poly, short color) {
    switch (reglages.dessin) {
    case 1:
        setcolor(color);
        setfillstyle(1, reglages.noir);
        fillpoly(4, poly);
        break;
    case 2:
        // The outline mirrors the fill within 5..15: fill 5 gets outline 15, fill 14 gets 6.
        // Colour 10 would mirror onto itself and the outline would vanish, so it takes 11.
        setcolor(color == 10 ? 11 : 20 - color);
        setfillstyle(1, color);
        fillpoly(4, poly);
        break;
    default:
        // drawpoly does not close the figure, so the first point is repeated as a fifth. The
        // caller's array must therefore hold ten ints although only eight are filled.
        poly[8] = poly[0];
        poly[9] = poly[1];
        setcolor(color);
        drawpoly(5, poly);
        break;
    }
}

void passe_dessin() {
    int poly[10];
    for (uint16_t k = 0; k < surface.count; ++k) {
        // The flag is cleared for each facet, so one that fails here is skipped without affecting
        // the next.
        init_erreur();
        const short i = surface.tab[k].i;
        const short j = surface.tab[k].j;
        point_ecran(i, j, &poly[0]);
        // The slots put the corners in order around the outline, but they are evaluated in another
        // order. That order shows in the result: a skipped last facet leaves T and U at node (i, j
        // - 1), a drawn one at (i, j), where the shade was computed.
        point_ecran(i - 1, j - 1, &poly[4]);
        point_ecran(i - 1, j, &poly[2]);
        point_ecran(i, j - 1, &poly[6]);
        if (moteur.eval_erreur != 0) continue;
        dessine_poly(poly, teinte(i, j));
    }
}

// The steps depend on each other: the bounds need the ordered ranges and the compiled formulas,
// the keys need the bounds, and the drawing follows the table as sorted. The flag is cleared
// before compiling and not after, so a syntax error reaches the first evaluation.
void dessine_facettes(char* xx, char* yy, char* zz) {
    libelle_quitter("Sorting...");
    init_erreur();
    surface.nbr = std::clamp<short>(reglages.pas, 0, nbr_max);
    ordonne_plage(reglages.t_min, reglages.t_max, reglages.Tmin, reglages.Tmax, "tmin=", "tmax=");
    ordonne_plage(reglages.u_min, reglages.u_max, reglages.Umin, reglages.Umax, "umin=", "umax=");
    arbres.fx = compile_formule(xx, longueur_label_3d);
    arbres.fy = compile_formule(yy, longueur_label_3d);
    arbres.fz = compile_formule(zz, longueur_label_3d);
    // With AutoY on, the bounds are those autoz has left in surface, so autoz must have run
    // before.
    if (widgets.bt[commun::auto_y].etat == 0) passe_bornes();
    verif();
    passe_cles();
    // Only the filled styles are sorted, because there a later facet paints over an earlier one.
    // The count test keeps count - 1 from going below zero on an empty table.
    if ((reglages.dessin == 1 || reglages.dessin == 2) && surface.count >= 2) sort(0, surface.count - 1);
    libelle_quitter("Cancel");
    exclusion_souris(10, 10, 500, 390);
    passe_dessin();
    montre_souris();
    libelle_quitter("Quit");
    note_fin_annulable();
    detruit(arbres.fx);
    detruit(arbres.fy);
    detruit(arbres.fz);
    arbres.fx = arbres.fy = arbres.fz = nullptr;
}

// Finds the window from the projected points and, in the same sweep, the coordinate bounds. Unlike
// passe_bornes it treats x and y as a pair: if either fails, the whole sample is skipped and z is
// not evaluated. Reversed ranges are swept in order without changing the settings.
void autoz(char* texte_x, char* texte_y, char* texte_z) {
    init_erreur();
    arbres.fx = compile_formule(texte_x, longueur_label_3d);
    arbres.fy = compile_formule(texte_y, longueur_label_3d);
    arbres.fz = compile_formule(texte_z, longueur_label_3d);
    float X_min = MAX, Y_min = MAX, X_max = MIN, Y_max = MIN;
    surface.xmin = surface.ymin = surface.zmin = MAX;
    surface.xmax = surface.ymax = surface.zmax = MIN;
    valeurs_balayees tv, uv;
    const int nt =
        balaye(std::min(reglages.t_min, reglages.t_max), std::max(reglages.t_min, reglages.t_max), reglages.pas, tv);
    const int nu =
        balaye(std::min(reglages.u_min, reglages.u_max), std::max(reglages.u_min, reglages.u_max), reglages.pas, uv);
    for (int a = 0; a < nt; ++a) {
        for (int b = 0; b < nu; ++b) {
            setvar('t', tv[a]);
            setvar('u', uv[b]);
            const float vx = calcul(arbres.fx);
            const float vy = calcul(arbres.fy);
            if (moteur.eval_erreur != 0) {
                init_erreur();
                continue;
            }
            // The horizontal extent widens before z is evaluated, so a sample where only z fails
            // still counts for the window's width, but for neither its height nor the coordinate
            // bounds.
            etend(projete_h(vx, vy), X_min, X_max);
            const float vz = calcul(arbres.fz);
            if (moteur.eval_erreur != 0) {
                init_erreur();
                continue;
            }
            etend(projete_v(vx, vy, vz), Y_min, Y_max);
            etend(vy, surface.ymin, surface.ymax);
            etend(vx, surface.xmin, surface.xmax);
            etend(vz, surface.zmin, surface.zmax);
        }
    }
    detruit(arbres.fx);
    detruit(arbres.fy);
    detruit(arbres.fz);
    arbres.fx = arbres.fy = arbres.fz = nullptr;
    fenetre(X_min, Y_min, X_max, Y_max);
    MAJ_FEN_REEL(1);
}

}  // namespace modele

namespace {

// What a drawing leaves behind.
struct trace_laisse {
    std::vector<uint8_t> ecran;
    std::vector<facette> table;
    std::array<float, 6> bornes;
    std::array<float, 4> fenetre;
    short code;
    float t, u;
    short compte;
};

bool memes_facettes(const std::vector<facette>& a, const std::vector<facette>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const facette& f, const facette& g) { return f.x == g.x && f.i == g.i && f.j == g.j; });
}

// Stricter than ==, as 0 and -0 differ, yet two NaNs with the same bits are equal.
bool memes_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// One surface to draw: formulas, ranges, grid, style, AutoY.
struct cas_surface {
    std::string fx, fy, fz;
    float t_bas, t_haut, u_bas, u_haut;
    short divisions, style;
    bool auto_y;
};

class Lots : public Surface {
protected:
    // DRAW as the main loop does it, with the renderer given or with the model.
    trace_laisse dessine(const cas_surface& c, bool avec_modele) {
        // Each drawing starts again from the start-up screen, so the second cannot inherit pixels,
        // window or variables from the first.
        SetUp();
        formules(c.fx.c_str(), c.fy.c_str(), c.fz.c_str());
        reglages.t_min = c.t_bas;
        reglages.t_max = c.t_haut;
        reglages.u_min = c.u_bas;
        reglages.u_max = c.u_haut;
        reglages.pas = c.divisions;
        reglages.dessin = c.style;
        widgets.bt[commun::auto_y].etat = c.auto_y;
        if (c.auto_y)
            avec_modele ? modele::autoz(reglages.x, reglages.y, reglages.z) : autoz(reglages.x, reglages.y, reglages.z);
        avec_modele ? modele::dessine_facettes(reglages.x, reglages.y, reglages.z)
                    : dessine_facettes(reglages.x, reglages.y, reglages.z);
        // Copies everything before the next drawing overwrites the globals. Table entries beyond
        // count are not part of the result.
        trace_laisse r{ecran(),
                       std::vector<facette>(surface.tab, surface.tab + surface.count),
                       {surface.xmin, surface.xmax, surface.ymin, surface.ymax, surface.zmin, surface.zmax},
                       {plan.fen_x1, plan.fen_x2, plan.fen_y1, plan.fen_y2},
                       moteur.eval_erreur,
                       moteur.vartab['T' - 'A'],
                       moteur.vartab['U' - 'A'],
                       static_cast<short>(surface.count)};
        return r;
    }

    void compare(const cas_surface& c);
};

// The drawing with the renderer and with the model leave the same.
void Lots::compare(const cas_surface& c) {
    const trace_laisse lot = dessine(c, false);
    const trace_laisse un_a_un = dessine(c, true);
    const std::string quoi = c.fx + " | " + c.fy + " | " + c.fz + " style " + std::to_string(c.style) + " div " +
                             std::to_string(c.divisions) + (c.auto_y ? " AutoY" : "");
    ASSERT_EQ(lot.compte, un_a_un.compte) << quoi;
    ASSERT_TRUE(memes_facettes(lot.table, un_a_un.table)) << quoi;
    for (int b = 0; b < 6; ++b) ASSERT_TRUE(memes_bits(lot.bornes[b], un_a_un.bornes[b])) << quoi << " bound " << b;
    for (int b = 0; b < 4; ++b) ASSERT_TRUE(memes_bits(lot.fenetre[b], un_a_un.fenetre[b])) << quoi;
    ASSERT_EQ(lot.code, un_a_un.code) << quoi;
    ASSERT_TRUE(memes_bits(lot.t, un_a_un.t) && memes_bits(lot.u, un_a_un.u)) << quoi;
    ASSERT_TRUE(lot.ecran == un_a_un.ecran) << quoi;
}

// clang-format off
const cas_surface cas_limites[] = {
    // The facets along t = 4 fail on x (code 2), those along u = 4 on y (code 1).
    {"SQRT(3.5-T)", "1/(U-4)", "T*U", 0, 4, 0, 4, 4, 0, false},
    {"SQRT(3.5-T)", "1/(U-4)", "T*U", 0, 4, 0, 4, 4, 2, false},
    // A code left by the parse of z fails the first sample of x, the first facet, the first point.
    {"T", "U", "U+", -2, 2, -2, 2, 8, 2, false},
    {"T", "U", "U+", -2, 2, -2, 2, 8, 1, true},
    // No facet at all, and an empty grid.
    {"LN(0-T*T)", "U", "T", -1, 1, -1, 1, 5, 2, false},
    {"T", "U", "T*U", -1, 1, -1, 1, 0, 2, false},
    {"T", "U", "T*U+", -1, 1, -1, 1, 0, 2, false},
    // A full 80 x 80 grid: lots of corners that span rows.
    {"(3+COS(U))*COS(T)", "(3+COS(U))*SIN(T)", "SIN(U)", 0, 6.2831855f, 0, 6.2831855f, 80, 2, true},
};
// clang-format on

TEST_F(Lots, EdgeCasesLeaveWhatTheOneSampleAtATimeRulesLeave) {
    // A fatal failure leaves only compare, so the remaining cases still run.
    for (const cas_surface& c : cas_limites) compare(c);
}

TEST_F(Lots, DrawingLeavesWhatTheOneSampleAtATimeRulesLeave) {
    Generateur gen(5);
    std::mt19937 alea(11);
    // DRAW draws only formulas with something after their labels.
    const auto formule = [&] {
        std::string texte;
        while (texte.empty()) texte = gen.formule(1 + static_cast<int>(alea() % 4));
        return texte;
    };
    const auto borne = [&] { return std::uniform_real_distribution<float>(-4, 4)(alea); };
    int dessinees = 0;
    for (int essai = 0; essai < 150; ++essai) {
        // Braces evaluate their elements from left to right, so the random draws fall in a fixed
        // order and the fixed seeds repeat the same cases. Range ends are drawn independently and
        // may come reversed.
        cas_surface c{formule(),
                      formule(),
                      formule(),
                      borne(),
                      borne(),
                      borne(),
                      borne(),
                      static_cast<short>(1 + alea() % 24),
                      static_cast<short>(essai % 3),
                      essai % 2 == 0};
        // Plain surfaces too, so that most drawings have facets.
        if (essai % 4 == 0) c.fx = "T", c.fy = "U";
        compare(c);
        if (HasFatalFailure()) return;
        // surface still holds the model's drawing here, the second one made by compare.
        dessinees += surface.count > 0;
    }
    // Guards against a run that passes merely because both tables are empty.
    EXPECT_GT(dessinees, 60);
}

}  // namespace

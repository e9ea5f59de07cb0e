// The surface renderer: bounds, keys, the three styles on the framebuffer,
// Cancel, and the settings that make an empty or degenerate grid.
#include <cmath>
#include <cstring>

#include "outils.h"
#include "widgets/emplacements.h"

namespace {

struct pixel_ecran {
    int col, lig;
};

// Pixel of the world point (x, y, z) in the current window.
pixel_ecran projete(float px, float py, float pz) { return {xecran(px, py), yecran(px, py, pz)}; }

// The plane x = t, y = u, z = 0 over -10..10 in 5 divisions: node (i, j)
// lies at t = -10 + 4j, u = -10 + 4i; these give fractional nodes too.
pixel_ecran noeud_plan(float i, float j) { return projete(-10 + 4 * j, -10 + 4 * i, 0); }

bool autour(pixel_ecran p, int couleur) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (headless::pixel(p.col + dx, p.lig + dy) == couleur) return true;
    return false;
}

uint8_t au_centre(int i, int j) {
    const pixel_ecran p = noeud_plan(i - 0.5f, j - 0.5f);
    return headless::pixel(p.col, p.lig);
}

}  // namespace

using Facettes = Surface;

TEST(Verif, ConstantCoordinatesGetARangeAroundTheirValue) {
    struct cas {
        float bas, haut, bas_attendu, haut_attendu;
    };
    const cas table[] = {{0, 0, -10, 10}, {-3, -3, -6, 0}, {4, 4, 0, 8}, {1, 2, 1, 2}, {5, -5, 5, -5}};
    float* paires[][2] = {
        {&surface.xmin, &surface.xmax}, {&surface.ymin, &surface.ymax}, {&surface.zmin, &surface.zmax}};
    for (const cas& c : table) {
        // The case on each coordinate in turn; the other two are left alone.
        for (auto& p : paires) {
            surface.xmin = surface.ymin = surface.zmin = 1;
            surface.xmax = surface.ymax = surface.zmax = 2;
            *p[0] = c.bas;
            *p[1] = c.haut;
            verif();
            for (auto& q : paires) {
                EXPECT_EQ(*q[0], &q == &p ? c.bas_attendu : 1) << c.bas;
                EXPECT_EQ(*q[1], &q == &p ? c.haut_attendu : 2) << c.haut;
            }
        }
    }
}

TEST_F(Facettes, BoundingPassRepairsAConstantZ) {
    formules("T", "U", "0");
    dessine(2, 5);
    EXPECT_EQ(surface.xmin, -10);
    EXPECT_EQ(surface.xmax, 10);
    EXPECT_EQ(surface.ymin, -10);
    EXPECT_EQ(surface.ymax, 10);
    EXPECT_EQ(surface.zmin, -10);
    EXPECT_EQ(surface.zmax, 10);
    EXPECT_EQ(surface.nbr, 5);
    EXPECT_EQ(surface.count, 25);
}

TEST_F(Facettes, HiddenStylesPaintFarthestFirst) {
    formules("T", "U", "0");
    dessine(2, 5);
    ASSERT_EQ(surface.count, 25);
    for (int k = 1; k < surface.count; ++k) EXPECT_LE(surface.tab[k - 1].x, surface.tab[k].x) << k;
    // The corner sums of facet (1, 1) add up to 2.8, those of (5, 5) to 9.2.
    EXPECT_EQ(surface.tab[0].i, 1);
    EXPECT_EQ(surface.tab[0].j, 1);
    EXPECT_NEAR(surface.tab[0].x, 5460 * 2.8, 1);
    EXPECT_EQ(surface.tab[24].i, 5);
    EXPECT_EQ(surface.tab[24].j, 5);
    EXPECT_NEAR(surface.tab[24].x, 5460 * 9.2, 1);
}

TEST_F(Facettes, WireframeKeepsGridOrder) {
    formules("T", "U", "0");
    dessine(0, 5);
    ASSERT_EQ(surface.count, 25);
    for (int k = 0; k < surface.count; ++k) {
        EXPECT_EQ(surface.tab[k].i, k / 5 + 1);
        EXPECT_EQ(surface.tab[k].j, k % 5 + 1);
    }
}

TEST_F(Facettes, EachStyleHasItsOutlineAndFill) {
    // Facet (5, 5) has shade 13: 3.33 x (1 + 1 + 0.5) + 5; its V0-V3 edge is on the rim.
    struct cas {
        short style;
        int centre, bord;
    };
    const cas table[] = {{0, 0, 13}, {1, 0, 13}, {2, 13, 7}};
    for (const cas& c : table) {
        SetUp();
        formules("T", "U", "0");
        dessine(c.style, 5);
        EXPECT_EQ(au_centre(5, 5), c.centre) << c.style;
        EXPECT_TRUE(autour(noeud_plan(5, 4.5f), c.bord)) << c.style;
    }
}

TEST_F(Facettes, ShadeTenIsOutlinedInElevenNotInItself) {
    // Facet (1, 5): 3.33 x (0.2 + 1 + 0.5) + 5 = 10.66; its V0-V1 edge is on the rim.
    // The window is wide enough for the whole plane.
    plan.fen_x1 = -20;
    plan.fen_x2 = 20;
    formules("T", "U", "0");
    dessine(2, 5);
    EXPECT_EQ(au_centre(1, 5), 10);
    EXPECT_TRUE(autour(noeud_plan(0.5f, 5), 11));
}

TEST_F(Facettes, AutoYKeepsTheBoundsAndShadeFiveIsOutlinedInWhite) {
    // Bounds as a z auto-scaling left them: facet (1, 1) normalises to 0.1 + 0.1 + 0.
    widgets.bt[commun::auto_y].etat = 1;
    surface.xmin = surface.ymin = -10;
    surface.xmax = surface.ymax = 30;
    surface.zmin = 0;
    surface.zmax = 10;
    formules("T", "U", "0");
    dessine(2, 5);
    EXPECT_EQ(surface.xmax, 30);
    EXPECT_EQ(surface.zmin, 0);
    EXPECT_EQ(au_centre(1, 1), 5);
    EXPECT_TRUE(autour(noeud_plan(0, 0.5f), 15));
    EXPECT_EQ(au_centre(5, 5), 8);
}

TEST_F(Facettes, NodesFarBeyondTheBoundsKeepValidKeysAndShades) {
    struct cas {
        float bas, haut;
        uint16_t cle;
        int teinte;
    };
    // Normalised coordinates of about 20 each, or about -20 each.
    const cas table[] = {{-10, -9, 65535, 15}, {20, 21, 0, 5}};
    for (const cas& c : table) {
        SetUp();
        widgets.bt[commun::auto_y].etat = 1;
        surface.xmin = surface.ymin = surface.zmin = c.bas;
        surface.xmax = surface.ymax = surface.zmax = c.haut;
        formules("T", "U", "0");
        dessine(2, 5);
        ASSERT_EQ(surface.count, 25);
        for (int k = 0; k < surface.count; ++k) EXPECT_EQ(surface.tab[k].x, c.cle) << k;
        EXPECT_EQ(headless::pixel(255, 210), c.teinte);
    }
}

TEST_F(Facettes, FarCornersAreFlattenedAgainstTheFrame) {
    // In a tiny window the single facet's corners all lie far outside.
    plan.fen_x1 = plan.fen_y1 = -1e-4f;
    plan.fen_x2 = plan.fen_y2 = 1e-4f;
    formules("T", "U", "0");
    dessine(0, 1);
    ASSERT_EQ(surface.count, 1);
    EXPECT_EQ(headless::pixel(17, 210), 13);
    EXPECT_EQ(headless::pixel(493, 210), 13);
    EXPECT_EQ(headless::pixel(255, 37), 13);
    EXPECT_EQ(headless::pixel(255, 383), 13);
    EXPECT_EQ(headless::compte_couleur(0, 0, 639, 479, 13), headless::compte_couleur(17, 37, 493, 383, 13));
}

TEST_F(Facettes, SurfaceThatFailsEverywhereDrawsNothing) {
    formules("T", "U", "LN(0)");
    const auto avant = ecran();
    dessine(2, 5);
    EXPECT_EQ(surface.count, 0);
    EXPECT_EQ(traces(), 0);
    EXPECT_STREQ(widgets.bt[commun::quitter].txt, "Quit");
    EXPECT_EQ(moteur.eval_erreur, 0);
    // Only the caption of button 2 was redrawn, as it was.
    EXPECT_EQ(ecran(), avant);
    EXPECT_EQ(arbres.fx, nullptr);
}

TEST_F(Facettes, FacetsFailingInPartAreLeftOut) {
    // SQRT(T) fails on the nodes with t < 0: the facets of columns j = 1..3.
    formules("T", "U", "SQRT(T)");
    dessine(2, 5);
    EXPECT_EQ(surface.count, 10);
    for (int k = 0; k < surface.count; ++k) EXPECT_GE(surface.tab[k].j, 4);
    EXPECT_FLOAT_EQ(surface.zmin, std::sqrt(2.0f));  // the node t = 2
    EXPECT_FLOAT_EQ(surface.zmax, std::sqrt(10.0f));
}

TEST_F(Facettes, ReversedRangesAreExchangedWithTheirTexts) {
    formules("T", "U", "T*U/10");
    dessine(2, 10);
    const auto dans_l_ordre = ecran();

    SetUp();
    formules("T", "U", "T*U/10");
    reglages.t_min = 10, reglages.t_max = -10;
    reglages.u_min = 10, reglages.u_max = -10;
    std::snprintf(reglages.Tmin, sizeof reglages.Tmin, "tmin=10");
    std::snprintf(reglages.Tmax, sizeof reglages.Tmax, "tmax=-10");
    std::snprintf(reglages.Umin, sizeof reglages.Umin, "umin=2*5");
    std::snprintf(reglages.Umax, sizeof reglages.Umax, "umax=-10");
    dessine(2, 10);
    EXPECT_EQ(ecran(), dans_l_ordre);
    EXPECT_EQ(reglages.t_min, -10);
    EXPECT_EQ(reglages.t_max, 10);
    EXPECT_EQ(reglages.u_min, -10);
    EXPECT_EQ(reglages.u_max, 10);
    EXPECT_STREQ(reglages.Tmin, "tmin=-10");
    EXPECT_STREQ(reglages.Tmax, "tmax=10");
    EXPECT_STREQ(reglages.Umin, "umin=-10");
    EXPECT_STREQ(reglages.Umax, "umax=2*5");
}

TEST_F(Facettes, EqualScalesToggleWidensTheWindowFirst) {
    widgets.bt[commun::ortho].etat = 1;
    formules("T", "U", "0");
    dessine(0, 5);
    EXPECT_FLOAT_EQ(plan.fen_x1, -13.5f);
    EXPECT_FLOAT_EQ(plan.fen_x2, 13.5f);
    // The plane is drawn in the new window: its near corner (10, 10, 0) lies on h = 0.
    EXPECT_TRUE(autour(projete(10, 10, 0), 13));
}

TEST_F(Facettes, CancelStopsTheDrawingAndLeavesAPartialPicture) {
    formules("T", "U", "T*U/10");
    dessine(2, 20);
    const int entier = traces();

    SetUp();
    formules("T", "U", "T*U/10");
    for (int k = 0; k < 10; ++k) headless::souris(300, 450, 0);
    headless::souris(65, 415, 1);  // on Quit, which reads "Cancel"
    headless::souris(65, 415, 0);
    dessine(2, 20);
    ASSERT_EQ(surface.count, 400);
    EXPECT_EQ(headless::evenements_en_attente(), 0);
    EXPECT_LT(headless::polls(), 100);  // one poll per facet drawn, then the release
    EXPECT_STREQ(widgets.bt[commun::quitter].txt, "Quit");
    EXPECT_GT(traces(), 0);
    EXPECT_LT(traces(), entier);
}

TEST_F(Facettes, DegenerateDivisionsEndPromptly) {
    struct cas {
        short divisions, nbr_attendu, facettes;
    };
    const cas table[] = {{0, 0, 0}, {-5, 0, 0}, {1, 1, 1}, {80, 80, 6400}, {500, 80, 6400}, {32767, 80, 6400}};
    for (const cas& c : table) {
        SetUp();
        formules("T", "U", "T*U/10");
        surface.tab[0] = facette{1234, 9, 9};
        dessine(2, c.divisions);
        EXPECT_EQ(surface.nbr, c.nbr_attendu) << c.divisions;
        EXPECT_EQ(surface.count, c.facettes) << c.divisions;
        EXPECT_STREQ(widgets.bt[commun::quitter].txt, "Quit");
        EXPECT_EQ(traces() > 0, c.facettes > 0) << c.divisions;
        if (c.facettes == 0) {
            EXPECT_EQ(surface.tab[0].x, 1234);
        }
    }
}

TEST_F(Facettes, ZeroWidthRangeSamplesItsSingleValue) {
    reglages.t_min = reglages.t_max = 3;
    formules("T", "U", "T*U/10");
    dessine(0, 5);
    EXPECT_STREQ(widgets.bt[commun::quitter].txt, "Quit");
    EXPECT_EQ(surface.count, 25);
    // x = t is constant: verif widens 3..3 to 0..6.
    EXPECT_EQ(surface.xmin, 0);
    EXPECT_EQ(surface.xmax, 6);
    EXPECT_GT(traces(), 0);
}

TEST_F(Facettes, RangeTooNarrowForTheFloatStepStillEnds) {
    // 1e7 + 0.0125 rounds back to 1e7: the accumulation alone would never end.
    reglages.t_min = 1e7f;
    reglages.t_max = 1e7f + 1;
    formules("T-10000000", "U", "0");
    dessine(0, 80);
    EXPECT_STREQ(widgets.bt[commun::quitter].txt, "Quit");
    EXPECT_EQ(surface.count, 6400);
}

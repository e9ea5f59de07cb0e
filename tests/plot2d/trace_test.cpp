// The trace cross, trace mode with its keys, and the caption read-outs.
#include <cmath>

#include "plan.h"
#include "widgets/emplacements.h"

namespace {

using Trace = Plan;

// The plotting part of the screen, rows 37 to 383, without the caption strip.
std::vector<uint8_t> graphe() {
    const std::vector<uint8_t> tout = image();
    return std::vector<uint8_t>(tout.begin() + 37 * ECRAN_L, tout.begin() + 384 * ECRAN_L);
}

TEST_F(Trace, CrossIsAnXorPlusSignThatASecondCallErases) {
    const std::vector<uint8_t> avant = image();
    croix(1, 1);  // centre (278, 193), on black
    for (pixel_ecran p : {pixel_ecran{282, 193}, {278, 197}, {274, 193}, {278, 189}, {279, 193}})
        EXPECT_EQ(couleur_en(p), 15);
    EXPECT_EQ(headless::pixel(278, 193), 0) << "the centre is inverted four times";
    EXPECT_EQ(headless::pixel(283, 193), 0);
    croix(1, 1);
    EXPECT_TRUE(image() == avant);

    croix(0, 0);  // on the axes: white arms turn black
    EXPECT_EQ(headless::pixel(259, 210), 0);
    EXPECT_EQ(headless::pixel(255, 214), 0);
    EXPECT_EQ(headless::pixel(255, 210), 15);
    croix(0, 0);
    EXPECT_TRUE(image() == avant);
}

TEST_F(Trace, PointsOutsideTheVisibleRegionGetNoCross) {
    struct cas {
        float x, y;
        short visible;
    };
    const std::vector<uint8_t> avant = image();
    for (const cas& c : {cas{0, 0, 1}, cas{10, 10, 1}, cas{-10, -10, 1}, cas{10.5f, 0, 0}, cas{-10.2f, 0, 0},
                         cas{0, 10.2f, 0}, cas{0, -10.2f, 0}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(dans_ecran(c.x, c.y), c.visible);
        const pixel_ecran p = ecran(c.x, c.y);
        dans_ecran(c.x, c.y);
        EXPECT_EQ(getx(), p.x) << "the current position moves to the point";
        if (!c.visible) croix(c.x, c.y);
    }
    EXPECT_TRUE(image() == avant);
}

struct cas_trace {
    const char* nom;
    const char* touches;
    const char* legende;  // what the caption shows after Enter
};

class ModeTrace : public Plan, public ::testing::WithParamInterface<cas_trace> {};

TEST_P(ModeTrace, KeysMoveTheCrossAlongTheCurve) {
    const cas_trace& c = GetParam();
    headless::tape(c.touches);
    headless::touche(touche_entree);
    formules("t", "t");
    trace(reglages.x, reglages.y);
    EXPECT_TRUE(legende(c.legende));
    EXPECT_EQ(headless::evenements_en_attente(), 0);
}

INSTANTIATE_TEST_SUITE_P(Trace, ModeTrace,
                         ::testing::Values(cas_trace{"starts_at_t_min", "", "X=-10.00   Y=-10.00"},
                                           cas_trace{"plus_plus_minus", "++-", "X=-9.96   Y=-9.96"},
                                           cas_trace{"minus_wraps_to_t_max", "-", "X=10.00   Y=10.00"},
                                           cas_trace{"plus_wraps_back_to_t_min", "-+", "X=-10.00   Y=-10.00"},
                                           cas_trace{"other_keys_are_ignored", "a* 9", "X=-10.00   Y=-10.00"}),
                         [](const ::testing::TestParamInfo<cas_trace>& i) { return std::string(i.param.nom); });

TEST_F(Trace, LeavingTraceModeLeavesThePlotAsDrawn) {
    headless::tape("+++");
    headless::touche(touche_entree);
    formules("t", "SIN(T)*5");
    trace(reglages.x, reglages.y);
    const std::vector<uint8_t> apres = graphe();
    restore(widgets.bt, commun::graphe);
    dessine_axes();
    trace_2d(reglages.x, reglages.y);
    EXPECT_TRUE(graphe() == apres);
}

TEST_F(Trace, ExtendedKeysAreReadWholeAndIgnored) {
    headless::touche_etendue(45);  // Alt-X: its scan code is the code of '-'
    headless::touche_etendue(43);  // and this one the code of '+'
    headless::touche(touche_entree);
    formules("t", "t");
    trace(reglages.x, reglages.y);
    EXPECT_TRUE(legende("X=-10.00   Y=-10.00"));
}

TEST_F(Trace, EmptyRangeOrNegativeCountDoesNotHang) {
    headless::tape("+-+");
    headless::touche(touche_entree);
    reglages.t_min = reglages.t_max = 2;
    formules("t", "t");
    trace(reglages.x, reglages.y);
    EXPECT_TRUE(legende("X=2.00   Y=2.00"));

    headless::tape("+");
    headless::touche(touche_entree);
    reglages.t_min = -10;
    reglages.t_max = 10;
    reglages.pas = -500;
    trace(reglages.x, reglages.y);
    EXPECT_TRUE(legende("X=-9.96   Y=-9.96"));
}

// The cross starts at the first point that exists and is visible; the test
// walks the coarse samples the same way.
TEST_F(Trace, CrossSkipsFailedAndInvisibleStretches) {
    struct cas {
        float x1, y1, x2, y2;
        const char* formule;
    };
    for (const cas& c : {cas{-10, -10, 10, 10, "SQRT(T)"}, cas{0, 0, 5, 5, "T"}}) {
        SCOPED_TRACE(c.formule);
        fenetre(c.x1, c.y1, c.x2, c.y2);
        const float h = 20.0f / 500;
        float t = -10;
        auto valeur = [&](float v) {
            return std::strcmp(c.formule, "T") == 0 ? v : static_cast<float>(std::sqrt(static_cast<double>(v)));
        };
        const bool racine = std::strcmp(c.formule, "T") != 0;
        while (((racine && t < 0) || !dans_ecran(t, valeur(t))) && t < 10) t += h;
        char attendu[80];
        std::snprintf(attendu, sizeof attendu, "X=%.2f   Y=%.2f", static_cast<double>(t),
                      static_cast<double>(valeur(t)));

        headless::touche(touche_entree);
        formules("t", c.formule);
        trace(reglages.x, reglages.y);
        EXPECT_TRUE(legende(attendu)) << attendu;
    }
}

// SQRT(T) exists from t = 0 on: going back past that point comes round to
// t_max, and going on past t_max comes round to the first point that exists.
TEST_F(Trace, WrapAroundPassesOverEndsWhereTheCurveDoesNotExist) {
    formules("t", "SQRT(T)");
    headless::tape("-");
    headless::touche(touche_entree);
    trace(reglages.x, reglages.y);
    EXPECT_TRUE(legende("X=10.00   Y=3.16"));

    float t = -10;
    while (t < 0) t += 20.0f / 500;
    char attendu[80];
    std::snprintf(attendu, sizeof attendu, "X=%.2f   Y=%.2f", static_cast<double>(t),
                  std::sqrt(static_cast<double>(t)));
    headless::tape("-+");
    headless::touche(touche_entree);
    trace(reglages.x, reglages.y);
    EXPECT_TRUE(legende(attendu)) << attendu;
}

TEST_F(Trace, MouseReadOutShowsTheWorldPositionOverThePlottingPartOnly) {
    headless::polls_par_evenement(1);
    headless::souris(100, 100, 0);
    headless::souris(255, 210, 0);
    headless::souris(15, 200, 0);  // over the frame
    headless::souris(255, 37, 0);  // in the top margin
    affiche_pos_souris();
    affiche_pos_souris();
    EXPECT_TRUE(legende("X=0.00   Y=0.00"));
    affiche_pos_souris();
    affiche_pos_souris();
    EXPECT_TRUE(legende("X=0.00   Y=0.00"));
    EXPECT_EQ(plan.xm, 0);
    EXPECT_EQ(plan.ym, 0);
}

TEST_F(Trace, MouseReadOutCoversTheBorderOfThePlottingPart) {
    headless::polls_par_evenement(1);
    headless::souris(22, 42, 0);
    affiche_pos_souris();
    EXPECT_TRUE(legende("X=-10.00   Y=10.00"));
}

TEST_F(Trace, IdleMouseRedrawsNothing) {
    headless::polls_par_evenement(1);
    headless::souris(100, 100, 0);
    headless::souris(100, 100, 0);
    affiche_pos_souris();
    setfillstyle(1, reglages.noir);
    bar(110, 20, 400, 30);
    affiche_pos_souris();
    EXPECT_EQ(headless::compte_couleur(110, 20, 400, 30, reglages.noir), 291 * 11);
}

}  // namespace

namespace {

// A window of ±1e25 (AutoY on a formula with no valid sample) gives numbers too
// wide for two decimals: the read-out shortens them and stays inside its strip.
TEST_F(Trace, HugeValuesStayInsideTheCaptionStrip) {
    setfillstyle(1, reglages.noir);
    bar(0, 0, 639, 40);
    affiche_pos_t(-1e25f, 1e25f, -3.4e38f);
    EXPECT_TRUE(legende("X=-1E+25   Y=1E+25   t=-3.4E+38"));
    EXPECT_EQ(headless::compte_couleur(0, 0, 639, 40, reglages.rouge),
              headless::compte_couleur(110, 20, 400, 30, reglages.rouge));
    affiche_pos(-1.2345e25f, 3.4e38f);
    EXPECT_TRUE(legende("X=-1.23E+25   Y=3.4E+38"));
}

}  // namespace

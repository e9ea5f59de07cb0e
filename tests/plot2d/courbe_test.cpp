// The curve plot against its sampling rule, Cancel, the open t ranges, and the
// auto-scaling of one axis.
#include <cmath>

#include "plan.h"
#include "widgets/emplacements.h"

namespace {

using Courbe = Plan;

// The coarse parameter values of a plot: the step in double, t kept in single
// precision after each step.
std::vector<float> echantillons(float bas, float haut, int n) {
    std::vector<float> ts;
    const double h = (static_cast<double>(haut) - bas) / n;
    for (float t = bas; t <= haut; t = static_cast<float>(t + h)) ts.push_back(t);
    return ts;
}

float sinus(float t) { return static_cast<float>(std::sin(static_cast<double>(t))); }

TEST_F(Courbe, SineCurveJoinsEverySampleAndStaysInItsBand) {
    formules("t", "SIN(T)");
    trace_2d(reglages.x, reglages.y);
    for (float t : echantillons(-10, 10, 500)) {
        SCOPED_TRACE(t);
        ASSERT_EQ(couleur_en(ecran(t, sinus(t))), reglages.jaune);
    }
    EXPECT_EQ(headless::compte_couleur(17, 37, 493, 192, reglages.jaune), 0) << "nothing above y = 1";
    EXPECT_EQ(headless::compte_couleur(17, 228, 493, 383, reglages.jaune), 0) << "nothing below y = -1";
    EXPECT_STREQ(widgets.bt[commun::quitter].txt, "Quit");
    EXPECT_EQ(headless::pixel(100, 210), 15) << "the graph area is not cleared";
}

TEST_F(Courbe, SquareRootDrawsNothingWhereItFailsAndFillsTheGapEdgeWithPixels) {
    formules("t", "SQRT(T)");
    trace_2d(reglages.x, reglages.y);
    EXPECT_EQ(headless::compte_couleur(17, 37, 254, 383, reglages.jaune), 0);
    for (float t : echantillons(-10, 10, 500)) {
        if (t < 0.04f) continue;  // up to the first segment: the fine pass
        SCOPED_TRACE(t);
        ASSERT_EQ(couleur_en(ecran(t, static_cast<float>(std::sqrt(static_cast<double>(t))))), reglages.jaune);
    }
}

// With 10 divisions the fine pass after the gap is visibly dotted: 11 fine
// samples across the 2-unit interval before t = 0, of which those with t >= -1
// exist.
TEST_F(Courbe, FirstValidSampleAfterAGapIsPrecededByADottedInterval) {
    reglages.pas = 10;
    formules("t", "SQRT(T+1)");
    trace_2d(reglages.x, reglages.y);

    std::vector<pixel_ecran> points;
    const float h = 2.0f / 10;
    for (float tt = -2; tt <= 0; tt += h) {
        const float v = tt + 1;
        if (v >= 0) points.push_back(ecran(tt, static_cast<float>(std::sqrt(static_cast<double>(v)))));
    }
    ASSERT_GE(points.size(), 5u);
    int a_gauche = 0;
    for (pixel_ecran p : points) {
        EXPECT_EQ(couleur_en(p), reglages.jaune);
        if (p.x < 255) ++a_gauche;
    }
    // Left of x = 0 there are the separate pixels and nothing between them.
    EXPECT_EQ(headless::compte_couleur(17, 37, 254, 383, reglages.jaune), a_gauche);
}

TEST_F(Courbe, CancelStopsThePlotAfterTheCurrentSampleAndQuitComesBack) {
    for (int i = 0; i < 25; ++i) headless::souris(300, 300, 0);
    headless::souris(65, 415, 1);
    headless::souris(65, 415, 0);
    formules("t", "SIN(T)");
    trace_2d(reglages.x, reglages.y);
    EXPECT_EQ(couleur_en(ecran(-8, sinus(-8))), reglages.jaune);
    EXPECT_EQ(headless::compte_couleur(255, 37, 493, 383, reglages.jaune), 0) << "stopped before t = 0";
    EXPECT_STREQ(widgets.bt[commun::quitter].txt, "Quit");
    EXPECT_TRUE(texte_affiche(65, 415, 1, 1, "Quit", reglages.rouge));
    EXPECT_EQ(widgets.bt[commun::quitter].etat, 0);
}

TEST_F(Courbe, ReversedRangeGivesThePictureOfTheOrderedOneAndOrdersTheTexts) {
    formules("t", "SIN(T)*T");
    trace_2d(reglages.x, reglages.y);
    const std::vector<uint8_t> dans_l_ordre = image();

    fenetre(-10, -10, 10, 10);
    reglages.t_min = 10;
    reglages.t_max = -10;
    std::snprintf(reglages.Tmin, sizeof reglages.Tmin, "tmin=5+5");
    std::snprintf(reglages.Tmax, sizeof reglages.Tmax, "tmax=-10");
    trace_2d(reglages.x, reglages.y);
    EXPECT_TRUE(image() == dans_l_ordre);
    EXPECT_EQ(reglages.t_min, -10);
    EXPECT_EQ(reglages.t_max, 10);
    EXPECT_STREQ(reglages.Tmin, "tmin=-10");
    EXPECT_STREQ(reglages.Tmax, "tmax=5+5");
}

TEST_F(Courbe, EmptyRangeDrawsItsOnePointAndEnds) {
    headless::limite_attente(20);
    reglages.t_min = reglages.t_max = 2;
    formules("t", "SIN(T)");
    trace_2d(reglages.x, reglages.y);
    EXPECT_EQ(dans_le_graphe(reglages.jaune), 1);
    EXPECT_EQ(couleur_en(ecran(2, sinus(2))), reglages.jaune);
    EXPECT_STREQ(widgets.bt[commun::quitter].txt, "Quit");
}

TEST_F(Courbe, NegativeDivisionCountPlotsAsItsMagnitude) {
    formules("t", "SIN(T)");
    trace_2d(reglages.x, reglages.y);
    const std::vector<uint8_t> attendu = image();
    fenetre(-10, -10, 10, 10);
    reglages.pas = -500;
    trace_2d(reglages.x, reglages.y);
    EXPECT_TRUE(image() == attendu);
}

// A step of 10 / 7 added in single precision ends at 8.57 and misses the end
// of the range; added in double it comes to 10 exactly.
TEST_F(Courbe, StepAddedInDoubleReachesTheEndOfTheRange) {
    reglages.t_min = 0;
    reglages.t_max = 10;
    reglages.pas = 7;
    formules("t", "t");
    trace_2d(reglages.x, reglages.y);
    EXPECT_EQ(echantillons(0, 10, 7).back(), 10.0f);
    EXPECT_EQ(headless::pixel(488, 42), reglages.jaune) << "the last sample, at (10, 10)";
}

// A count of 1 to 4 (which only a library entry brings) is drawn as it is.
TEST_F(Courbe, FewDivisionsJoinFewSamples) {
    reglages.pas = 4;  // samples at -10, -5, 0, 5, 10
    formules("t", "SIN(T)");
    trace_2d(reglages.x, reglages.y);
    EXPECT_EQ(couleur_en(ecran(2.5f, sinus(5) / 2)), reglages.jaune) << "halfway along the chord from 0 to 5";
    EXPECT_NE(couleur_en(ecran(2.5f, sinus(2.5f))), reglages.jaune) << "the curve between the samples";
}

// The row of y = 1e-18 in the window -10..10 x -1..5 is 321.99999999999999994:
// the mapping's extended precision keeps the curve on row 321, off the axis.
TEST_F(Courbe, CurveAHairAboveARowsEdgeStaysOnThatRow) {
    fenetre(-10, -1, 10, 5);
    formules("T", "1/1E18");
    trace_2d(reglages.x, reglages.y);
    EXPECT_EQ(headless::compte_couleur(22, 321, 487, 321, reglages.jaune), 466) << "t reaches 9.99998";
    EXPECT_EQ(headless::compte_couleur(17, 322, 493, 322, reglages.jaune), 0) << "the axis row";
}

// 32767 is the most that number entry lets through; every sample up to the
// end of the range is taken, and the fitted range is that of the curve.
TEST_F(Courbe, HugeDivisionCountSamplesTheWholeRangeAndEnds) {
    headless::limite_attente(40000);  // the plot polls Cancel once a sample
    reglages.pas = 32767;
    formules("t", "SIN(T)");
    autoxy(reglages.y, 0, 0);
    EXPECT_NEAR(plan.fen_y1, -1, 1e-3);
    EXPECT_NEAR(plan.fen_y2, 1, 1e-3);
    trace_2d(reglages.x, reglages.y);
    EXPECT_EQ(couleur_en(ecran(-10, sinus(-10))), reglages.jaune);
    EXPECT_GT(autour(ecran(10, sinus(10)), reglages.jaune), 0) << "the curve reaches the end of the range";
    EXPECT_STREQ(widgets.bt[commun::quitter].txt, "Quit");
}

TEST_F(Courbe, StepTooSmallToMoveTEndsThePlot) {
    headless::limite_attente(20);
    reglages.t_min = 1e6f;
    reglages.t_max = 1e6f + 1;
    formules("t", "1");
    EXPECT_NO_THROW(trace_2d(reglages.x, reglages.y));
    EXPECT_STREQ(widgets.bt[commun::quitter].txt, "Quit");
}

TEST_F(Courbe, EqualScaleToggleAdjustsTheWindowFirst) {
    widgets.bt[commun::ortho].etat = 1;
    formules("t", "t");
    trace_2d(reglages.x, reglages.y);
    EXPECT_FLOAT_EQ(plan.fen_x1, -13.5f);
    EXPECT_FLOAT_EQ(plan.fen_x2, 13.5f);
}

struct ajustement {
    const char* formule;
    float bas, haut;
};

TEST_F(Courbe, AutoYFitsTheRangeOfTheCoordinate) {
    // clang-format off
    const ajustement cas[] = {
        {"3", 0, 6},
        {"0", -10, 10},
        {"-2", -4, 0},
        {"t", -10, 10},
        {"SQRT(0-1)", -1e25f, 1e25f},   // no valid sample
    };
    // clang-format on
    for (const ajustement& c : cas) {
        SCOPED_TRACE(c.formule);
        formules("t", c.formule);
        autoxy(reglages.y, 0, 0);
        EXPECT_NEAR(plan.fen_y1, c.bas, 1e-3 + std::abs(c.bas) * 1e-6);
        EXPECT_NEAR(plan.fen_y2, c.haut, 1e-3 + std::abs(c.haut) * 1e-6);
        EXPECT_EQ(plan.fen_x1, -10);
        EXPECT_EQ(plan.fen_x2, 10);
    }
}

TEST_F(Courbe, AutoYRewritesTheWindowTextsAndAutoXSetsTheHorizontalRange) {
    formules("3", "-2");
    autoxy(reglages.y, 0, 0);
    EXPECT_STREQ(reglages.Ymin, "Ymin=-4");
    EXPECT_STREQ(reglages.Ymax, "Ymax=0");
    autoxy(reglages.x, 1, 0);
    EXPECT_EQ(plan.fen_x1, 0);
    EXPECT_EQ(plan.fen_x2, 6);
    EXPECT_STREQ(reglages.Xmax, "Xmax=6");
}

// Over [0, 10000 / 8192] the dense samples are the multiples of 2^-13 and the
// sparse ones the even multiples, exactly: a spike at an odd multiple is seen
// by the dense pass only.
TEST_F(Courbe, SpikeTestComparesTheDenseAndSparseRanges) {
    reglages.t_min = 0;
    reglages.t_max = 10000.0f / 8192;
    // clang-format off
    const ajustement cas[] = {
        // dense [-50, 80], sparse [-10, 20]: r = 30 / 130, a spiky coordinate
        {"20*(T>0.6)-10*(T<0.6)+60*(ABS(T*8192-5001)<0.5)-40*(ABS(T*8192-1001)<0.5)", -20, 20},
        // dense [-50, 80], sparse [-40, 40]: r = 80 / 130, kept
        {"40*(T>0.6)-40*(T<0.6)+40*(ABS(T*8192-5001)<0.5)-10*(ABS(T*8192-1001)<0.5)", -50, 80},
    };
    // clang-format on
    for (const ajustement& c : cas) {
        SCOPED_TRACE(c.formule);
        formules("t", c.formule);
        autoxy(reglages.y, 0, 0);
        EXPECT_EQ(plan.fen_y1, c.bas);
        EXPECT_EQ(plan.fen_y2, c.haut);
    }
}

TEST_F(Courbe, AutoYOnEmptyAndReversedRangesSamplesWhatIsThere) {
    formules("t", "t");
    reglages.t_min = reglages.t_max = 3;
    autoxy(reglages.y, 0, 0);
    EXPECT_EQ(plan.fen_y1, 0);
    EXPECT_EQ(plan.fen_y2, 6);

    reglages.t_min = 10;
    reglages.t_max = -10;
    autoxy(reglages.y, 0, 0);
    EXPECT_NEAR(plan.fen_y1, -10, 1e-3);
    EXPECT_NEAR(plan.fen_y2, 10, 1e-3);
    EXPECT_EQ(reglages.t_min, 10) << "the range itself is left as it was";
}

TEST_F(Courbe, AutoScalingFromAToggleRedrawsTheClearedAreaWithAxes) {
    formules("t", "3");
    point(1, 1);
    autoxy(reglages.y, 0, 1);
    EXPECT_EQ(dans_le_graphe(reglages.couleur_trace), 0);
    EXPECT_EQ(headless::pixel(255, 300), 15);
}

TEST_F(Courbe, AutoScalingOfAnEmptyFieldChangesNothing) {
    formules("", "");
    point(1, 1);
    autoxy(reglages.y, 0, 1);
    EXPECT_EQ(dans_le_graphe(reglages.couleur_trace), 1);
    EXPECT_EQ(plan.fen_y2, 10);
}

}  // namespace

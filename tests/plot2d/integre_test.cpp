// The trapezoid integral with its running curve, and the derivative curve.
#include <cmath>
#include <cstdlib>

#include "plan.h"
#include "widgets/emplacements.h"

namespace {

using Integrale = Plan;

// Reads the integral back from the text of the field. The prefix check is an EXPECT because a
// fatal assertion cannot be used in a function that returns a value; the + 4 then skips the "I =
// ".
double valeur_affichee() {
    EXPECT_EQ(std::strncmp(widgets.bt[commun::champ_z].txt, "I = ", 4), 0) << widgets.bt[commun::champ_z].txt;
    return std::atof(widgets.bt[commun::champ_z].txt + 4);
}

TEST_F(Integrale, ConstantOneOverTheDefaultRangeTakesAllFiveHundredSteps) {
    formules("t", "1");
    integre(reglages.y);
    // 500 steps of 20 / 500 = 0.04 add up to 20; one step too few would show 19.96.
    EXPECT_STREQ(widgets.bt[commun::champ_z].txt, "I = 20.000000");
    EXPECT_EQ(widgets.bt[commun::champ_z].coul, reglages.rouge);
    EXPECT_TRUE(texte_affiche(315, 460, 1, 1, "I = 20.000000", reglages.rouge));
    // The running value is plotted at each step's left end: 10.04 at t = 0.
    EXPECT_EQ(couleur_en(ecran(-10, 0.04f)), reglages.rouge);
    EXPECT_EQ(couleur_en(ecran(-5, 5.04f)), reglages.rouge);
    EXPECT_EQ(reglages.couleur_trace, reglages.jaune) << "the curve colour comes back";
}

TEST_F(Integrale, ValuesOfSomeFunctions) {
    struct cas {
        const char* formule;
        double valeur, tolerance;
    };
    // The tolerances leave room for the trapezoid error. For T*T it is 20 * 0.04^2 / 12 * 2 =
    // 0.0053, under the 0.01 allowed.
    const cas tous[] = {
        {"t", 0, 5e-7},
        {"T*T", 2000.0 / 3, 0.01},
        {"COS(T)", 2 * std::sin(10.0), 1e-3},
        {"SQRT(T)", 2.0 / 3 * std::pow(10.0, 1.5), 0.01},  // failed samples count as 0
    };
    for (const cas& c : tous) {
        SCOPED_TRACE(c.formule);
        formules("t", c.formule);
        integre(reglages.y);
        EXPECT_NEAR(valeur_affichee(), c.valeur, c.tolerance);
    }
}

TEST_F(Integrale, RunningCurveOfTIsTheShiftedParabola) {
    // The running integral t * t / 2 - 50 goes down to -50 at t = 0, so the window must reach
    // below that or the curve would be clipped.
    fenetre(-10, -60, 10, 10);
    formules("t", "t");
    integre(reglages.y);
    for (float t : {-8.0f, -4.0f, 0.0f, 4.0f}) {
        // The value plotted at t already includes the step that starts there, so it is the
        // integral up to t + 0.04. At t = 0 that is 0.0008 - 50 = -49.9992.
        const double droite = t + 0.04;
        const auto v = static_cast<float>(droite * droite / 2 - 50);
        SCOPED_TRACE(t);
        EXPECT_GT(autour(ecran(t, v), reglages.rouge), 0);
    }
}

TEST_F(Integrale, EmptyRangeGivesZeroAndOnePoint) {
    reglages.t_min = reglages.t_max = 3;
    formules("t", "T*T");
    integre(reglages.y);
    EXPECT_STREQ(widgets.bt[commun::champ_z].txt, "I = 0.000000");
    // With no width there is nothing to sum, but the starting value 0 is still plotted at t = 3.
    EXPECT_EQ(dans_le_graphe(reglages.rouge), 1);
    EXPECT_EQ(couleur_en(ecran(3, 0)), reglages.rouge);
}

TEST_F(Integrale, ReversedRangeAndNegativeCountIntegrateTheOrderedRange) {
    formules("t", "1");
    // Only the numbers are reversed here; the texts keep their earlier bounds. Ordering the range
    // exchanges the texts along with the numbers instead of writing them anew, which is why Tmin
    // reads 10 below while t_min is -10.
    reglages.t_min = 10;
    reglages.t_max = -10;
    integre(reglages.y);
    EXPECT_STREQ(widgets.bt[commun::champ_z].txt, "I = 20.000000");
    EXPECT_EQ(reglages.t_min, -10);
    EXPECT_STREQ(reglages.Tmin, "tmin=10") << "the texts follow the exchanged values";
    reglages.pas = -500;
    integre(reglages.y);
    EXPECT_STREQ(widgets.bt[commun::champ_z].txt, "I = 20.000000");
}

TEST_F(Integrale, HugeDivisionCountTakesEveryStep) {
    reglages.pas = 32767;
    formules("t", "1");
    integre(reglages.y);
    // Accumulating the step may drop the last one, 20 / 32767 wide.
    EXPECT_NEAR(valeur_affichee(), 20, 20.0 / 32767 + 1e-6);
    formules("t", "SIN(T)");
    derive(reglages.y);
    EXPECT_STREQ(widgets.bt[commun::champ_z].txt, "y'(t) drawn");
    EXPECT_GT(autour(ecran(0, 1), reglages.bleu_clair), 0) << "cos(0) = 1";
}

using Derivee = Plan;

// Within a pixel of the cos curve at each integer t, a derivative pixel.
TEST_F(Derivee, DerivativeOfSineLiesOnTheCosineCurve) {
    formules("t", "SIN(T)");
    derive(reglages.y);
    for (int t = -10; t <= 10; ++t) {
        SCOPED_TRACE(t);
        // A pixel nearby is enough, since a difference quotient and its rounding need not hit the
        // exact pixel of the cosine.
        EXPECT_GT(autour(ecran(static_cast<float>(t), static_cast<float>(std::cos(t))), reglages.bleu_clair), 0);
    }
    // y = 1 is row 193 and y = -1 row 226, so these two areas leave the curve's band a margin of a
    // few rows.
    EXPECT_EQ(headless::compte_couleur(17, 37, 493, 190, reglages.bleu_clair), 0) << "nothing above y = 1.1";
    EXPECT_EQ(headless::compte_couleur(17, 230, 493, 383, reglages.bleu_clair), 0) << "nothing below y = -1.1";
    EXPECT_STREQ(widgets.bt[commun::champ_z].txt, "y'(t) drawn");
    EXPECT_EQ(widgets.bt[commun::champ_z].coul, reglages.bleu) << "the field's own blue, not the curve's cyan";
    EXPECT_TRUE(texte_affiche(315, 460, 1, 1, "y'(t) drawn", reglages.bleu));
    EXPECT_EQ(reglages.couleur_trace, reglages.jaune);
}

TEST_F(Derivee, PenIsLiftedWhereTheFunctionOrItsNeighboursFail) {
    formules("t", "SQRT(T)");
    derive(reglages.y);
    // Column 255 is t = 0. To its left the root has no value, so no derivative pixel may appear
    // there, nor a line joining across the gap.
    EXPECT_EQ(headless::compte_couleur(17, 37, 254, 383, reglages.bleu_clair), 0);
    EXPECT_GT(autour(ecran(4, 0.25f), reglages.bleu_clair), 0);  // 1 / (2 sqrt 4)
}

TEST_F(Derivee, FieldSixSaysWhenNothingCouldBeDrawn) {
    struct cas {
        const char* formule;
        float t_min, t_max;
        const char* texte;
    };
    // Two different reasons for an empty drawing: a range without width, although SIN has a
    // derivative there, and a root whose argument is -1 or less for every t, so that no sample is
    // valid.
    const cas tous[] = {
        {"SIN(T)", 2, 2, "y'(t) not drawn: tmin = tmax"},
        {"SQRT(0-(1+T*T))", -10, 10, "y'(t) undefined on [tmin, tmax]"},
    };
    for (const cas& c : tous) {
        SCOPED_TRACE(c.formule);
        // Both bounds are set for each case, since the first leaves an empty range behind.
        reglages.t_min = c.t_min;
        reglages.t_max = c.t_max;
        formules("t", c.formule);
        derive(reglages.y);
        EXPECT_STREQ(widgets.bt[commun::champ_z].txt, c.texte);
        EXPECT_EQ(dans_le_graphe(reglages.bleu_clair), 0);
    }
}

}  // namespace

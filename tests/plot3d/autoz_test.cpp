// The z auto-scaling: the window fitted to the projected sample points.
#include "outils.h"
#include "widgets/emplacements.h"

using AutoZ = Surface;

TEST_F(AutoZ, PlaneFitsItsProjectedDiamond) {
    formules("T", "U", "0");
    reglages.pas = 20;
    autoz(reglages.x, reglages.y, reglages.z);
    EXPECT_NEAR(plan.fen_x1, -17.32, 1e-4);
    EXPECT_NEAR(plan.fen_x2, 17.32, 1e-4);
    EXPECT_FLOAT_EQ(plan.fen_y1, -10);
    EXPECT_FLOAT_EQ(plan.fen_y2, 10);
    EXPECT_EQ(surface.xmin, -10);
    EXPECT_EQ(surface.xmax, 10);
    EXPECT_EQ(surface.ymin, -10);
    EXPECT_EQ(surface.ymax, 10);
    EXPECT_EQ(surface.zmin, 0);
    EXPECT_EQ(surface.zmax, 0);
    EXPECT_EQ(arbres.fx, nullptr);
}

TEST_F(AutoZ, NextDrawingFillsTheGraphArea) {
    formules("T", "U", "0");
    reglages.pas = 20;
    autoz(reglages.x, reglages.y, reglages.z);
    restore(widgets.bt, commun::graphe);  // without the axes
    widgets.bt[commun::auto_y].etat = 1;
    dessine_facettes(reglages.x, reglages.y, reglages.z);
    // The diamond's four tips reach the nine-pixel margins of the projection.
    EXPECT_NE(headless::pixel(19, 210), 0);
    EXPECT_NE(headless::pixel(491, 210), 0);
    EXPECT_NE(headless::pixel(255, 39), 0);
    EXPECT_NE(headless::pixel(255, 381), 0);
    EXPECT_EQ(surface.zmin, -10);  // verif widened the 0..0 of the auto-scaling
}

TEST_F(AutoZ, FormulaWithoutExpressionChangesNothing) {
    formules("T", "U", "");
    ASSERT_STREQ(reglages.z, "z(t,u)=");
    surface.xmin = 7;
    reglages.pas = 20;
    autoz(reglages.x, reglages.y, reglages.z);
    EXPECT_EQ(plan.fen_x1, -10);
    EXPECT_EQ(plan.fen_x2, 10);
    EXPECT_EQ(surface.xmin, 7);
}

TEST_F(AutoZ, ReversedRangesFitAsInOrder) {
    formules("T", "U*2", "T*U/10");
    reglages.pas = 20;
    autoz(reglages.x, reglages.y, reglages.z);
    const float attendu[] = {plan.fen_x1, plan.fen_x2, plan.fen_y1, plan.fen_y2, surface.zmin, surface.zmax};

    reglages.t_min = 10, reglages.t_max = -10;
    reglages.u_min = 10, reglages.u_max = -10;
    autoz(reglages.x, reglages.y, reglages.z);
    const float obtenu[] = {plan.fen_x1, plan.fen_x2, plan.fen_y1, plan.fen_y2, surface.zmin, surface.zmax};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(obtenu[k], attendu[k]) << k;
    EXPECT_EQ(reglages.t_min, 10);  // the drawing, not the auto-scaling, exchanges them
}

TEST_F(AutoZ, PointsWhereOnlyZFailsCountHorizontally) {
    formules("T", "U", "LN(0)");
    reglages.pas = 20;
    autoz(reglages.x, reglages.y, reglages.z);
    EXPECT_NEAR(plan.fen_x1, -17.32, 1e-4);
    EXPECT_NEAR(plan.fen_x2, 17.32, 1e-4);
    // No vertical extent: the start values, put in order.
    EXPECT_EQ(plan.fen_y1, MIN);
    EXPECT_EQ(plan.fen_y2, MAX);
    EXPECT_EQ(surface.zmin, MAX);
    EXPECT_EQ(moteur.eval_erreur, 0);
}

TEST_F(AutoZ, DegenerateSweepsEnd) {
    struct cas {
        short divisions;
        float t_bas, t_haut;
    };
    // A zero-width range, no divisions, negative divisions: one sample, at the
    // start of each range, so the window is widened around a single point.
    const cas table[] = {{20, 3, 3}, {0, -10, 10}, {-5, -10, 10}};
    for (const cas& c : table) {
        SetUp();
        formules("T", "U", "0");
        reglages.pas = c.divisions;
        reglages.t_min = c.t_bas;
        reglages.t_max = c.t_haut;
        reglages.u_min = reglages.u_max = -10;
        autoz(reglages.x, reglages.y, reglages.z);
        EXPECT_EQ(surface.xmin, c.t_bas) << c.divisions;
        EXPECT_EQ(surface.xmax, c.t_bas) << c.divisions;
        EXPECT_LT(plan.fen_x1, plan.fen_x2);
        EXPECT_LT(plan.fen_y1, plan.fen_y2);
    }
}

TEST_F(AutoZ, WindowReadoutsFollow) {
    reglages.fen_principale = 2;
    initialise();
    formules("T", "U", "0");
    reglages.pas = 20;
    autoz(reglages.x, reglages.y, reglages.z);
    EXPECT_STREQ(reglages.Xmin, "Xmin=-17");
    EXPECT_STREQ(reglages.Xmax, "Xmax=17");
    EXPECT_STREQ(widgets.bt[parametres::ymax].txt, "Ymax=10");
}

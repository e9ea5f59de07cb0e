// The z auto-scaling: the window fitted to the projected sample points.
#include "outils.h"
#include "widgets/emplacements.h"

using AutoZ = Surface;

TEST_F(AutoZ, PlaneFitsItsProjectedDiamond) {
    formules("T", "U", "0");
    pas = 20;
    autoz(x, y, z);
    EXPECT_NEAR(fen_x1, -17.32, 1e-4);
    EXPECT_NEAR(fen_x2, 17.32, 1e-4);
    EXPECT_FLOAT_EQ(fen_y1, -10);
    EXPECT_FLOAT_EQ(fen_y2, 10);
    EXPECT_EQ(xmin, -10);
    EXPECT_EQ(xmax, 10);
    EXPECT_EQ(ymin, -10);
    EXPECT_EQ(ymax, 10);
    EXPECT_EQ(zmin, 0);
    EXPECT_EQ(zmax, 0);
    EXPECT_EQ(fx, nullptr);
}

TEST_F(AutoZ, NextDrawingFillsTheGraphArea) {
    formules("T", "U", "0");
    pas = 20;
    autoz(x, y, z);
    restore(bt, commun::graphe);  // without the axes
    bt[commun::auto_y].etat = 1;
    dessine_facettes(x, y, z);
    // The diamond's four tips reach the nine-pixel margins of the projection.
    EXPECT_NE(headless::pixel(19, 210), 0);
    EXPECT_NE(headless::pixel(491, 210), 0);
    EXPECT_NE(headless::pixel(255, 39), 0);
    EXPECT_NE(headless::pixel(255, 381), 0);
    EXPECT_EQ(zmin, -10);  // verif widened the 0..0 of the auto-scaling
}

TEST_F(AutoZ, FormulaWithoutExpressionChangesNothing) {
    formules("T", "U", "");
    ASSERT_STREQ(z, "z(t,u)=");
    xmin = 7;
    pas = 20;
    autoz(x, y, z);
    EXPECT_EQ(fen_x1, -10);
    EXPECT_EQ(fen_x2, 10);
    EXPECT_EQ(xmin, 7);
}

TEST_F(AutoZ, ReversedRangesFitAsInOrder) {
    formules("T", "U*2", "T*U/10");
    pas = 20;
    autoz(x, y, z);
    const float attendu[] = {fen_x1, fen_x2, fen_y1, fen_y2, zmin, zmax};

    t_min = 10, t_max = -10;
    u_min = 10, u_max = -10;
    autoz(x, y, z);
    const float obtenu[] = {fen_x1, fen_x2, fen_y1, fen_y2, zmin, zmax};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(obtenu[k], attendu[k]) << k;
    EXPECT_EQ(t_min, 10);  // the drawing, not the auto-scaling, exchanges them
}

TEST_F(AutoZ, PointsWhereOnlyZFailsCountHorizontally) {
    formules("T", "U", "LN(0)");
    pas = 20;
    autoz(x, y, z);
    EXPECT_NEAR(fen_x1, -17.32, 1e-4);
    EXPECT_NEAR(fen_x2, 17.32, 1e-4);
    // No vertical extent: the start values, put in order.
    EXPECT_EQ(fen_y1, MIN);
    EXPECT_EQ(fen_y2, MAX);
    EXPECT_EQ(zmin, MAX);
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
        pas = c.divisions;
        t_min = c.t_bas;
        t_max = c.t_haut;
        u_min = u_max = -10;
        autoz(x, y, z);
        EXPECT_EQ(xmin, c.t_bas) << c.divisions;
        EXPECT_EQ(xmax, c.t_bas) << c.divisions;
        EXPECT_LT(fen_x1, fen_x2);
        EXPECT_LT(fen_y1, fen_y2);
    }
}

TEST_F(AutoZ, WindowReadoutsFollow) {
    fen_principale = 2;
    initialise();
    formules("T", "U", "0");
    pas = 20;
    autoz(x, y, z);
    EXPECT_STREQ(Xmin, "Xmin=-17");
    EXPECT_STREQ(Xmax, "Xmax=17");
    EXPECT_STREQ(bt[parametres::ymax].txt, "Ymax=10");
}

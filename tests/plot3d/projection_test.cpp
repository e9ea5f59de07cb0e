// The oblique projection onto the graph area and the normalised node samples.
#include "outils.h"
#include "plot3d/surface.h"

using Projection = Surface;

TEST_F(Projection, WorldOriginLandsAtTheCentreOfTheDefaultWindow) {
    // The centre lies midway between the margins: (19 + 491) / 2 = 255 and (39 + 381) / 2 = 210.
    EXPECT_EQ(xecran(0, 0), 255);
    EXPECT_EQ(yecran(0, 0, 0), 210);
}

TEST_F(Projection, WindowCornersMapOntoTheNinePixelMargins) {
    // (10, 0, -5) projects to (h, v) = (-8.66, -10) and (0, 10, 15) to (8.66, 10).
    const float h = static_cast<float>(0.866 * -10);
    // Only the horizontal window changes: it narrows to the exact floats of the projected corners,
    // while the vertical one keeps its default -10..10.
    plan.fen_x1 = h;
    plan.fen_x2 = -h;
    EXPECT_EQ(xecran(10, 0), 19);
    EXPECT_EQ(yecran(10, 0, -5), 381);
    EXPECT_EQ(xecran(0, 10), 491);
    EXPECT_EQ(yecran(0, 10, 15), 39);
}

TEST_F(Projection, AxesOfThePlaneFollowTheirDiagonals) {
    struct cas {
        float px, py, pz;
    };
    // x = y keeps the column of h = 0; z = (x + y) / 2 keeps the row of v = 0.
    for (const cas& c : {cas{3, 3, -40}, cas{-7, -7, 5}, cas{2.5f, 2.5f, 2.5f}}) {
        EXPECT_EQ(xecran(c.px, c.py), 255) << c.px;
    }
    // For (-6, 0, -3) the height is -3 - (-6 + 0) / 2 = 0, the middle row.
    for (const cas& c : {cas{4, -2, 1}, cas{-6, 0, -3}, cas{8, 8, 8}}) {
        EXPECT_EQ(yecran(c.px, c.py, c.pz), 210) << c.px;
    }
    // One unit along x goes down to the left, along y down to the right, along z up.
    EXPECT_LT(xecran(1, 0), 255);
    EXPECT_GT(yecran(1, 0, 0), 210);
    EXPECT_GT(xecran(0, 1), 255);
    EXPECT_GT(yecran(0, 1, 0), 210);
    EXPECT_LT(yecran(0, 0, 1), 210);
}

TEST_F(Projection, FarPointsSaturateOnTheirOwnSide) {
    // A window 2e-4 wide magnifies so much that h = 0.866 * (-10 - 10) = -17.32 lies some 40
    // million pixels to the left. The result must stop at the 16-bit limit on that side instead of
    // wrapping to the other.
    plan.fen_x1 = plan.fen_y1 = -1e-4f;
    plan.fen_x2 = plan.fen_y2 = 1e-4f;
    EXPECT_EQ(xecran(10, -10), -32767);
    EXPECT_EQ(xecran(-10, 10), 32767);
    EXPECT_EQ(yecran(0, 0, 10), -32767);
    EXPECT_EQ(yecran(0, 0, -10), 32767);
    EXPECT_EQ(xecran(1e30f, -1e30f), -32767);
}

// With four divisions of -10..10 the nodes are 5 apart. Node (3, 4) has u = 5 and t = 10, so x =
// 10 gives 1, y = 10 gives 30 / 40 = 0.75 and z = 15 gives 35 / 40 = 0.875.
TEST_F(Projection, NodesNormaliseToTheirCoordinateBounds) {
    char texte_x[] = "T";
    arbres.fx = construit(texte_x);
    char texte_y[] = "U*2";
    arbres.fy = construit(texte_y);
    char texte_z[] = "T+U";
    arbres.fz = construit(texte_z);
    surface.nbr = 4;
    surface.xmin = -10, surface.xmax = 10;
    surface.ymin = -20, surface.ymax = 20;
    surface.zmin = -20, surface.zmax = 20;
    const struct {
        short i, j;     // the node, along u and along t
        float x, y, z;  // its coordinates normalised
    } cas[] = {{0, 0, 0, 0, 0},          {3, 4, 1, 0.75f, 0.875f}, {0, 2, 0.5f, 0, 0.25f},    {4, 0, 0, 1, 0.5f},
               {1, 0, 0, 0.25f, 0.125f}, {4, 4, 1, 1, 1},          {1, 3, 0.75f, 0.25f, 0.5f}};
    // The grid depends on surface.nbr and the ranges, so these are set before it is built.
    const grille g;
    echantillons e;
    // Nodes are only queued here; evalue then computes them together, and result k belongs to the
    // k-th node added.
    for (const auto& c : cas) e.ajoute_noeud(g, c.i, c.j);
    e.evalue();
    for (int k = 0; k < e.n; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(e.code(k), 0);
        EXPECT_FLOAT_EQ(normalise(e.x[k], surface.xmin, surface.xmax), cas[k].x);
        EXPECT_FLOAT_EQ(normalise(e.y[k], surface.ymin, surface.ymax), cas[k].y);
        EXPECT_FLOAT_EQ(normalise(e.z[k], surface.zmin, surface.zmax), cas[k].z);
    }
    // A value beyond the bounds normalises outside 0..1.
    EXPECT_GT(normalise(e.x[1], surface.xmin, 5), 1);
    detruit(arbres.fx);
    detruit(arbres.fy);
    detruit(arbres.fz);
    arbres.fx = arbres.fy = arbres.fz = nullptr;
}

TEST_F(Projection, GridEndsAreTheExactRangeBounds) {
    surface.nbr = 3;
    reglages.t_min = 0.1f, reglages.t_max = 0.7f;
    reglages.u_min = -0.3f, reglages.u_max = 1.9f;
    const grille g;
    // Compared exactly: stepping up from the lower bound could miss 0.7f by a rounding, and a
    // formula singular just past the range would then fail at its edge.
    EXPECT_EQ(g.t[3], 0.7f);
    EXPECT_EQ(g.u[3], 1.9f);
    pose_noeud(3, 3);
    EXPECT_EQ(moteur.vartab['T' - 'A'], 0.7f);
    EXPECT_EQ(moteur.vartab['U' - 'A'], 1.9f);
    pose_noeud(0, 0);
    EXPECT_EQ(moteur.vartab['T' - 'A'], 0.1f);
    EXPECT_EQ(moteur.vartab['U' - 'A'], -0.3f);
}

TEST_F(Projection, FailedSampleKeepsItsOwnCode) {
    char texte[] = "LN(T)";
    // The three coordinates share one tree, so it is destroyed only once below.
    arbres.fx = arbres.fy = arbres.fz = construit(texte);
    surface.nbr = 2;
    const grille g;
    echantillons e;
    e.ajoute_noeud(g, 0, 0);  // t = -10
    e.ajoute_noeud(g, 0, 2);  // t = 10
    e.evalue();
    EXPECT_NE(e.cx[0], 0);
    EXPECT_EQ(e.cx[1], 0);
    // The failure at t = -10 is kept with its sample: neither the next sample nor the global flag
    // sees it.
    EXPECT_EQ(moteur.eval_erreur, 0);
    detruit(arbres.fx);
    arbres.fx = arbres.fy = arbres.fz = nullptr;
}

// The world window: mapping, clipped segments, points, normalisation and the
// equal-scales adjustment.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "plan.h"
#include "widgets/emplacements.h"

namespace {

using Fenetre = Plan;

TEST_F(Fenetre, WindowCornersMapToThePlottingRectangleCorners) {
    struct cas {
        float x1, y1, x2, y2;
    };
    // The rectangle is 466 columns by 336 rows, from (22, 378) at the lower left to (488, 42) at
    // the upper right. The windows differ widely in scale, the last with a tiny x range beside a
    // huge y range, yet their corners must land on the same two pixels.
    for (const cas& c : {cas{-10, -10, 10, 10}, cas{-3, 2, 7, 5}, cas{0.001f, -1e6f, 0.002f, 1e6f}}) {
        SCOPED_TRACE(c.x1);
        fenetre(c.x1, c.y1, c.x2, c.y2);
        point(plan.fen_x1, plan.fen_y1);
        point(plan.fen_x2, plan.fen_y2);
        EXPECT_EQ(headless::pixel(22, 378), reglages.couleur_trace);
        EXPECT_EQ(headless::pixel(488, 42), reglages.couleur_trace);
        EXPECT_EQ(dans_le_graphe(reglages.couleur_trace), 2);
    }
}

TEST_F(Fenetre, PointOnTheBorderIsDrawnAndOneUnitOutsideIsNot) {
    point(10, 3);
    point(11, 3);
    point(-3, -11);
    EXPECT_EQ(couleur_en(ecran(10, 3)), reglages.couleur_trace);
    EXPECT_EQ(dans_le_graphe(reglages.couleur_trace), 1);
}

TEST_F(Fenetre, PointUsesTheCurveColourWhateverTheDrawingColour) {
    setcolor(reglages.rouge);
    point(1, 1);
    EXPECT_EQ(couleur_en(ecran(1, 1)), reglages.couleur_trace);
}

TEST_F(Fenetre, FarPointsMapThroughTheLowSixteenBits) {
    fenetre(0, 0, 466, 336);  // one world unit per pixel
    deplace(70000, 0);
    // 22 + 70000 = 70022 does not fit in a signed 16-bit value and wraps to 4486; on the other
    // side, 22 - 70000 = -69978 wraps to -4442.
    EXPECT_EQ(getx(), 70022 - 65536);
    EXPECT_EQ(gety(), 378);
    deplace(-70000, 0);
    EXPECT_EQ(getx(), -69978 + 65536);
    deplace(1e30f, 1e30f);  // beyond 32 bits: the integer indefinite
    // The integer indefinite is 0x80000000, whose low sixteen bits are 0.
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(gety(), 0);
}

TEST_F(Fenetre, ZeroWidthWindowKeepsDrawingInsideTheGraphArea) {
    // The bound is written directly because fenetre widens an empty range. With no width to divide
    // by, the x term drops out and leaves column 22, while y still maps as usual.
    plan.fen_x2 = plan.fen_x1;
    deplace(plan.fen_x1, 0);
    EXPECT_EQ(getx(), 22);
    EXPECT_EQ(gety(), 210);
}

// The mapping as the extended type forms it, the product before the division.
pixel_ecran pixel_etendu(float vx, float vy) {
    using etendu = long double;
    // Mimics a conversion to 32 bits of which the low sixteen are kept as a signed number. The
    // range test comes first because converting an out-of-range value is undefined in C++; written
    // as a negation, it also sends NaN to 0.
    const auto tronque = [](etendu v) {
        if (!(v > -2147483648.0L && v < 2147483648.0L)) return 0;
        return static_cast<int>(static_cast<short>(static_cast<uint16_t>(static_cast<int32_t>(v))));
    };
    const etendu l = 466, h = 336;  // the plotting rectangle's width and height
    // The bounds are widened before the subtraction, so the difference is not rounded to float
    // first.
    const etendu dx = static_cast<etendu>(plan.fen_x2) - plan.fen_x1,
                 dy = static_cast<etendu>(plan.fen_y2) - plan.fen_y1;
    // An empty range contributes 0, which leaves the column at 10 + marge_gauche and the row at
    // 378.
    return {tronque((dx != 0 ? (static_cast<etendu>(vx) - plan.fen_x1) * l / dx : 0.0L) + 10 + marge_gauche),
            tronque(378 - (dy != 0 ? (static_cast<etendu>(vy) - plan.fen_y1) * h / dy : 0.0L))};
}

// The mapping is worked out in double where that truncates alike: on pixel
// edges, a few floats either side of them, far off and anywhere, every pixel
// is the extended type's.
TEST_F(Fenetre, EveryPointMapsToThePixelOfTheExtendedType) {
    struct cas {
        float x1, y1, x2, y2;
    };
    // A fixed seed makes every run try the same values, so a failure can be repeated. The unsigned
    // product wraps modulo 2^32 by definition.
    uint32_t graine = 12345;
    const auto hasard = [&] {
        graine = graine * 1664525u + 1013904223u;
        return graine;
    };
    for (const cas& c :
         {cas{-10, -10, 10, 10}, cas{-10, -1, 10, 5}, cas{-3, 2, 7, 5.3f}, cas{0.001f, -1e6f, 0.002f, 1e6f},
          cas{-1e30f, 1e-30f, 1e30f, 3e-30f}, cas{-1e-18f, 1e-17f, 1, 1}, cas{1, 1, 1, 1}}) {
        // Set without fenetre, which would widen the empty window {1, 1, 1, 1} and so lose the
        // zero-extent case.
        plan.fen_x1 = c.x1, plan.fen_y1 = c.y1, plan.fen_x2 = c.x2, plan.fen_y2 = c.y2;
        std::vector<float> xs, ys;
        // k counts pixel edges from the lower left corner and goes a little past both ends. The
        // same k is used for y, whose range ends at 336, so the larger values lie above the
        // window.
        for (int k = -3; k <= 470; ++k) {
            const auto x_bord = static_cast<float>(c.x1 + (static_cast<double>(c.x2) - c.x1) * k / 466);
            const auto y_bord = static_cast<float>(c.y1 + (static_cast<double>(c.y2) - c.y1) * k / 336);
            for (const float sens : {-INFINITY, INFINITY}) {
                float vx = x_bord, vy = y_bord;
                // Takes the edge itself, then the next two floats in the direction of sens. A
                // truncated mapping changes pixel just there, so a rounding difference would show.
                for (int pas = 0; pas < 3; ++pas, vx = std::nextafter(vx, sens), vy = std::nextafter(vy, sens)) {
                    xs.push_back(vx);
                    ys.push_back(vy);
                }
            }
        }
        for (int k = 0; k < 2000; ++k) {
            // Random bits read as a float reach all magnitudes, infinities and NaN, which a
            // uniform draw would hardly do. memcpy does this without breaking the aliasing rules.
            uint32_t bits = hasard();
            float v;
            std::memcpy(&v, &bits, sizeof v);
            xs.push_back(v);
            // Even k take a y inside the window, so that wild x values also meet an ordinary y.
            ys.push_back(k % 2 ? v : static_cast<float>(c.y1 + (c.y2 - c.y1) * (hasard() % 100000) / 1e5));
        }
        // Points far nearer a pixel's edge than any float apart from it: beside
        // a world 0 that maps onto one, or beside bounds far smaller than them.
        for (float petit = 1e-8f; petit > 0; petit /= 7)
            for (const float v : {petit, -petit, 1 + petit, 1 - petit, c.x2, c.y2}) xs.push_back(v), ys.push_back(v);
        // Each push to xs above has its partner in ys, so one index serves both.
        for (size_t k = 0; k < xs.size(); ++k) {
            deplace(xs[k], ys[k]);
            const pixel_ecran attendu = pixel_etendu(xs[k], ys[k]);
            // An ASSERT ends the test at the first wrong pixel instead of reporting thousands.
            ASSERT_EQ(getx(), attendu.x) << c.x1 << ".." << c.x2 << " x = " << xs[k];
            ASSERT_EQ(gety(), attendu.y) << c.y1 << ".." << c.y2 << " y = " << ys[k];
        }
    }
}

// Each segment drawn alone in yellow on the default window (axes included).
struct segment {
    const char* nom;
    float x1, y1, x2, y2;
    pixel_ecran debut, fin;  // the clipped end points
    pixel_ecran dehors;      // just past the clipped end: not drawn
};

class Ligne : public Plan, public ::testing::WithParamInterface<segment> {};

TEST_P(Ligne, SegmentIsClippedToTheWindow) {
    const segment& s = GetParam();
    setcolor(reglages.jaune);
    ligne(s.x1, s.y1, s.x2, s.y2);
    EXPECT_EQ(couleur_en(s.debut), reglages.jaune);
    EXPECT_EQ(couleur_en(s.fin), reglages.jaune);
    // Only yellow is ruled out, because the pixel just past the end may hold an axis or whatever
    // surrounds the plotting rectangle.
    EXPECT_NE(couleur_en(s.dehors), reglages.jaune);
}

// In x_then_y_clipping the line from (5, 0) to (15, 30) is cut at x = 10, where y = 15 is still
// too high, then at y = 10, where x = 8.33: column 22 + 18.33 * 23.3 = 449. Clipping on x alone
// would leave the end above the window.
INSTANTIATE_TEST_SUITE_P(
    Fenetre, Ligne,
    ::testing::Values(segment{"vertical_to_the_top_edge", 0, 0, 0, 50, {255, 210}, {255, 42}, {255, 41}},
                      segment{"horizontal_both_ends_inside", -5, 5, 5, 5, {138, 126}, {371, 126}, {372, 126}},
                      segment{"right_end_clipped_on_x", 0, 0, 40, 20, {255, 210}, {488, 126}, {489, 126}},
                      segment{"left_end_clipped_on_x", -20, -5, 0, 5, {22, 210}, {255, 126}, {21, 210}},
                      segment{"x_then_y_clipping", 5, 0, 15, 30, {371, 210}, {449, 42}, {449, 41}},
                      segment{"start_clipped_below", 2, -40, 2, 2, {301, 378}, {301, 176}, {301, 379}}),
    [](const ::testing::TestParamInfo<segment>& i) { return std::string(i.param.nom); });

TEST_F(Fenetre, SegmentWithBothEndsOutsideIsNotDrawnEvenAcrossTheWindow) {
    setcolor(reglages.jaune);
    // This line does pass through the window, but a segment is drawn only if at least one of its
    // ends is inside.
    ligne(-20, 0, 20, 1);
    ligne(-20, -20, 20, 20);
    EXPECT_EQ(dans_le_graphe(reglages.jaune), 0);
}

TEST_F(Fenetre, LigneRelDrawsUpwardsFromAnInsidePointOnly) {
    setcolor(reglages.jaune);
    ligne_rel(0, 0, 3, 2);   // from (255, 210) to (258, 208)
    ligne_rel(20, 0, 3, 2);  // outside: nothing
    EXPECT_EQ(headless::pixel(258, 208), reglages.jaune);
    // The position stays at the end of the first line, so the refused call does not move it. The
    // four pixels are columns 255 to 258.
    EXPECT_EQ(getx(), 258);
    EXPECT_EQ(gety(), 208);
    EXPECT_EQ(dans_le_graphe(reglages.jaune), 4);
}

struct normalisation {
    float x1, y1, x2, y2;
    float fx1, fx2, fy1, fy2;
};

TEST_F(Fenetre, FenetreOrdersAndWidensEmptyRanges) {
    // A reversed range is exchanged. An empty one at v becomes the range between 0 and 2v in
    // rising order, so 5 gives 0..10 and -3 gives -6..0; at 0, where that would still be empty, it
    // becomes -10..10.
    const normalisation cas[] = {
        {5, 0, 5, 1, 0, 10, 0, 1},      {-3, 0, -3, 1, -6, 0, 0, 1},
        {0, 0, 0, 0, -10, 10, -10, 10}, {10, -10, -10, 10, -10, 10, -10, 10},
        {1, 4, 2, -4, 1, 2, -4, 4},     {2, 3, 1, 3, 1, 2, 0, 6},
    };
    for (const normalisation& c : cas) {
        fenetre(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(plan.fen_x1, c.fx1);
        EXPECT_EQ(plan.fen_x2, c.fx2);
        EXPECT_EQ(plan.fen_y1, c.fy1);
        EXPECT_EQ(plan.fen_y2, c.fy2);
    }
}

// MAJ_FEN copies the bound texts into the parameters panel's labels: a marker
// text shows whether it ran.
TEST_F(Fenetre, ReversedBoundsRefreshTheWindowFieldsAndOrderedOnesDoNot) {
    reglages.fen_principale = 2;
    initialise();
    std::snprintf(reglages.Xmin, sizeof reglages.Xmin, "Xmin=marque");
    fenetre(-1, -1, 1, 1);
    EXPECT_STRNE(widgets.bt[parametres::xmin].txt, "Xmin=marque");
    fenetre(1, -1, -1, 1);
    EXPECT_STREQ(widgets.bt[parametres::xmin].txt, "Xmin=marque");
    // The label already holds the first marker, so a second refresh can be seen only with a new
    // text. Reversing y alone must also refresh the x field.
    std::snprintf(reglages.Xmin, sizeof reglages.Xmin, "Xmin=autre");
    fenetre(-1, 1, 1, -1);
    EXPECT_STREQ(widgets.bt[parametres::xmin].txt, "Xmin=autre");
}

TEST_F(Fenetre, EveryFenetreClearsTheGraphAreaAndRedrawsTheAxes) {
    point(3, 3);
    fenetre(-10, -10, 10, 10);
    EXPECT_EQ(dans_le_graphe(reglages.couleur_trace), 0);
    // One pixel of the horizontal axis, then one of the vertical axis.
    EXPECT_EQ(headless::pixel(100, 210), 15);
    EXPECT_EQ(headless::pixel(255, 300), 15);
}

TEST_F(Fenetre, OrthonormeWidensTheRelativelySmallerRange) {
    struct cas {
        float x1, y1, x2, y2;
        float fx1, fx2, fy1, fy2;
    };
    // The widened range is taken from the other axis's bounds, not from its own centre: x = 1.35 *
    // y or y = x / 1.35. So y of -100..50 makes x -135..67.5, and x of 0..10 makes y 0..7.41,
    // which drops the old lower bound of -1.
    const cas tous[] = {
        {-10, -10, 10, 10, -13.5f, 13.5f, -10, 10},
        {0, -1, 10, 1, 0, 10, 0, 10 / 1.35f},
        {-1, -100, 1, 50, -135, 67.5f, -100, 50},
    };
    for (const cas& c : tous) {
        fenetre(c.x1, c.y1, c.x2, c.y2);
        // A marker in the curve colour, which is gone afterwards only if the area was redrawn.
        point(c.x1, c.y2);
        orthonorme(0);
        EXPECT_FLOAT_EQ(plan.fen_x1, c.fx1);
        EXPECT_FLOAT_EQ(plan.fen_x2, c.fx2);
        EXPECT_FLOAT_EQ(plan.fen_y1, c.fy1);
        EXPECT_FLOAT_EQ(plan.fen_y2, c.fy2);
        EXPECT_EQ(dans_le_graphe(reglages.couleur_trace), 0) << "a changed window is redrawn";
    }
    // These are the texts after the last case: the x bound -135 is rewritten with two significant
    // digits.
    EXPECT_STREQ(reglages.Ymax, "Ymax=50");
    EXPECT_STREQ(reglages.Xmin, "Xmin=-1.4E+02");
}

TEST_F(Fenetre, OrthonormeOnAnEqualScaleWindowRedrawsOnlyWhenAsked) {
    // 13.5 is 1.35 * 10, so the scales are already equal and only the argument decides whether the
    // point survives.
    fenetre(-13.5f, -10, 13.5f, 10);
    point(1, 1);
    orthonorme(0);
    EXPECT_EQ(dans_le_graphe(reglages.couleur_trace), 1);
    orthonorme(1);
    EXPECT_EQ(dans_le_graphe(reglages.couleur_trace), 0);
    EXPECT_FLOAT_EQ(plan.fen_y1, -10);
    EXPECT_FLOAT_EQ(plan.fen_y2, 10);
}

}  // namespace

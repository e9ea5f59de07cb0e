// The zoom box: the dragged region becomes the window and the box says so;
// refusals change nothing.
#include "plan.h"

namespace {

// Mouse events are queued before ZoomBox runs, so each test scripts its whole drag first and then
// makes the call that consumes it.
class Zoom : public Plan {
protected:
    // Press at the first point, drag through the others, release at the last.
    static void glisse(std::initializer_list<pixel_ecran> chemin, int boutons = 1) {
        for (pixel_ecran p : chemin) headless::souris(p.x, p.y, boutons);
        // The path must hold at least one point, since its last one is read again for the release.
        const pixel_ecran fin = *(chemin.end() - 1);
        headless::souris(fin.x, fin.y, 0);
    }

    // Bounds are taken as both x values, then both y values, unlike fenetre, which takes x1, y1,
    // x2, y2.
    static void attendu(float x1, float x2, float y1, float y2) {
        EXPECT_NEAR(plan.fen_x1, x1, 1e-4);
        EXPECT_NEAR(plan.fen_x2, x2, 1e-4);
        EXPECT_NEAR(plan.fen_y1, y1, 1e-4);
        EXPECT_NEAR(plan.fen_y2, y2, 1e-4);
    }
};

TEST_F(Zoom, DraggingTheWholePlottingPartGivesBackTheWindow) {
    // These corners are the pixels of (-10, 10) and (10, -10): the centre is (255, 210), and 10
    // units span 233 columns or 168 rows.
    glisse({{22, 42}, {200, 200}, {488, 378}});
    EXPECT_TRUE(ZoomBox());
    attendu(-10, 10, -10, 10);
    EXPECT_EQ(dans_le_graphe(reglages.rouge), 0) << "no rubber band is left";
    EXPECT_STREQ(reglages.Xmin, "Xmin=-10");
    EXPECT_STREQ(reglages.Ymax, "Ymax=10");
}

TEST_F(Zoom, BoxInEitherDirectionSelectsItsRegion) {
    // Pixel (255, 42) is the world point (0, 10) and (488, 210) is (10, 0), hence 0..10 on both
    // axes.
    glisse({{255, 42}, {488, 210}});
    EXPECT_TRUE(ZoomBox());
    attendu(0, 10, 0, 10);

    // The first zoom changed the window; without this reset the same pixels would select 5..10 on
    // both axes.
    fenetre(-10, -10, 10, 10);
    glisse({{488, 210}, {300, 100}, {255, 42}});
    EXPECT_TRUE(ZoomBox());
    attendu(0, 10, 0, 10);
}

TEST_F(Zoom, MovesOutsideTheRegionLeaveTheCornerAtItsLastPlaceInside) {
    // The release comes at (600, 450), also outside, so the corner must still be the one from
    // (488, 210).
    glisse({{255, 42}, {488, 210}, {600, 210}, {600, 450}});
    EXPECT_TRUE(ZoomBox());
    attendu(0, 10, 0, 10);
}

// The plot is the caller's to draw again: the box leaves the new window empty.
TEST_F(Zoom, TheNewWindowIsLeftEmptyForTheCallerToDraw) {
    // Valid formulas are set, so the absence of a curve does not come from empty fields.
    formules("t", "t");
    glisse({{255, 42}, {488, 210}});
    EXPECT_TRUE(ZoomBox());
    EXPECT_EQ(dans_le_graphe(reglages.jaune), 0);
}

struct refus {
    const char* nom;
    pixel_ecran debut, fin;
    int boutons;
};

class ZoomRefuse : public Zoom, public ::testing::WithParamInterface<refus> {};

TEST_P(ZoomRefuse, RefusedDragChangesNothing) {
    const refus& r = GetParam();
    const std::vector<uint8_t> avant = image();
    glisse({r.debut, r.fin}, r.boutons);
    EXPECT_FALSE(ZoomBox());
    attendu(-10, 10, -10, 10);
    const std::vector<uint8_t> apres = image();
    // Everything but the caption strip, where the mouse read-out writes.
    EXPECT_TRUE(std::equal(avant.begin() + 37 * ECRAN_L, avant.end(), apres.begin() + 37 * ECRAN_L));
}

// The size cases stop at exactly ten pixels, one of them dragged upwards (row 100 to 90); the
// press cases start just outside the accepted region.
INSTANTIATE_TEST_SUITE_P(Zoom, ZoomRefuse,
                         ::testing::Values(refus{"ten_pixels_wide", {100, 100}, {110, 200}, 1},
                                           refus{"ten_pixels_high", {100, 100}, {200, 90}, 1},
                                           refus{"right_button", {100, 100}, {300, 300}, 2},
                                           refus{"both_buttons", {100, 100}, {300, 300}, 3},
                                           refus{"press_at_column_20", {20, 100}, {300, 300}, 1},
                                           refus{"press_at_column_495", {495, 100}, {300, 300}, 1},
                                           refus{"press_at_row_40", {100, 40}, {300, 300}, 1},
                                           refus{"press_at_row_380", {100, 380}, {300, 300}, 1}),
                         [](const ::testing::TestParamInfo<refus>& i) { return std::string(i.param.nom); });

TEST_F(Zoom, ElevenPixelBoxZooms) {
    // Eleven pixels cover about 11 * 20 / 466 = 0.47 units across and 11 * 20 / 336 = 0.65 up,
    // both under 1.
    glisse({{100, 100}, {111, 111}});
    EXPECT_TRUE(ZoomBox());
    EXPECT_LT(plan.fen_x2 - plan.fen_x1, 1);
    EXPECT_LT(plan.fen_y2 - plan.fen_y1, 1);
}

}  // namespace

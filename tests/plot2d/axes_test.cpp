// The axes, their arrow heads and their graduations for a few windows.
#include "plan.h"
#include "widgets/emplacements.h"

namespace {

using Axes = Plan;

constexpr int blanc_axes = 15;
constexpr int gris_etiquette = 12;

// One window and where its axes must fall. On the default window the vertical axis is at column 22
// + 10 * 466 / 20 = 255 and the horizontal one at row 378 - 10 * 336 / 20 = 210.
struct cas_axes {
    const char* nom;
    float x1, y1, x2, y2;
    int rangee_axe_x;         // row of the horizontal axis, -1 when not drawn
    int colonne_axe_y;        // column of the vertical axis, -1 when not drawn
    const char* etiquette_x;  // label under the mark at fen_x2 / 5, or null
    const char* etiquette_y;  // label beside the mark at fen_y2 / 5, or null
};

class Graduations : public Plan, public ::testing::WithParamInterface<cas_axes> {};

TEST_P(Graduations, AxesAndLabelsFollowTheWindow) {
    const cas_axes& c = GetParam();
    fenetre(c.x1, c.y1, c.x2, c.y2);

    if (c.rangee_axe_x >= 0) {
        // Column 150 is clear of every vertical axis in the table, so a white pixel here belongs
        // to the horizontal one.
        EXPECT_EQ(headless::pixel(150, c.rangee_axe_x), blanc_axes);
        EXPECT_EQ(headless::pixel(483, c.rangee_axe_x - 4), blanc_axes) << "arrow head";
        EXPECT_EQ(headless::pixel(483, c.rangee_axe_x + 4), blanc_axes) << "arrow head";
    } else {
        // An axis at an unexpected row would still cross this column somewhere, so the full height
        // is counted.
        EXPECT_EQ(headless::compte_couleur(150, 37, 150, 383, blanc_axes), 0);
    }
    if (c.colonne_axe_y >= 0) {
        EXPECT_EQ(headless::pixel(c.colonne_axe_y, 300), blanc_axes);
        EXPECT_EQ(headless::pixel(c.colonne_axe_y + 4, 47), blanc_axes) << "arrow head";
        // The left half of the head is looked for only when it lies at column 22 or beyond, the
        // left side of the plotting rectangle. An axis on that edge, at 22, would need column 18.
        if (c.colonne_axe_y >= 26) {
            EXPECT_EQ(headless::pixel(c.colonne_axe_y - 4, 47), blanc_axes);
        }
    } else {
        EXPECT_EQ(headless::compte_couleur(17, 300, 493, 300, blanc_axes), 0);
    }

    int etiquettes = 0;
    if (c.etiquette_x) {
        // The mark stands at a fifth of the upper bound: 10 / 5 gives "2", and 12345 / 5 = 2469 is
        // shown as "2.47e+03".
        const pixel_ecran m = ecran(plan.fen_x2 / 5, 0);
        EXPECT_TRUE(texte_affiche(m.x, m.y + 4, 1, 2, c.etiquette_x, gris_etiquette));
        // Five pixels are the axis row itself and two on each side of it.
        EXPECT_EQ(headless::compte_couleur(m.x, m.y - 2, m.x, m.y + 2, blanc_axes), 5) << "mark";
        etiquettes += textwidth(c.etiquette_x);
    }
    if (c.etiquette_y) {
        const pixel_ecran m = ecran(0, plan.fen_y2 / 5);
        EXPECT_TRUE(texte_affiche(m.x + 3, m.y, 0, 1, c.etiquette_y, gris_etiquette));
        EXPECT_EQ(headless::compte_couleur(m.x - 2, m.y, m.x + 2, m.y, blanc_axes), 5) << "mark";
        etiquettes += textwidth(c.etiquette_y);
    }
    // The sum stays 0 only when neither label is expected; then the label colour must be absent
    // from the whole graph area.
    if (etiquettes == 0) {
        EXPECT_EQ(dans_le_graphe(gris_etiquette), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Axes, Graduations,
    ::testing::Values(cas_axes{"default", -10, -10, 10, 10, 210, 255, "2", "2"},
                      cas_axes{"y_axis_on_the_left_edge", 0, -10, 10, 10, 210, 22, "2", "2"},
                      cas_axes{"no_y_axis", 1, -10, 10, 10, 210, -1, nullptr, nullptr},
                      cas_axes{"no_x_axis", -10, 1, 10, 20, -1, 255, nullptr, nullptr},
                      cas_axes{"x_axis_on_the_bottom_edge", -10, 0, 10, 20, 378, 255, nullptr, "4"},
                      cas_axes{"little_positive_x", -100, -10, 0.1f, 10, 210, 487, nullptr, nullptr},
                      cas_axes{"three_digits", -2e4f, -1, 1.2345e4f, 1, 210, 310, "2.47e+03", "0.2"}),
    [](const ::testing::TestParamInfo<cas_axes>& i) { return std::string(i.param.nom); });

TEST_F(Axes, NothingIsDrawnInThreeD) {
    // The area is restored first, since white pixels of axes drawn earlier would be counted too.
    restore(widgets.bt, commun::graphe);
    reglages.dimension = 3;
    dessine_axes();
    EXPECT_EQ(dans_le_graphe(blanc_axes), 0);
}

}  // namespace

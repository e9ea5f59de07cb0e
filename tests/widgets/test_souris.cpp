/*
 * Checks the mouse layer by queuing pointer events, polling them with `pos_souris` and comparing
 * the position, the buttons and the cursor's visibility.
 */
#include "outils.h"

using SourisTest = Ecran;

TEST_F(SourisTest, HidesAndShowsNest) {
    // Hides are counted: two hides need two shows.
    cache_souris();
    cache_souris();
    montre_souris();
    EXPECT_FALSE(headless::curseur_visible());
    montre_souris();
    EXPECT_TRUE(headless::curseur_visible());
}

TEST_F(SourisTest, ReportsPositionAndButtonBits) {
    headless::polls_par_evenement(1);
    const int boutons[] = {0, 1, 2, 3, 4};
    for (int k : boutons) headless::souris(123 + k, 45, k);
    for (int k : boutons) {
        short sx = 0;
        short sy = 0;
        unsigned char b = 99;
        pos_souris(sx, sy, b);
        EXPECT_EQ(sx, 123 + k);
        EXPECT_EQ(sy, 45);
        EXPECT_EQ(b, k) << "buttons " << k;
    }
}

TEST_F(SourisTest, ExclusionHidesUntilTheNextShow) {
    short sx = 0;
    short sy = 0;
    unsigned char b = 0;
    exclusion_souris(100, 100, 200, 200);
    headless::souris(150, 150, 0);
    pos_souris(sx, sy, b);
    EXPECT_FALSE(headless::curseur_visible());
    headless::souris(300, 300, 0);
    // Several polls let the queued move arrive; leaving the zone does not bring the cursor back,
    // only `montre_souris` does.
    for (int i = 0; i < 8; ++i) pos_souris(sx, sy, b);
    EXPECT_EQ(sx, 300);
    EXPECT_FALSE(headless::curseur_visible());
    montre_souris();
    EXPECT_TRUE(headless::curseur_visible());
}

TEST_F(SourisTest, RangeConfinesTheCursor) {
    init_souris(10, 20, 100, 200);
    // Each axis is clamped separately: 500 drops to the maximum 100, and 5 rises to the minimum
    // 20.
    deplace_souris(500, 5);
    short sx = 0;
    short sy = 0;
    unsigned char b = 0;
    pos_souris(sx, sy, b);
    EXPECT_EQ(sx, 100);
    EXPECT_EQ(sy, 20);
}

// The palette, the mouse driver and the keyboard, through the headless front
// end's script.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/GRAPH.h"
#include "platform/device.h"
#include "platform/headless.h"

namespace {

// Queues mouse and key events in the headless script, then polls with mouse_state, kbhit or getch
// and checks what the program sees. Queuing changes nothing by itself: events are applied one
// after another as polls are made, each holding for a set number of them, four unless a test
// changes it. Polls of the mouse and of the keyboard advance the same script. The remaining tests
// check the palette and the picture composed for display, cursor included, which is kept apart
// from the framebuffer.
class Peripheriques : public testing::Test {
protected:
    void SetUp() override { headless::demarre(); }
    static void etat(int& x, int& y, int& b) { mouse_state(x, y, b); }
};

TEST_F(Peripheriques, StartUpPaletteRoutesTheSixteenRegistersOntoTheAdapterColours) {
    palette_ecran p{};
    getpalette(&p);
    EXPECT_EQ(p.size, 16);
    // Register 6 leads to entry 20 and registers 8 to 15 to entries 56 to 63. Colours must
    // therefore be changed through the entry, not the register number, as the next test does with
    // 20.
    const signed char attendu[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    for (int k = 0; k < 16; ++k) EXPECT_EQ(p.colors[k], attendu[k]) << k;
    EXPECT_EQ(couleur_affichee(0), 0x000000u);
    EXPECT_EQ(couleur_affichee(1), 0x0000AAu);
    EXPECT_EQ(couleur_affichee(6), 0xAA5500u);
    EXPECT_EQ(couleur_affichee(8), 0x555555u);
    EXPECT_EQ(couleur_affichee(15), 0xFFFFFFu);
}

TEST_F(Peripheriques, SetrgbpaletteShowsSixBitLevelsAsEightBitOnes) {
    setrgbpalette(20, 63, 32, 1);  // the entry behind register 6
    // Each level v becomes v * 4 + v / 16 in whole numbers, which takes 63 to the full 255: 32
    // gives 128 + 2 = 0x82 and 1 gives 4.
    EXPECT_EQ(couleur_affichee(6), 0xFF8204u);
    setrgbpalette(1, 0, 21, 42);
    EXPECT_EQ(couleur_affichee(1), 0x0055AAu);
}

TEST_F(Peripheriques, TheScriptClockMovesByEventsAndPausesAndTimesEachPress) {
    // Each event moves the clock by 10 ms, the pause included: 10, 20, then 20 + 1000 + 10 = 1030,
    // 1040 and 1050.
    headless::ms_par_evenement(10);
    headless::souris(5, 5, 1);  // at 10 ms
    headless::souris(5, 5, 3);  // still held: the press keeps its time
    headless::pause(1000);      // at 1030 ms
    headless::souris(5, 5, 0);
    headless::souris(6, 6, 4);  // at 1050 ms
    int x = 0, y = 0, b = 0;
    mouse_state(x, y, b);
    EXPECT_EQ(mouse_press_time(), 10);
    // The first poll applied the first event; the four others need four polls each, so the last
    // takes effect on poll 17.
    for (int k = 0; k < 4 * 4; ++k) mouse_state(x, y, b);
    EXPECT_EQ(horloge_ms(), 1050);
    EXPECT_EQ(mouse_press_time(), 1050);
}

TEST_F(Peripheriques, APollLimitEndsARunThatPollsForeverWhateverTheScript) {
    headless::limite_polls(50);
    for (int k = 0; k < 100; ++k) headless::souris(5, 5, 0);
    int x = 0, y = 0, b = 0;
    // The hundred events would last 400 polls, so the limit counts polls even while the script
    // still has events; the fifty-first throws.
    for (int k = 0; k < 50; ++k) mouse_state(x, y, b);
    EXPECT_THROW(mouse_state(x, y, b), headless::Interminable);
}

TEST_F(Peripheriques, HidesAndShowsNestAndShowNeverRisesAboveVisible) {
    mouse_reset();
    EXPECT_FALSE(headless::curseur_visible());
    mouse_show();
    EXPECT_TRUE(headless::curseur_visible());
    mouse_show();
    // One hide is enough after two shows, because the second show did not raise the count above
    // visible.
    mouse_hide();
    EXPECT_FALSE(headless::curseur_visible());
    mouse_show();
    mouse_hide();
    mouse_hide();
    // Two hides need two shows: this first one leaves the cursor hidden.
    mouse_show();
    EXPECT_FALSE(headless::curseur_visible());
    mouse_show();
    EXPECT_TRUE(headless::curseur_visible());
}

TEST_F(Peripheriques, ExclusionAreaHidesOnceWhenEnteredUntilTheNextShow) {
    mouse_reset();
    mouse_show();
    headless::souris(300, 300, 0);
    headless::souris(50, 50, 0);
    headless::souris(300, 300, 0);
    headless::polls_par_evenement(1);
    int x, y, b;
    etat(x, y, b);
    // The cursor is still at (300, 300), outside the area, so setting it hides nothing yet.
    mouse_exclusion(0, 0, 100, 100);
    EXPECT_TRUE(headless::curseur_visible());
    etat(x, y, b);  // enters
    EXPECT_FALSE(headless::curseur_visible());
    etat(x, y, b);  // leaves
    // Leaving the area does not bring the cursor back; it takes a mouse_show, which also removes
    // the area.
    EXPECT_FALSE(headless::curseur_visible());
    mouse_show();
    EXPECT_TRUE(headless::curseur_visible());
    headless::souris(60, 60, 0);  // the area is gone
    etat(x, y, b);
    EXPECT_TRUE(headless::curseur_visible());
    // Set while the cursor is inside: hides at once, as one hide.
    mouse_exclusion(0, 0, 100, 100);
    EXPECT_FALSE(headless::curseur_visible());
    mouse_show();
    EXPECT_TRUE(headless::curseur_visible());
}

TEST_F(Peripheriques, PositionStaysInsideTheRangesAndButtonsAreBits) {
    mouse_reset();
    mouse_range_x(100, 200);
    mouse_range_y(300, 50);  // limits in either order
    headless::polls_par_evenement(1);
    // Clamped on each axis separately: 20 rises to 100 and 400 falls to 300. The buttons pass
    // through unchanged.
    headless::souris(20, 400, 2);
    headless::souris(150, 100, 3);
    headless::souris(639, 0, 4);
    int x, y, b;
    etat(x, y, b);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 300);
    EXPECT_EQ(b, 2);
    etat(x, y, b);
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(b, 3);
    etat(x, y, b);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(b, 4);
    // The reset restores the full ranges; otherwise the position set next would stop at (200,
    // 300).
    mouse_reset();
    mouse_set_position(639, 479);
    etat(x, y, b);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);
}

TEST_F(Peripheriques, EachScriptedEventHoldsForTheGivenNumberOfPolls) {
    headless::souris(10, 10, 1);
    headless::souris(20, 20, 0);
    headless::touche('a');
    EXPECT_EQ(headless::evenements_en_attente(), 3);
    int x, y, b;
    for (int k = 0; k < 4; ++k) {
        etat(x, y, b);
        EXPECT_EQ(x, 10);
        EXPECT_EQ(b, 1);
    }
    etat(x, y, b);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(kbhit(), 1);  // applied on the fifth poll after the second state
    // Five calls of mouse_state and four of kbhit make nine polls, since both count on the same
    // counter.
    EXPECT_EQ(headless::polls(), 9);
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(headless::evenements_en_attente(), 0);
}

TEST_F(Peripheriques, GetchWaitsThroughTheScriptAndGivesExtendedKeysAsZeroThenTheScanCode) {
    headless::clic(5, 5);
    headless::touche_etendue(59);
    // Script bytes are taken as key codes directly, without the UTF-8 decoding of the window. Byte
    // 0x82 must come back as 130, not as a negative char.
    headless::tape("x\x82");
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 59);
    EXPECT_EQ(getch(), 'x');
    EXPECT_EQ(getch(), 130);
    int x, y, b;
    etat(x, y, b);
    EXPECT_EQ(b, 0);  // the click was released on the way
}

TEST_F(Peripheriques, PollingPastTheLimitOnAnEmptyScriptIsStuck) {
    // This limit counts polls made once the script is empty. A program waiting for input that will
    // not come then gets an exception instead of hanging the test.
    headless::limite_attente(50);
    headless::touche(touche_entree);
    EXPECT_EQ(getch(), 13);
    EXPECT_THROW(getch(), headless::Bloque);
    headless::demarre();
    headless::limite_attente(10);
    int x, y, b;
    // The loop has no exit of its own; only the exception ends it.
    EXPECT_THROW(for (;;) mouse_state(x, y, b), headless::Bloque);
}

TEST_F(Peripheriques, PlatExitUnwindsWithTheStatus) {
    try {
        plat_exit(3);
    } catch (const headless::Sortie& s) {
        EXPECT_EQ(s.status, 3);
        return;
    }
    ADD_FAILURE() << "plat_exit returned";
}

TEST_F(Peripheriques, CursorIsCompositedOnTheShownPictureOnly) {
    graphique();
    mouse_reset();
    mouse_show();
    mouse_set_position(50, 50);
    // The framebuffer stays black under the cursor, so getpixel and saved images do not pick up
    // the arrow. The written picture below must contain it.
    EXPECT_EQ(getpixel(51, 53), 0);
    const std::string chemin = testing::TempDir() + "ecran.ppm";
    ASSERT_TRUE(headless::ecrit_ppm(chemin.c_str()));
    std::ifstream f(chemin, std::ios::binary);
    const std::string d(std::istreambuf_iterator<char>(f), {});
    const std::string entete = "P6\n640 480\n255\n";
    ASSERT_EQ(d.size(), entete.size() + 640u * 480u * 3u);
    auto rouge = [&](int x, int y) {
        // Three bytes per pixel follow the header, red first, so this is the red byte of pixel (x,
        // y).
        return static_cast<unsigned char>(d[entete.size() + (static_cast<size_t>(y) * 640 + x) * 3]);
    };
    EXPECT_EQ(rouge(51, 53), 255);  // inside the white arrow
    EXPECT_EQ(rouge(200, 200), 0);
    closegraph();
    EXPECT_TRUE(headless::ecran_ferme());
    std::remove(chemin.c_str());
}

TEST_F(Peripheriques, ComposedForACanvasEachPixelIsItsRedGreenBlueBytesThenAnOpaqueAlpha) {
    graphique();
    setrgbpalette(1, 10, 30, 50);  // red, green and blue all different
    for (int c = 0; c < 16; ++c) {
        // Sixteen bars, each 10 pixels wide, put every colour register into the composed picture.
        setfillstyle(1, c);
        bar(c * 10, 100, c * 10 + 9, 109);
    }
    mouse_reset();
    mouse_show();
    mouse_set_position(50, 95);  // the arrow over the bars
    std::vector<uint32_t> mots(ECRAN_L * ECRAN_H), octets(ECRAN_L * ECRAN_H);
    device::compose(mots.data());
    device::compose(octets.data(), device::ordre_pixel::octets_rvba);
    for (size_t k = 0; k < mots.size(); ++k) {
        // The word holds red in bits 16 to 23, then green, then blue. The other buffer is compared
        // byte by byte in memory, so the expected order does not depend on how the machine stores
        // a word.
        const uint32_t rvb = mots[k];
        const uint8_t attendu[4] = {static_cast<uint8_t>(rvb >> 16), static_cast<uint8_t>(rvb >> 8),
                                    static_cast<uint8_t>(rvb), 255};
        ASSERT_EQ(std::memcmp(&octets[k], attendu, sizeof attendu), 0)
            << "pixel (" << k % ECRAN_L << ", " << k / ECRAN_L << ")";
    }
    closegraph();
}

}  // namespace

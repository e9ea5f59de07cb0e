/*
 * Checks how buttons and frames are drawn, hit, pressed and announced, by reading pixels and
 * events of a headless screen. A test fills records of the shared table widgets.bt, draws them
 * with restore or affiche, and compares single pixels or colour counts with the expected layout.
 * Field x1 of record 0 is the number of buttons in use, so tests that search or draw the whole
 * table set it first. Mouse events are queued before the call that reads them; a wait that
 * outlasts the script ends in headless::Bloque.
 */
#include <set>
#include <utility>

#include "outils.h"

using BoutonsTest = Ecran;

namespace {

// Both corners are included. A set of positions lets two drawings be compared exactly, whatever
// order the pixels were found in.
std::set<std::pair<int, int>> pixels_de(int couleur, int x1, int y1, int x2, int y2) {
    std::set<std::pair<int, int>> pts;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (headless::pixel(x, y) == couleur) pts.insert({x, y});
    return pts;
}

}  // namespace

TEST_F(BoutonsTest, PushButtonEdgesSwapBetweenRaisedAndPressed) {
    struct Cas {
        unsigned char etat;
        int clair;   // top and left edge
        int sombre;  // bottom and right edge
    };
    // State 0 is raised, with colour 15 on the top and left edges; state 1 is pressed and
    // exchanges the two edge colours.
    for (const Cas& c : {Cas{0, 15, reglages.gris_fonce}, Cas{1, reglages.gris_fonce, 15}}) {
        pose_bouton(3, 100, 100, 200, 140, c.etat, reglages.rouge, "Go");
        restore(widgets.bt, 3);
        SCOPED_TRACE(static_cast<int>(c.etat));
        // Two opposite corners and the middle of the four sides: the black outline lies on the
        // rectangle's own coordinates and is the same in both states.
        for (auto [px, py] : {std::pair{100, 100}, {200, 140}, {150, 100}, {100, 120}, {200, 120}, {150, 140}})
            EXPECT_EQ(headless::pixel(px, py), reglages.noir) << px << "," << py;
        // The light and dark edges lie one pixel inside the outline, at x1 + 1, y1 + 1, x2 - 1 and
        // y2 - 1.
        EXPECT_EQ(headless::pixel(101, 120), c.clair);
        EXPECT_EQ(headless::pixel(150, 101), c.clair);
        EXPECT_EQ(headless::pixel(199, 120), c.sombre);
        EXPECT_EQ(headless::pixel(150, 139), c.sombre);
        EXPECT_EQ(headless::pixel(110, 105), reglages.gris);
        EXPECT_GT(headless::compte_couleur(102, 102, 198, 138, reglages.rouge), 0);
    }
}

TEST_F(BoutonsTest, PressedLabelIsOnePixelRightAndDown) {
    pose_bouton(3, 100, 100, 201, 141, 0, reglages.rouge, "Quit");
    restore(widgets.bt, 3);
    const auto leve = pixels_de(reglages.rouge, 102, 102, 199, 139);
    // Changing just the state keeps text, colour and rectangle equal, so any difference between
    // the two sets comes from the pressed look.
    widgets.bt[3].etat = 1;
    restore(widgets.bt, 3);
    const auto enfonce = pixels_de(reglages.rouge, 102, 102, 199, 139);
    // Without this check a label that is never drawn would pass, since two empty sets are equal.
    ASSERT_FALSE(leve.empty());
    std::set<std::pair<int, int>> decale;
    for (auto [sx, sy] : leve) decale.insert({sx + 1, sy + 1});
    EXPECT_EQ(enfonce, decale);
}

TEST_F(BoutonsTest, EmptyLabelDrawsNothing) {
    for (unsigned char etat : {0, 1}) {
        pose_bouton(3, 100, 100, 200, 140, etat, reglages.rouge, "");
        restore(widgets.bt, 3);
        // Red is used for the label alone, so a count of zero over the whole rectangle means that
        // no letter pixel was drawn in either state.
        EXPECT_EQ(headless::compte_couleur(100, 100, 200, 140, reglages.rouge), 0);
    }
}

TEST_F(BoutonsTest, FramesHaveASevenPixelBorderAndTitledOnesAStrip) {
    struct Cas {
        unsigned char etat;
        int haut;  // first row of the inner outline
    };
    // State 2 is a plain frame whose inner outline starts 7 rows down, 100 + 7. State 3 adds a
    // title strip of 20 rows, so its outline starts at 127.
    for (const Cas& c : {Cas{2, 107}, Cas{3, 127}}) {
        SCOPED_TRACE(static_cast<int>(c.etat));
        // A fresh screen for each pass, so that pixels of the first frame cannot satisfy the
        // checks on the second.
        headless::demarre();
        pose_bouton(1, 100, 100, 300, 300, c.etat, reglages.bleu, "");
        restore(widgets.bt, 1);
        EXPECT_EQ(headless::pixel(100, 100), reglages.noir);
        EXPECT_EQ(headless::pixel(300, 300), reglages.noir);
        EXPECT_EQ(headless::pixel(101, 200), 15);
        EXPECT_EQ(headless::pixel(200, 101), 15);
        EXPECT_EQ(headless::pixel(299, 200), reglages.gris_fonce);
        EXPECT_EQ(headless::pixel(200, 299), reglages.gris_fonce);
        EXPECT_EQ(headless::pixel(104, 200), reglages.gris);
        EXPECT_EQ(headless::pixel(296, 200), reglages.gris);
        EXPECT_EQ(headless::pixel(200, 296), reglages.gris);
        EXPECT_EQ(headless::pixel(200, 104), reglages.gris);
        EXPECT_EQ(headless::pixel(107, 200), reglages.gris_fonce);
        EXPECT_EQ(headless::pixel(293, 200), reglages.gris_fonce);
        EXPECT_EQ(headless::pixel(200, 293), reglages.gris_fonce);
        EXPECT_EQ(headless::pixel(200, c.haut), reglages.gris_fonce);
        EXPECT_EQ(headless::pixel(200, c.haut - 1), reglages.gris);
        // The interior runs from column 108 to 292, 185 columns, and from the row under the
        // outline to 292. That makes 185 x 185 = 34225 black pixels for state 2 and 185 x 165 =
        // 30525 for state 3.
        EXPECT_EQ(headless::compte_couleur(108, c.haut + 1, 292, 292, reglages.noir), 185 * (292 - c.haut));
    }
}

TEST_F(BoutonsTest, GraphAreaTitleStripIsEmptyGreyAndItsInteriorBlack) {
    pose_bouton(1, 10, 10, 500, 390, 3, reglages.bleu, "");
    restore(widgets.bt, 1);
    // The strip inside the edges is 487 columns by 25 rows, and all 12175 pixels must be grey
    // because the label is empty.
    EXPECT_EQ(headless::compte_couleur(12, 12, 498, 36, reglages.gris), 487 * 25);
    EXPECT_EQ(headless::pixel(17, 37), reglages.gris_fonce);
    EXPECT_EQ(headless::pixel(493, 383), reglages.gris_fonce);
    // The black interior, columns 18 to 492 and rows 38 to 382, begins one pixel inside the inner
    // outline at 17, 37 and 493, 383.
    EXPECT_EQ(headless::compte_couleur(18, 38, 492, 382, reglages.noir), 475 * 345);
}

TEST_F(BoutonsTest, TitledFrameCentresItsLabelInTheStrip) {
    pose_bouton(1, 10, 10, 500, 390, 3, reglages.bleu, "Title");
    restore(widgets.bt, 1);
    const auto lettres = pixels_de(reglages.bleu, 11, 11, 499, 36);
    ASSERT_FALSE(lettres.empty());
    for (auto [sx, sy] : lettres) {
        // Five letters of 8 pixels are 40 wide. Centred on (10 + 500) / 2 = 255 they must lie in
        // columns 235 to 274, and one 8-pixel line centred on row 25 lies in rows 21 to 28.
        EXPECT_TRUE(sx >= 255 - 20 && sx < 255 + 20) << sx;
        EXPECT_TRUE(sy >= 25 - 4 && sy < 25 + 4) << sy;
    }
    EXPECT_EQ(headless::compte_couleur(0, 37, 639, 479, reglages.bleu), 0);
}

TEST_F(BoutonsTest, EffaceFillsTheRectangleWithPanelGrey) {
    pose_bouton(3, 100, 100, 200, 140, 0, reglages.rouge, "Go");
    restore(widgets.bt, 3);
    efface(widgets.bt, 3);
    // The count covers the outline too: 101 x 41 pixels, all grey. The two pixels checked next lie
    // diagonally just outside the corners and must keep the black of the fresh screen.
    EXPECT_EQ(headless::compte_couleur(100, 100, 200, 140, reglages.gris), 101 * 41);
    EXPECT_EQ(headless::pixel(99, 99), 0);
    EXPECT_EQ(headless::pixel(201, 141), 0);
}

TEST_F(BoutonsTest, HitTestIsStrictlyInsideAndNeedsAHeldButton) {
    // Three buttons are in use, so record 4 is filled in but must not be found: the press at
    // 310,310 gives 0.
    widgets.bt[0].x1 = 3;
    pose_bouton(1, 10, 10, 50, 50, 3, reglages.bleu, "");
    pose_bouton(2, 100, 100, 200, 140, 0, reglages.rouge, "A");
    pose_bouton(3, 150, 100, 250, 140, 0, reglages.rouge, "B");  // overlaps button 2
    pose_bouton(4, 300, 300, 320, 320, 0, reglages.rouge, "off the table");
    struct Cas {
        int x, y, boutons;
        short attendu;
    };
    // Border pixels do not count: 100,120 gives 0 and 101,120 gives 2. Where buttons 2 and 3
    // overlap the lower number wins, as at 160,120, while 200,120 is on the border of 2 but inside
    // 3. Any of the button bits 1, 2 and 4 counts as held, and 0 never hits.
    const Cas cas[] = {
        {100, 120, 1, 0}, {101, 120, 1, 2}, {150, 100, 1, 0}, {150, 101, 1, 2}, {199, 139, 1, 2},
        {200, 120, 1, 3}, {120, 120, 0, 0}, {120, 120, 2, 2}, {120, 120, 4, 2}, {160, 120, 1, 2},
        {249, 139, 1, 3}, {310, 310, 1, 0}, {30, 30, 1, 1},   {5, 5, 1, 0},
    };
    // One event is used up per poll, so the calls to num_bout below meet the queued positions one
    // by one and in the same order as the table.
    headless::polls_par_evenement(1);
    for (const Cas& c : cas) headless::souris(c.x, c.y, c.boutons);
    for (const Cas& c : cas)
        EXPECT_EQ(num_bout(widgets.bt), c.attendu) << c.x << "," << c.y << " buttons " << c.boutons;
}

TEST_F(BoutonsTest, TheLabelUnderThePointerIsSaidHeldOrNot) {
    widgets.bt[0].x1 = 2;
    pose_bouton(1, 10, 10, 50, 50, 3, reglages.bleu, "");
    pose_bouton(2, 100, 100, 200, 140, 0, reglages.rouge, "DRAW");
    struct Cas {
        int x, y, boutons;
        const char* dit;
    };
    // Pointing is enough for the label to be announced; no press is needed. The frame at 30,30 has
    // an empty label and the point 5,5 lies on no button, so both give an empty text, which also
    // replaces the previous label.
    const Cas cas[] = {
        {300, 300, 0, ""}, {150, 120, 0, "DRAW"}, {150, 120, 1, "DRAW"}, {30, 30, 0, ""}, {5, 5, 0, ""},
    };
    headless::polls_par_evenement(1);
    for (const Cas& c : cas) headless::souris(c.x, c.y, c.boutons);
    for (const Cas& c : cas) {
        num_bout(widgets.bt);
        EXPECT_EQ(headless::dit(annonce::bouton), c.dit) << c.x << "," << c.y;
    }
    // A label that changes under the pointer (Quit becoming Cancel) is said again.
    headless::souris(150, 120, 0);
    num_bout(widgets.bt);
    copie(widgets.bt[2].txt, "Cancel");
    // The pointer moves one pixel and stays on button 2, so a check on the button number alone
    // would miss the change; the text itself has to be compared.
    headless::souris(151, 120, 0);
    num_bout(widgets.bt);
    EXPECT_EQ(headless::dit(annonce::bouton), "Cancel");
}

TEST_F(BoutonsTest, ErasedButtonIsStillHit) {
    widgets.bt[0].x1 = 1;
    pose_bouton(1, 100, 100, 200, 140, 0, reglages.rouge, "A");
    // Erasing paints over the pixels but leaves the record in the table, and the hit test reads
    // the table, not the screen.
    efface(widgets.bt, 1);
    headless::souris(150, 120, 1);
    EXPECT_EQ(num_bout(widgets.bt), 1);
}

TEST_F(BoutonsTest, ChangeRestoresTheLookAndInverseLatches) {
    headless::polls_par_evenement(1);
    pose_bouton(3, 100, 100, 200, 140, 0, reglages.rouge, "Go");
    // A press followed by its release: change waits for the release, and would block if the second
    // event were missing.
    headless::souris(150, 120, 1);
    headless::souris(150, 120, 0);
    change(widgets.bt, 3);
    EXPECT_EQ(widgets.bt[3].etat, 0);
    EXPECT_EQ(headless::evenements_en_attente(), 0) << "returns only after the release";
    EXPECT_EQ(headless::pixel(101, 120), 15);

    headless::souris(150, 120, 1);
    headless::souris(150, 120, 0);
    // Unlike change, which ends with the state it began with, inverse leaves the state flipped
    // after the release, so the button stays drawn as pressed.
    inverse(widgets.bt, 3);
    EXPECT_EQ(widgets.bt[3].etat, 1);
    EXPECT_EQ(headless::evenements_en_attente(), 0);
    EXPECT_EQ(headless::pixel(101, 120), reglages.gris_fonce);

    // Nothing is queued here. The last event left the mouse released, so there is nothing to wait
    // for and the second call flips the button back at once.
    inverse(widgets.bt, 3);
    EXPECT_EQ(widgets.bt[3].etat, 0);
    EXPECT_EQ(headless::pixel(101, 120), 15);
}

TEST_F(BoutonsTest, ChangeWaitsForTheReleaseOfEveryButton) {
    pose_bouton(3, 100, 100, 200, 140, 0, reglages.rouge, "Go");
    // The value 3 is left and right together. The next event lets go of the left one but still
    // holds the right, away from the button, and then the script ends, so a correct wait can only
    // end in Bloque.
    headless::souris(150, 120, 3);
    headless::souris(400, 400, 2);
    EXPECT_THROW(change(widgets.bt, 3), headless::Bloque) << "returned while the right button was still held";
}

TEST_F(BoutonsTest, AfficheHidesTheButtonsShownIn3DOnlyIn2D) {
    struct Cas {
        short dimension;
        bool cache_en_2d;
        bool visible;
    };
    // Just one of the four combinations hides the button: dimension 2 with the flag set. In
    // dimension 3 the flag has no effect.
    for (const Cas& c : {Cas{2, true, false}, Cas{2, false, true}, Cas{3, true, true}, Cas{3, false, true}}) {
        SCOPED_TRACE(testing::Message() << "dimension " << c.dimension << " hidden in 2-D " << c.cache_en_2d);
        headless::demarre();
        reglages.dimension = c.dimension;
        widgets.bt[0].x1 = 22;
        // All 22 records in use get a harmless rectangle first, because affiche goes through the
        // whole table; records 6 and 22 are then given their own places.
        for (short i = 1; i <= 22; ++i) pose_bouton(i, 20, 20, 60, 40, 0, reglages.bleu, "");
        pose_bouton(6, 130, 450, 500, 470, 0, reglages.bleu, "z");
        pose_bouton(22, 510, 360, 630, 390, 0, reglages.rouge, "Wireframe");
        widgets.bt[6].cache_en_2d = c.cache_en_2d;
        affiche(widgets.bt);
        EXPECT_EQ(headless::pixel(0, 0), 15);
        EXPECT_EQ(headless::pixel(1, 300), 15);
        EXPECT_EQ(headless::pixel(1, 478), reglages.gris_fonce);
        EXPECT_EQ(headless::pixel(639, 479), reglages.gris_fonce);
        EXPECT_EQ(headless::pixel(638, 2), reglages.gris_fonce);
        EXPECT_EQ(headless::pixel(300, 300), reglages.gris);
        // Compares two truth values, so it fails both when a hidden button is drawn and when a
        // visible one is missing.
        EXPECT_EQ(headless::pixel(130, 450) == reglages.noir, c.visible);
        EXPECT_EQ(headless::pixel(510, 360), reglages.noir) << "a button shown in both modes";
        EXPECT_EQ(headless::pixel(20, 20), reglages.noir);
    }
}

TEST_F(BoutonsTest, DrawingKeepsACursorHiddenByTheCaller) {
    widgets.bt[0].x1 = 1;
    pose_bouton(1, 100, 100, 200, 140, 0, reglages.rouge, "Go");
    cache_souris();
    restore(widgets.bt, 1);
    efface(widgets.bt, 1);
    affiche(widgets.bt);
    // A released mouse is queued so that change and inverse find no held button to wait for.
    headless::souris(150, 120, 0);
    change(widgets.bt, 1);
    inverse(widgets.bt, 1);
    EXPECT_FALSE(headless::curseur_visible());
    // A single call must bring the cursor back, which shows that the drawing calls left no extra
    // hiding behind.
    montre_souris();
    EXPECT_TRUE(headless::curseur_visible());
}

// Labels longer than their buttons, as a hand-edited library file brings them:
// a formula field, a parameter button, a library name, pressed or raised, and
// a titled frame.
TEST_F(BoutonsTest, ALabelLongerThanItsButtonStaysInsideItAndLeavesNoMarks) {
    struct cas_long {
        short x1, y1, x2, y2;
        unsigned char etat;
        const char* texte;
        int bas;  // lowest row the label may use
    };
    // At 8 pixels a letter the texts overrun their buttons: 65 letters need 520 pixels where the
    // button has 371, and the 40 letters of the name need 320 where the frame has 101.
    const std::string formule = "x(t)=" + std::string(60, '8');
    const std::string nom(40, 'W');
    // For buttons the lowest label row is y2 - 2, just inside the edges. For the titled frame it
    // is y1 + 26, the end of the title strip, not the bottom of the frame.
    const cas_long cas[] = {
        {130, 400, 500, 420, 0, formule.c_str(), 418},
        {510, 55, 630, 75, 0, "Xmin=-123456789.123456", 73},
        {10, 100, 260, 120, 1, nom.c_str(), 118},
        {200, 200, 300, 300, 3, nom.c_str(), 226},
    };
    for (const cas_long& c : cas) {
        SCOPED_TRACE(c.texte);
        // A screen of colour 6 shows any pixel written outside the button.
        setfillstyle(1, 6);
        bar(0, 0, 639, 479);
        pose_bouton(3, c.x1, c.y1, c.x2, c.y2, c.etat, reglages.rouge, c.texte);
        restore(widgets.bt, 3);
        EXPECT_STREQ(widgets.bt[3].txt, c.texte);  // the text stays whole
        EXPECT_GT(headless::compte_couleur(c.x1 + 2, c.y1 + 2, c.x2 - 2, c.bas, reglages.rouge), 0);
        // The same amount of label colour inside the allowed area as on the whole screen means
        // that none of it lies outside.
        EXPECT_EQ(headless::compte_couleur(c.x1 + 2, c.y1 + 2, c.x2 - 2, c.bas, reglages.rouge),
                  headless::compte_couleur(0, 0, 639, 479, reglages.rouge));
        // What remains of colour 6 must be the screen minus the button's rectangle, for the first
        // case 371 x 21 = 7791 pixels. This catches stray marks of any colour, not just the
        // label's.
        EXPECT_EQ(headless::compte_couleur(0, 0, 639, 479, 6),
                  ECRAN_L * ECRAN_H - (c.x2 - c.x1 + 1) * (c.y2 - c.y1 + 1));

        // A shorter label afterwards leaves the button as if drawn alone.
        std::snprintf(widgets.bt[3].txt, sizeof widgets.bt[3].txt, "%s", "Short");
        restore(widgets.bt, 3);
        const std::vector<uint8_t> apres = copie_ecran();
        // The background goes back to the same colour 6 before the second drawing, since the whole
        // screens are compared and differ nowhere else if the long label left no trace.
        setfillstyle(1, 6);
        bar(0, 0, 639, 479);
        restore(widgets.bt, 3);
        EXPECT_TRUE(apres == copie_ecran());
    }
}

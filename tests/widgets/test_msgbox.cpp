/*
 * Checks the modal message box: its look, its wording, how it closes and what it puts back. Clicks
 * and keys are queued first, then MSG_BOX runs until OK is hit and released; with too few events
 * it ends in headless::Bloque, which leaves the open box on the screen to be examined. Expected
 * texts are drawn afresh with the same graphics calls and compared as bands of pixels, so the two
 * drawings must follow one another on a restarted screen.
 */
#include <initializer_list>
#include <utility>

#include "outils.h"

namespace {

class MsgBoxTest : public Ecran {
protected:
    void SetUp() override {
        Ecran::SetUp();
        // Record 0 serves both as the button count and, while a box is open, as the OK button. A
        // count of 24 makes it visible if the box fails to put x1 back.
        widgets.bt[0].x1 = 24;
        // A busy picture under the box, so that any pixel left wrong shows.
        for (int y = 150; y < 280; ++y)
            for (int x = 100; x < 400; ++x) putpixel(x, y, (x * 7 + y * 3) % 16);
        headless::limite_attente(2000);
    }
};

// The box as it stands while it waits: the script runs out before OK is hit.
void montre_boite(const char* mess, short code) { EXPECT_THROW(MSG_BOX(mess, code), headless::Bloque); }

// A plain box face down to row `bas` on a fresh screen, with texts in one
// colour as the 8x8 font draws them, each centred on the box at its row.
void boite_a_neuf(int bas, short couleur, std::initializer_list<std::pair<int, const char*>> textes) {
    headless::demarre();
    setfillstyle(1, reglages.blanc);
    bar(140, 180, 370, bas);
    setcolor(couleur);
    // Centred text makes 255 the middle of the face, (140 + 370) / 2.
    settextjustify(1, 1);
    for (const auto& [ligne, texte] : textes) outtextxy(255, ligne, texte);
}

// The pixels of rows y1..y2 inside the box's frame, row by row.
std::vector<uint8_t> bande(int y1, int y2) {
    std::vector<uint8_t> v;
    // Columns 141 to 369 leave out the frame at 140 and 370, which boite_a_neuf does not draw and
    // which would make the comparison fail.
    for (int py = y1; py <= y2; ++py)
        for (int px = 141; px <= 369; ++px) v.push_back(headless::pixel(px, py));
    return v;
}

}  // namespace

TEST_F(MsgBoxTest, PutsBackTheScreenAndTheButtonCount) {
    const auto avant = copie_ecran();
    headless::clic(250, 225);
    MSG_BOX("Syntax error !", 0);
    EXPECT_EQ(headless::evenements_en_attente(), 0);
    // The box is closed by now, so the whole screen must match, including the busy pattern that
    // lay under it.
    EXPECT_TRUE(copie_ecran() == avant);
    EXPECT_EQ(widgets.bt[0].x1, 24);
    EXPECT_TRUE(headless::curseur_visible());
    EXPECT_STREQ(widgets.bt[0].txt, "OK");
    EXPECT_EQ(widgets.bt[0].etat, 0);
}

TEST_F(MsgBoxTest, SaysItsTitleAndLinesWhileShownAndNothingOnceClosed) {
    struct Cas {
        const char* mess;
        short code;
        const char* dit;
    };
    const Cas cas[] = {
        {"Syntax error !", 0, "ERROR ! Syntax error !"},
        {"Image saved as: PLOVIX.BMP", 1, "INFO ! Image saved as: PLOVIX.BMP"},
        {"The library could not be written: disk full", 0, "ERROR ! The library could not be written: disk full"},
    };
    for (const Cas& c : cas) {
        // The box is still open when the exception leaves it, so its announcement can be read; a
        // normal close would have emptied it.
        montre_boite(c.mess, c.code);
        EXPECT_EQ(headless::dit(annonce::message), c.dit);
    }
    headless::clic(250, 225);
    MSG_BOX("Syntax error !", 0);
    EXPECT_EQ(headless::dit(annonce::message), "");
}

TEST_F(MsgBoxTest, ClosesOnTheBorderOfOkButNotOnePixelOutside) {
    struct Cas {
        int dehors_x, dehors_y, bord_x, bord_y;
    };
    // OK covers 230 to 280 by 218 to 235 with its border included, unlike num_bout, which ignores
    // borders. Each case presses one pixel outside a side first, then on that side.
    for (const Cas& c :
         {Cas{229, 218, 230, 218}, Cas{281, 235, 280, 235}, Cas{230, 236, 230, 235}, Cas{280, 217, 280, 218}}) {
        SCOPED_TRACE(testing::Message() << c.bord_x << "," << c.bord_y);
        headless::clic(c.dehors_x, c.dehors_y);
        headless::clic(c.bord_x, c.bord_y);
        MSG_BOX("x", 1);
        // Had the first press closed the box, the second click would still wait.
        EXPECT_EQ(headless::evenements_en_attente(), 0);
    }
}

TEST_F(MsgBoxTest, SlidingOntoOkWithAButtonHeldClosesAfterTheRelease) {
    headless::souris(100, 100, 1);
    headless::souris(200, 225, 1);
    // The button was already down before the pointer reached OK, and that still chooses it. The
    // last event keeps it held elsewhere, so the box must go on waiting until the script runs out.
    headless::souris(250, 225, 1);
    headless::souris(400, 400, 1);
    EXPECT_THROW(MSG_BOX("x", 1), headless::Bloque) << "returned before the release";
}

TEST_F(MsgBoxTest, DrawsTitleMessageAndRaisedOk) {
    montre_boite("Syntax error !", 0);
    EXPECT_EQ(headless::pixel(140, 180), reglages.rouge);
    EXPECT_EQ(headless::pixel(370, 240), reglages.rouge);
    EXPECT_EQ(headless::pixel(150, 230), reglages.blanc);
    // Each line of 8-pixel letters is looked for 4 rows either side of its centre: 191 for the
    // title, 206 for the message.
    EXPECT_GT(headless::compte_couleur(141, 187, 369, 195, reglages.rouge), 0);
    EXPECT_GT(headless::compte_couleur(141, 202, 369, 210, reglages.bleu), 0);
    EXPECT_EQ(headless::pixel(230, 218), reglages.noir);
    EXPECT_EQ(headless::pixel(231, 226), 15);
    EXPECT_EQ(headless::pixel(279, 226), reglages.gris_fonce);
    EXPECT_GT(headless::compte_couleur(232, 220, 278, 233, reglages.rouge), 0);
}

TEST_F(MsgBoxTest, TitleSaysErrorOrInfo) {
    struct Cas {
        short code;
        const char* titre;
    };
    for (const Cas& c : {Cas{0, "ERROR !"}, Cas{1, "INFO !"}}) {
        SCOPED_TRACE(c.titre);
        boite_a_neuf(240, reglages.rouge, {{191, c.titre}});
        const std::vector<uint8_t> attendu = bande(183, 199);

        // The restart wipes the expected drawing, so the band compared below can come only from
        // MSG_BOX. The empty message leaves the title alone in it.
        headless::demarre();
        headless::limite_attente(100);
        montre_boite("", c.code);
        EXPECT_TRUE(bande(183, 199) == attendu);
    }
}

TEST_F(MsgBoxTest, LongMessageGoesOnASecondLineInABoxOneLineTaller) {
    struct Cas {
        const char* message;
        const char* premiere;
        const char* seconde;
    };
    // A line holds 28 letters. "Image saved as: PLOVIX.BMP" has 26 and " in" would make 29, so the
    // break falls at the space. The second text is cut at 28 letters on its second line, and the
    // third has no space, so it splits after letter 28.
    for (const Cas& c : {
             Cas{"Image saved as: PLOVIX.BMP in ~/.local/share/plovix", "Image saved as: PLOVIX.BMP",
                 "in ~/.local/share/plovix"},
             Cas{"This message is much longer than the box is wide, and longer still", "This message is much longer",
                 "than the box is wide, and lo"},
             Cas{"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01", "23456789"},
         }) {
        SCOPED_TRACE(c.message);
        boite_a_neuf(250, reglages.bleu, {{206, c.premiere}, {216, c.seconde}});
        const std::vector<uint8_t> attendu = bande(201, 221);

        // SetUp is called again to repaint the busy picture that boite_a_neuf wiped; the copy
        // taken here is compared after the second box has closed.
        SetUp();
        const auto avant = copie_ecran();
        headless::limite_attente(100);
        montre_boite(c.message, 1);
        EXPECT_TRUE(bande(201, 221) == attendu);
        EXPECT_EQ(headless::pixel(370, 250), reglages.rouge);
        EXPECT_EQ(headless::pixel(230, 228), reglages.noir) << "OK is not one line lower";

        // OK where it now stands closes the box, and everything is put back.
        SetUp();
        // OK has moved down 10 rows to 228 to 245, so row 244 hits it, while in the smaller box it
        // would miss.
        headless::clic(250, 244);
        MSG_BOX(c.message, 1);
        EXPECT_EQ(headless::evenements_en_attente(), 0);
        EXPECT_TRUE(copie_ecran() == avant);
    }
}

TEST_F(MsgBoxTest, KeysTypedMeanwhileStayForTheNextReader) {
    headless::touche('a');
    headless::clic(250, 225);
    MSG_BOX("x", 1);
    // The key was queued before the click, yet the box must leave it unread. Checking kbhit first
    // stops the test here if the key is gone.
    ASSERT_TRUE(kbhit());
    EXPECT_EQ(getch(), 'a');
}

TEST_F(MsgBoxTest, KeepsACursorHiddenByTheCaller) {
    // The box has to work with the cursor already hidden and return it in that state, the
    // counterpart of the first test, where it was shown.
    cache_souris();
    headless::clic(250, 225);
    MSG_BOX("x", 0);
    EXPECT_FALSE(headless::curseur_visible());
}

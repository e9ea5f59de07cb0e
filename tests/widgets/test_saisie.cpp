/*
 * Drives text entry in a screen button, and the number entry built on it, with scripted mouse and
 * keyboard events. An entry blocks until it is confirmed, so each test queues its clicks and keys
 * first, then calls `saisie` or `saisie_nb`, which consumes them. The tests then compare the text,
 * the shared `widgets`, `reglages` and `plan` values and the pixels left on screen. A script that
 * runs out during an entry raises `headless::Bloque`, which some tests use to look at the field in
 * mid-edit. Table tests call `SetUp` again for each case, since all this state is global.
 */
#include <cmath>
#include <string>

#include "eval/EVAL.h"
#include "outils.h"
#include "plot2d/PLOT2D.h"

namespace {

// Keys of a script: a positive value is an ordinary code, a negative one the
// scan code of an extended key.
constexpr int gauche = -75, droite = -77, suppr = -83, debut = -71, fin = -79, haut = -72;

// The sign chooses the kind of key: `gauche`, -75, is queued as extended key 75, while 13 is
// queued as an ordinary code.
void tape_touches(std::initializer_list<int> touches) {
    for (int t : touches) {
        if (t < 0) headless::touche_etendue(-t);
        else headless::touche(t);
    }
}

class SaisieTest : public Ecran {
protected:
    void SetUp() override {
        Ecran::SetUp();
        headless::limite_attente(2000);
        pose_bouton(4, 130, 400, 500, 420, 0, reglages.bleu, "x(t)=");
        pose_bouton(9, 510, 55, 630, 75, 0, reglages.jaune, "Xmin=-10");
        pose_bouton(12, 10, 100, 260, 120, 0, reglages.bleu, "");  // a library entry name
    }

    // The click on the field that starts an entry in the program.
    static void clic_sur(short nm_bt) {
        // The middle of the button, so button 4 is clicked at ((130 + 500) / 2, (400 + 420) / 2) =
        // (315, 410).
        headless::clic((widgets.bt[nm_bt].x1 + widgets.bt[nm_bt].x2) / 2,
                       (widgets.bt[nm_bt].y1 + widgets.bt[nm_bt].y2) / 2);
    }

    // The entry of `depart` in button nm_bt, its first `protegee` characters kept.
    static std::string lance(const char* depart, short nm_bt, std::size_t protegee) {
        // Holds 79 characters and the terminator; `snprintf` cuts a longer start text instead of
        // overflowing.
        char v[80];
        std::snprintf(v, sizeof v, "%s", depart);
        // `saisie` edits `v` in place. If it throws, the comparison below is skipped, so that
        // check covers finished entries only.
        saisie(v, nm_bt, protegee);
        EXPECT_STREQ(widgets.bt[nm_bt].txt, v);
        return v;
    }

    static std::string edite(const char* depart, short nm_bt, std::size_t protegee,
                             std::initializer_list<int> touches) {
        // The click has to be queued before the keys, as it stands for the one that opened the
        // field.
        clic_sur(nm_bt);
        tape_touches(touches);
        return lance(depart, nm_bt, protegee);
    }
};

}  // namespace

TEST_F(SaisieTest, EditingKeysFollowTheRules) {
    struct Cas {
        std::size_t protegee;
        short bouton;
        const char* depart;
        std::initializer_list<int> touches;
        const char* attendu;
    };
    // The cursor starts after the last character. Codes 1 and 2 move it like the left and right
    // arrows: from AB, two 1s give |AB, Z gives Z|AB, 2 gives ZA|B and Y gives ZAYB. Moves and
    // deletions stop at the protected label, so four lefts on "x(t)=AB" go no further than before
    // A. Codes 33 to 159 are inserted at the tested ends, while space, 160 and 255 are ignored. An
    // entry without a label that ends with no text becomes "EMPTY"; with a label, the label alone
    // remains.
    const Cas cas[] = {
        {longueur_label_2d, 4, "x(t)=T", {13}, "x(t)=T"},
        {longueur_label_2d, 4, "x(t)=", {'S', 'I', 'N', 'T', 13}, "x(t)=SINT"},
        {longueur_label_2d, 4, "x(t)=", {8, 8, 13}, "x(t)="},
        {longueur_label_2d, 4, "x(t)=AB", {gauche, gauche, gauche, gauche, 'Z', 13}, "x(t)=ZAB"},
        {longueur_label_2d, 4, "x(t)=AB", {gauche, gauche, 8, 13}, "x(t)=AB"},
        {longueur_label_3d, 4, "x(t,u)=T", {gauche, gauche, gauche, 8, 'U', 13}, "x(t,u)=UT"},
        {longueur_label_2d, 4, "x(t)=ABC", {gauche, 8, 13}, "x(t)=AC"},
        {longueur_label_2d, 4, "x(t)=ABC", {gauche, gauche, suppr, 13}, "x(t)=AC"},
        {longueur_label_2d, 4, "x(t)=AB", {suppr, droite, 'C', 13}, "x(t)=ABC"},
        {longueur_label_2d, 4, "x(t)=AB", {gauche, gauche, droite, 'Z', droite, 'Y', 13}, "x(t)=AZBY"},
        {longueur_label_2d, 4, "x(t)=AB", {1, 1, 'Z', 2, 'Y', 13}, "x(t)=ZAYB"},
        {longueur_label_2d, 4, "x(t)=A", {' ', 27, 9, 7, 22, haut, 0x7F + 0x21, 255, 13}, "x(t)=A"},
        {longueur_label_2d, 4, "x(t)=AB", {debut, 'Z', fin, 'Y', 13}, "x(t)=ZABY"},
        {longueur_label_2d, 4, "x(t)=AB", {gauche, debut, 8, gauche, 'Z', debut, debut, 'Y', 13}, "x(t)=YZAB"},
        {longueur_label_2d, 4, "x(t)=AB", {debut, droite, fin, fin, suppr, 'C', 13}, "x(t)=ABC"},
        {longueur_label_2d, 4, "x(t)=", {33, 130, 135, 159, 160, 13}, "x(t)=!\x82\x87\x9f"},
        {sans_label, 12, "AB", {8, 8, 13}, "EMPTY"},
        {sans_label, 12, "AB", {gauche, gauche, suppr, suppr, 13}, "EMPTY"},
        {sans_label, 12, "AB", {gauche, gauche, 'Z', 13}, "ZAB"},
        {sans_label, 12, "AB", {debut, 'Z', 13}, "ZAB"},
        {longueur_label_reglage, 9, "Xmin=-10", {8, 8, 8, 8, 8, 8, '5', 13}, "Xmin=5"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.depart << " -> " << c.attendu);
        SetUp();  // a fresh screen and script for each case
        EXPECT_EQ(edite(c.depart, c.bouton, c.protegee, c.touches), c.attendu);
        // Confirming has to raise the button again, and the next check proves that the entry read
        // its whole script, with no event left for the next reader.
        EXPECT_EQ(widgets.bt[c.bouton].etat, 0);
        EXPECT_EQ(headless::evenements_en_attente(), 0);
    }
}

TEST_F(SaisieTest, SaysTheFieldWithItsTextAsItChangesAndNothingOnceDone) {
    clic_sur(4);
    headless::tape("SIN(");
    // With no Enter in the script, the exception leaves the entry unfinished and its last
    // announcement in place; the second entry is confirmed, which empties the announcement.
    EXPECT_THROW(lance("x(t)=", 4, longueur_label_2d), headless::Bloque);  // the script runs out while editing
    EXPECT_EQ(headless::dit(annonce::champ), "x(t)=SIN(");
    headless::demarre();
    clic_sur(4);
    headless::tape("T");
    headless::touche(13);
    lance("x(t)=", 4, longueur_label_2d);
    EXPECT_EQ(headless::dit(annonce::champ), "");
}

TEST_F(SaisieTest, TypingStopsAtTheWidthOfTheButton) {
    struct Cas {
        std::size_t protegee;
        short bouton;
        const char* depart;
        size_t maxi;
    };
    // The limits count the label: 41 characters in button 4 are the 5 of "x(t)=" and 36 digits.
    // The 60 digits typed exceed each limit, so the width is what stops them, and Enter must still
    // work once the field is full.
    for (const Cas& c : {Cas{longueur_label_2d, 4, "x(t)=", 41}, Cas{longueur_label_reglage, 9, "Xmin=", 13},
                         Cas{sans_label, 12, "", 27}}) {
        SetUp();
        clic_sur(c.bouton);
        headless::tape(std::string(60, '1'));
        headless::touche(touche_entree);
        EXPECT_EQ(lance(c.depart, c.bouton, c.protegee).size(), c.maxi);
    }
}

TEST_F(SaisieTest, KeysWaitingBeforeTheEntryAreDropped) {
    // These keys have to be in the keyboard buffer, not in the event queue, before the entry
    // begins. Polling the mouse until no event is left moves them there, which `kbhit` confirms;
    // the positions read are not used.
    headless::tape("AB");
    short sx = 0, sy = 0;
    unsigned char b = 0;
    while (headless::evenements_en_attente() > 0) pos_souris(sx, sy, b);
    ASSERT_TRUE(kbhit());
    EXPECT_EQ(edite("x(t)=T", 4, longueur_label_2d, {'C', 13}), "x(t)=TC");
}

TEST_F(SaisieTest, AClickAnywhereConfirmsAfterItsRelease) {
    clic_sur(4);
    headless::tape("AB");
    // The point (10, 10) lies outside button 4, so the click confirms without touching the field.
    // The empty queue afterwards shows that its release was consumed too.
    headless::clic(10, 10);
    EXPECT_EQ(lance("x(t)=", 4, longueur_label_2d), "x(t)=AB");
    EXPECT_EQ(headless::evenements_en_attente(), 0);
    EXPECT_EQ(widgets.bt[4].etat, 0);
    EXPECT_EQ(headless::pixel(131, 410), 15) << "raised again";
}

TEST_F(SaisieTest, ShowsTheButtonPressedWithTheCursorWhileEditing) {
    char v[80] = "x(t)=AB";
    // Nothing is scripted, so the entry blocks at its first wait, after the pressed button and the
    // cursor are drawn. At the end of the text the cursor is an underscore that belongs to the
    // button's text.
    EXPECT_THROW(saisie(v, 4, longueur_label_2d), headless::Bloque);
    EXPECT_EQ(widgets.bt[4].etat, 1);
    EXPECT_STREQ(widgets.bt[4].txt, "x(t)=AB_");
    EXPECT_EQ(headless::pixel(131, 410), reglages.gris_fonce);
}

TEST_F(SaisieTest, CursorInsideTheTextIsAnUnderscoreOverItsCharacter) {
    // Where the font puts an underscore inside its 8 x 8 cell.
    setcolor(reglages.bleu);
    // Left and top justification puts the character's cell at (0, 0), so the pixels collected
    // below are offsets within the cell.
    settextjustify(0, 2);
    outtextxy(0, 0, "_");
    std::vector<std::pair<int, int>> trait;
    for (int sy = 0; sy < 8; ++sy)
        for (int sx = 0; sx < 8; ++sx)
            if (headless::pixel(sx, sy) == reglages.bleu) trait.push_back({sx, sy});
    // Without any offset the pixel loop further down would check nothing and pass.
    ASSERT_FALSE(trait.empty());

    char v[80] = "x(t)=ABC";
    clic_sur(4);
    tape_touches({gauche});
    EXPECT_THROW(saisie(v, 4, longueur_label_2d), headless::Bloque);
    // Inside the text the cursor is drawn over a character and not added to the string, unlike the
    // trailing underscore at the end.
    EXPECT_STREQ(widgets.bt[4].txt, "x(t)=ABC");
    // Eight characters centred one pixel right and down of (315, 410): the
    // cell of 'C' starts at x 316 - 32 + 7 * 8 and y 411 - 4.
    for (auto [sx, sy] : trait) EXPECT_EQ(headless::pixel(340 + sx, 407 + sy), reglages.bleu) << sx << "," << sy;
    // Column 348 is 340 + 8, the first one past the cell of 'C', where a trailing cursor would
    // begin.
    EXPECT_EQ(headless::compte_couleur(348, 402, 360, 418, reglages.bleu), 0) << "no cursor after the text";
}

TEST_F(SaisieTest, APressedButtonStaysPressed) {
    // The entry gives back the state it found: a button that starts at 1 ends at 1, where the
    // other tests start and end at 0.
    widgets.bt[12].etat = 1;
    // A pressed button does not wait for a release: the caller waited already.
    headless::souris(100, 110, 0);
    tape_touches({'S', 13});
    EXPECT_EQ(lance("Name", 12, sans_label), "NameS");
    EXPECT_EQ(widgets.bt[12].etat, 1);
    EXPECT_EQ(headless::pixel(11, 110), reglages.gris_fonce);
}

TEST_F(SaisieTest, TextTooLongForTheCursorIsCutTo78) {
    // 79 characters fill the 80-byte buffer with their terminator. Cutting to 78 leaves one byte
    // for the trailing underscore.
    const std::string long_texte(79, 'N');
    EXPECT_EQ(edite(long_texte.c_str(), 12, sans_label, {13}), std::string(78, 'N'));
}

// The label kept is the length the caller gives, in either plot mode; a text
// too long for the cursor is cut before its editing starts.
TEST_F(SaisieTest, TheLengthGivenIsProtectedWhateverTheMode) {
    // 7 + 72 = 79 characters, cut to 78, which leaves 71 digits. One backspace then gives 77
    // characters; in the last case Home stops after the label, backspace and left do nothing
    // there, and Delete leaves 70 digits.
    const std::string long_texte = "x(t,u)=" + std::string(72, '8');
    struct Cas {
        std::size_t protegee;
        std::string depart;
        std::initializer_list<int> touches;
        std::string attendu;
    };
    // Ten backspaces are more than the nine characters of "x(t,u)=AB", so what survives is exactly
    // the protected length: nothing, "x(t,u" or "x(t,u)=". Home then returns to that same limit,
    // which puts Y before Z.
    const Cas cas[] = {
        {sans_label, "x(t,u)=AB", {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 'Z', debut, 'Y', 13}, "YZ"},
        {5, "x(t,u)=AB", {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 'Z', debut, 'Y', 13}, "x(t,uYZ"},
        {7, "x(t,u)=AB", {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 'Z', debut, 'Y', 13}, "x(t,u)=YZ"},
        {7, long_texte, {8, 13}, long_texte.substr(0, 77)},
        {7, long_texte, {debut, 8, gauche, suppr, 13}, "x(t,u)=" + std::string(70, '8')},
    };
    for (const short mode : {mode_2d, mode_3d})
        for (const Cas& c : cas) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << c.protegee << " kept of " << c.depart);
            SetUp();
            reglages.dimension = mode;
            EXPECT_EQ(edite(c.depart.c_str(), 4, c.protegee, c.touches), c.attendu);
            EXPECT_EQ(reglages.dimension, mode);
        }
}

TEST_F(SaisieTest, TheCursorOfATextLongerThanTheFieldStaysInsideIt) {
    // A screen of colour 6 shows any pixel written outside the field.
    setfillstyle(1, 6);
    bar(0, 0, 639, 479);
    // 75 characters of 8 pixels need 600 pixels, well over the 371 of the field.
    const std::string formule = "x(t)=" + std::string(70, '8');
    clic_sur(4);
    tape_touches({gauche, gauche, 13});
    EXPECT_EQ(lance(formule.c_str(), 4, longueur_label_2d), formule);
    // Both corners belong to the button, hence the + 1: 371 x 21 = 7791 pixels may lose colour 6,
    // and every other pixel must keep it.
    EXPECT_EQ(headless::compte_couleur(0, 0, 639, 479, 6), ECRAN_L * ECRAN_H - (500 - 130 + 1) * (420 - 400 + 1));
}

// ---- Number entry ------------------------------------------------------------

namespace {

class SaisieNbTest : public SaisieTest {
protected:
    void SetUp() override {
        SaisieTest::SetUp();
        reglages.fen_principale = 2;
        // Tests read this value back after an entry, even one that went through the error box, and
        // expect 23 again.
        widgets.bt[0].x1 = 23;
        pose_bouton(1, 10, 10, 500, 390, 3, reglages.bleu, "");
        pose_bouton(9, 510, 55, 630, 75, 0, reglages.jaune, reglages.Xmin);
        pose_bouton(10, 510, 80, 630, 100, 0, reglages.jaune, reglages.Xmax);
        pose_bouton(11, 510, 110, 630, 130, 0, reglages.jaune, reglages.Ymin);
        pose_bouton(12, 510, 135, 630, 155, 0, reglages.jaune, reglages.Ymax);
        pose_bouton(14, 510, 165, 630, 195, 0, reglages.bleu, "Div.=500");
        pose_bouton(18, 510, 205, 630, 225, 0, reglages.jaune, reglages.Tmin);
        pose_bouton(19, 510, 230, 630, 250, 0, reglages.jaune, reglages.Tmax);
        pose_bouton(20, 510, 260, 630, 280, 0, reglages.jaune, reglages.Umin);
        pose_bouton(21, 510, 285, 630, 305, 0, reglages.jaune, reglages.Umax);
        // The tests of bounds count on this starting window of -10 to 10 on both axes.
        fenetre(-10, -10, 10, 10);
    }

    // Replaces everything after the label by `valeur`, then Enter.
    static void script_entree(short nm_bt, const char* valeur) {
        clic_sur(nm_bt);
        // More backspaces than the value needs, three for "-10"; the surplus stops at the label.
        for (int i = 0; i < 20; ++i) headless::touche(8);
        headless::tape(valeur);
        headless::touche(touche_entree);
    }

    // Kept apart from the script so that a test can queue further events, such as a click on the
    // error box, before the entry runs.
    static void entre(short nm_bt, const char* valeur) {
        script_entree(nm_bt, valeur);
        saisie_nb(nm_bt);
    }
};

}  // namespace

TEST_F(SaisieNbTest, ParameterRangeTakesTheValueAndTheButtonKeepsTheText) {
    entre(18, "2*PI");
    EXPECT_FLOAT_EQ(reglages.t_min, 6.2831855f);
    EXPECT_STREQ(widgets.bt[18].txt, "tmin=2*PI");
    EXPECT_STREQ(reglages.Tmin, "tmin=2*PI");
    EXPECT_EQ(reglages.dimension, 2);
}

TEST_F(SaisieNbTest, EachButtonSetsItsOwnSetting) {
    struct Cas {
        short bouton;
        const char* valeur;
        float* reglage;
        float attendu;
        char* label;
    };
    // The first two values show that `t` and `u` count as 1 in a setting: "t+1" gives 2 and "u*5"
    // gives 5. The pointers lead to global settings, so they stay valid when `SetUp` runs for each
    // case.
    const Cas cas[] = {
        {9, "t+1", &plan.fen_x1, 2, reglages.Xmin},     {10, "u*5", &plan.fen_x2, 5, reglages.Xmax},
        {11, "-3", &plan.fen_y1, -3, reglages.Ymin},    {12, "7", &plan.fen_y2, 7, reglages.Ymax},
        {19, "4", &reglages.t_max, 4, reglages.Tmax},   {20, "0-2", &reglages.u_min, -2, reglages.Umin},
        {21, "2^3", &reglages.u_max, 8, reglages.Umax},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bouton);
        SetUp();
        entre(c.bouton, c.valeur);
        EXPECT_FLOAT_EQ(*c.reglage, c.attendu);
        EXPECT_EQ(std::string(c.label).substr(5), c.valeur);
        EXPECT_STREQ(c.label, widgets.bt[c.bouton].txt);
        EXPECT_FLOAT_EQ(reglages.t_min, -10) << "no other setting moves";
    }
}

TEST_F(SaisieNbTest, DivisionCountIsTruncatedAndHeldInSixteenBits) {
    struct Cas {
        const char* valeur;
        short attendu;
    };
    // Truncation goes toward zero, so -3.7 gives -3 and not -4; values beyond a `short` stop at
    // its limits, 32767 and -32768.
    for (const Cas& c : {Cas{"12.9", 12}, Cas{"2", 2}, Cas{"0-3.7", -3}, Cas{"1E9", 32767}, Cas{"0-1E9", -32768}}) {
        SCOPED_TRACE(c.valeur);
        SetUp();
        entre(14, c.valeur);
        EXPECT_EQ(reglages.pas, c.attendu);
    }
}

TEST_F(SaisieNbTest, ReversedOrEmptyBoundsShowTheWindowInForce) {
    struct Cas {
        short bouton;
        const char* valeur;
        float x1, x2, y1, y2;
        const char* labels[4];
    };
    // Xmin = 20 above Xmax = 10 gives the swapped window 10 to 20. Xmax = -10 equals Xmin, and the
    // empty range opens to -20 to 0, ten on each side. In these cases the labels show the
    // resulting numbers and not the typed text: "0-20" entered as Ymax appears as "Ymin=-20".
    const Cas cas[] = {
        {9, "20", 10, 20, -10, 10, {"Xmin=10", "Xmax=20", "Ymin=-10", "Ymax=10"}},
        {12, "0-20", -10, 10, -20, -10, {"Xmin=-10", "Xmax=10", "Ymin=-20", "Ymax=-10"}},
        {10, "0-10", -20, 0, -10, 10, {"Xmin=-20", "Xmax=0", "Ymin=-10", "Ymax=10"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeur);
        SetUp();
        entre(c.bouton, c.valeur);
        EXPECT_FLOAT_EQ(plan.fen_x1, c.x1);
        EXPECT_FLOAT_EQ(plan.fen_x2, c.x2);
        EXPECT_FLOAT_EQ(plan.fen_y1, c.y1);
        EXPECT_FLOAT_EQ(plan.fen_y2, c.y2);
        for (short i = 0; i < 4; ++i) EXPECT_STREQ(widgets.bt[9 + i].txt, c.labels[i]);
        EXPECT_STREQ(reglages.Xmin, c.labels[0]);
        EXPECT_STREQ(reglages.Ymax, c.labels[3]);
    }
}

// The program may end while the box waits (its window closed, a signal): the
// sanitizer build then finds nothing of the entry left allocated.
TEST_F(SaisieNbTest, AProgramEndingInTheSyntaxErrorBoxLeavesNoTreeBehind) {
    // No click on OK follows, so the entry is still inside the error box when the script runs out.
    script_entree(9, "2*");
    EXPECT_THROW(saisie_nb(9), headless::Bloque);
}

TEST_F(SaisieNbTest, SyntaxErrorShowsTheBoxAndChangesNothing) {
    struct Cas {
        const char* valeur;
    };
    for (const Cas& c : {Cas{"2*"}, Cas{"1,5"}, Cas{"(2"}}) {
        SCOPED_TRACE(c.valeur);
        SetUp();
        const auto avant = copie_ecran();
        script_entree(9, c.valeur);
        // Queued behind the Enter key, so the box is already open when the click is read.
        headless::clic(250, 225);  // OK of the error box
        saisie_nb(9);
        EXPECT_EQ(headless::evenements_en_attente(), 0) << "the box took the click";
        EXPECT_FLOAT_EQ(plan.fen_x1, -10);
        EXPECT_FLOAT_EQ(plan.fen_x2, 10);
        // Only the numeric bounds are untouched: the button and the stored label both keep the
        // faulty text, such as "Xmin=2*".
        EXPECT_EQ(std::string(widgets.bt[9].txt), std::string("Xmin=") + c.valeur);
        EXPECT_STREQ(reglages.Xmin, widgets.bt[9].txt);
        EXPECT_EQ(widgets.bt[0].x1, 23);
        // Only the edited button differs: the box put the graph area back.
        const auto apres = copie_ecran();
        // Columns 0 to 504 stop short of the edited button, which starts at x 510 and does change.
        for (int py = 0; py < ECRAN_H; ++py)
            for (int px = 0; px < 505; ++px)
                ASSERT_EQ(apres[py * ECRAN_L + px], avant[py * ECRAN_L + px]) << px << "," << py;
    }
}

TEST_F(SaisieNbTest, WorksInTheLaidOutParametersPanel) {
    const auto montre_panneau = [] {
        // Lays the program's own buttons over those placed by `SetUp`, so the entry is tried at
        // their real positions.
        initialise();
        affiche(widgets.bt);
        fenetre(-10, -10, 10, 10);
    };
    montre_panneau();
    entre(14, "12.9");
    EXPECT_EQ(reglages.pas, 12);
    EXPECT_EQ(widgets.bt[0].x1, 23);

    SetUp();  // a fresh script
    montre_panneau();
    entre(18, "2*PI");
    EXPECT_FLOAT_EQ(reglages.t_min, 6.2831855f);
    EXPECT_STREQ(reglages.Tmin, "tmin=2*PI");
}

// The about box: what it shows and what closes it.
#include <gtest/gtest.h>

#include "platform/GRAPH.h"
#include "platform/headless.h"
#include "shell/SHELL.h"
#include "widgets/FENETRE.h"

namespace {

class Apropos : public ::testing::Test {
protected:
    void SetUp() override {
        headless::demarre();
        etat_de_depart();
        palette_16();
        initialise();
        affiche(widgets.bt);
        headless::limite_attente(2000);
    }

    // Pixels inside the outline of the graph area's interior that are not black.
    static int dessin_dans_le_graphe() {
        const int surface = (492 - 18 + 1) * (382 - 38 + 1);
        return surface - headless::compte_couleur(18, 38, 492, 382, reglages.noir);
    }
};

TEST_F(Apropos, ShowsTheTextInsideTheGraphAreaUntilALeftClick) {
    headless::clic(300, 300, 2);  // right button alone
    headless::clic(300, 300, 3);  // left and right together
    EXPECT_THROW(info(), headless::Bloque);

    EXPECT_GT(headless::compte_couleur(17, 80, 493, 120, reglages.blanc), 0);
    EXPECT_GT(headless::compte_couleur(17, 185, 493, 245, reglages.jaune), 0);
    EXPECT_GT(headless::compte_couleur(17, 275, 493, 305, reglages.blanc), 0);
    // The longest line keeps clear of the frame.
    EXPECT_EQ(headless::compte_couleur(17, 37, 30, 383, reglages.blanc), 0);
    EXPECT_EQ(headless::compte_couleur(480, 37, 493, 383, reglages.blanc), 0);
}

TEST_F(Apropos, LeftClickClosesAndClearsTheGraphArea) {
    headless::clic(300, 300, 2);
    headless::clic(300, 300, 1);
    info();
    EXPECT_EQ(headless::evenements_en_attente(), 0);
    EXPECT_EQ(dessin_dans_le_graphe(), 0);
}

TEST_F(Apropos, AKeyClosesTheBoxAndStaysInTheBuffer) {
    headless::touche_etendue(59);
    info();
    EXPECT_EQ(dessin_dans_le_graphe(), 0);
    ASSERT_TRUE(kbhit());
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 59);
}

TEST_F(Apropos, ClosingWithTheLeftButtonHeldWaitsForTheRelease) {
    headless::souris(300, 300, 1);
    // The box is gone, yet info still waits as long as the button is held.
    EXPECT_THROW(info(), headless::Bloque);
    EXPECT_EQ(dessin_dans_le_graphe(), 0);
}

TEST_F(Apropos, AttendReturnsAtOnceWhenNoButtonIsHeld) {
    const long avant = headless::polls();
    attend();
    EXPECT_EQ(headless::polls(), avant + 1);
}

}  // namespace

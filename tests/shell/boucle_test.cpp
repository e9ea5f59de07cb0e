// The main loop run whole: start-up, scripted clicks and keys, and the way out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "depart.h"
#include "eval/EVAL.h"
#include "platform/GRAPH.h"
#include "platform/headless.h"
#include "plot2d/PLOT2D.h"
#include "shell/SHELL.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

namespace {

struct point_ecran {
    int x, y;
};

// Points inside the buttons of the screen layout.
constexpr point_ecran QUIT{65, 415};
constexpr point_ecran MODE{535, 415};
constexpr point_ecran DRAW{600, 415};
constexpr point_ecran APROPOS{65, 455};
constexpr point_ecran OK{255, 226};
constexpr point_ecran PANNEAU{570, 328};  // Parameters / Back
constexpr point_ecran ZOOM_MOINS{527, 75};
constexpr point_ecran ZOOM_PLUS{613, 75};
constexpr point_ecran HAUT{570, 75};
constexpr point_ecran BAS{570, 115};
constexpr point_ecran GAUCHE{527, 115};
constexpr point_ecran DROITE{613, 115};
constexpr point_ecran DIV{570, 180};
constexpr point_ecran INTEGRE{570, 280};
constexpr point_ecran ORTHO{620, 25};
constexpr point_ecran AUTO_X{532, 25};
constexpr point_ecran CHAMP_X{300, 410};
constexpr point_ecran CHAMP_Z{300, 460};
constexpr point_ecran GRAPHE{255, 210};
constexpr point_ecran ZOOMBOX{570, 165};

void clique(point_ecran p) { headless::clic(p.x, p.y); }

// Lets a drawing run to its end: a press meanwhile would be taken for Cancel.
void patiente() {
    for (int k = 0; k < 400; ++k) headless::souris(5, 5, 0);
}

class Boucle : public Depart {
protected:
    // Runs the program on the script, which must end with a Quit click.
    static int lance(const std::vector<point_ecran>& clics) {
        for (point_ecran p : clics) clique(p);
        clique(QUIT);
        return plovix_main();
    }

    static std::vector<uint8_t> ecran() {
        return std::vector<uint8_t>(headless::framebuffer(), headless::framebuffer() + ECRAN_L * ECRAN_H);
    }

    // The pixels that text in `couleur` centred at (cx, cy) sets, drawn alone
    // on a blank screen after the run, for comparison with what the run showed.
    static std::vector<uint8_t> texte_seul(int cx, int cy, const char* texte, int couleur) {
        headless::demarre();
        settextstyle(0, 0, 0);
        settextjustify(1, 1);
        setcolor(couleur);
        outtextxy(cx, cy, texte);
        return masque(cy, couleur);
    }

    // One text row band of the message box: which pixels have `couleur`.
    static std::vector<uint8_t> masque(int cy, int couleur) {
        std::vector<uint8_t> m;
        for (int py = cy - 6; py <= cy + 6; ++py)
            for (int px = 141; px <= 369; ++px) m.push_back(headless::pixel(px, py) == couleur);
        return m;
    }
};

TEST_F(Boucle, QuitEndsTheProgramWithStatusZero) {
    EXPECT_EQ(lance({}), 0);
    EXPECT_TRUE(headless::ecran_ferme());
    EXPECT_EQ(plan.fen_x1, -10);
    EXPECT_EQ(plan.fen_y2, 10);
}

TEST_F(Boucle, QuitReleasedOutsideTheButtonStillQuits) {
    headless::souris(QUIT.x, QUIT.y, 1);
    headless::souris(300, 300, 1);
    headless::souris(300, 300, 0);
    EXPECT_EQ(plovix_main(), 0);
}

TEST_F(Boucle, AltXEndsWithStatusOneWithoutPressingQuit) {
    headless::touche_etendue(scan_alt_x);
    try {
        plovix_main();
        FAIL() << "Alt-X did not end the process";
    } catch (const headless::Sortie& s) {
        EXPECT_EQ(s.status, 1);
    }
    EXPECT_TRUE(headless::ecran_ferme());
    EXPECT_EQ(headless::pixel(11, 401), 15);  // Quit's light edge: still raised
}

TEST_F(Boucle, ModeSwitchSwapsFormulasAndDivisionCounts) {
    std::strcpy(reglages.x, "x(t)=T");
    std::strcpy(reglages.zsauv, "z(t,u)=T*U");
    EXPECT_EQ(lance({MODE}), 0);
    EXPECT_EQ(reglages.dimension, 3);
    EXPECT_EQ(reglages.pas, 80);
    EXPECT_EQ(reglages.pas_2d, 500);
    EXPECT_STREQ(reglages.x, "x(t,u)=");
    EXPECT_STREQ(reglages.z, "z(t,u)=T*U");
    EXPECT_STREQ(reglages.xsauv, "x(t)=T");
    EXPECT_STREQ(widgets.bt[commun::mode].txt, "3-D");

    headless::demarre();
    etat_de_depart();
    std::strcpy(reglages.x, "x(t)=T");
    std::strcpy(reglages.zsauv, "z(t,u)=T*U");
    EXPECT_EQ(lance({MODE, MODE}), 0);
    EXPECT_EQ(reglages.dimension, 2);
    EXPECT_EQ(reglages.pas, 500);
    EXPECT_STREQ(reglages.x, "x(t)=T");
    EXPECT_STREQ(reglages.z, "");
    EXPECT_STREQ(reglages.zsauv, "z(t,u)=T*U");
    EXPECT_STREQ(widgets.bt[commun::mode].txt, "2-D");
}

TEST_F(Boucle, DivisionEntryIsKeptWithinItsLimits) {
    struct cas_div {
        bool en_3d;
        const char* tape;
        short attendu;
    };
    const cas_div cas[] = {{false, "3", 5}, {false, "200", 200}, {true, "200", 80}, {true, "3", 5}};
    for (const cas_div& c : cas) {
        SCOPED_TRACE(c.tape);
        headless::demarre();
        etat_de_depart();
        headless::limite_attente(5000);
        if (c.en_3d) clique(MODE);
        clique(PANNEAU);
        clique(DIV);
        headless::tape(std::string(c.en_3d ? 2 : 3, '\b'));  // "500" or "80"
        headless::tape(c.tape);
        headless::touche(touche_entree);
        clique(QUIT);
        EXPECT_EQ(plovix_main(), 0);
        EXPECT_EQ(reglages.pas, c.attendu);
        EXPECT_STREQ(widgets.bt[parametres::div].txt, ("Div.=" + std::to_string(c.attendu)).c_str());
    }
}

TEST_F(Boucle, ZoomOutThenInKeepsTheCentreAtNinetySixHundredths) {
    EXPECT_EQ(lance({DROITE, HAUT, ZOOM_MOINS, ZOOM_PLUS}), 0);
    // After the pans the window is [-8, 12] x [-8, 12], centred on (2, 2).
    EXPECT_NEAR(plan.fen_x2 - plan.fen_x1, 19.2, 1e-4);
    EXPECT_NEAR(plan.fen_y2 - plan.fen_y1, 19.2, 1e-4);
    EXPECT_NEAR((plan.fen_x1 + plan.fen_x2) / 2, 2, 1e-5);
    EXPECT_NEAR((plan.fen_y1 + plan.fen_y2) / 2, 2, 1e-5);
}

TEST_F(Boucle, ZoomStaysUsableAtBothExtremes) {
    std::vector<point_ecran> clics = {DROITE, HAUT};
    clics.insert(clics.end(), 120, ZOOM_PLUS);
    EXPECT_EQ(lance(clics), 0);
    ASSERT_LT(plan.fen_x1, plan.fen_x2);
    ASSERT_LT(plan.fen_y1, plan.fen_y2);
    EXPECT_NEAR(plan.fen_x1, 2, 1e-5);
    EXPECT_NEAR(plan.fen_y1, 2, 1e-5);
    const float largeur = plan.fen_x2 - plan.fen_x1;

    // Zooming out still works from there.
    headless::demarre();
    etat_de_depart();
    clics.push_back(ZOOM_MOINS);
    EXPECT_EQ(lance(clics), 0);
    EXPECT_GT(plan.fen_x2 - plan.fen_x1, largeur);

    // Zooming out stops before the bounds overflow.
    headless::demarre();
    etat_de_depart();
    EXPECT_EQ(lance(std::vector<point_ecran>(500, ZOOM_MOINS)), 0);
    EXPECT_TRUE(std::isfinite(plan.fen_x1) && std::isfinite(plan.fen_x2) && std::isfinite(plan.fen_y2));
    EXPECT_GT(plan.fen_x2, 1e37f);
}

// The wheel over the graph area zooms by the steps of Z+ (away from the user)
// and Z- (towards), about the world point at the centre of the pointer's pixel;
// elsewhere it does nothing.
TEST_F(Boucle, WheelZoomsAboutThePointUnderThePointer) {
    struct cas_molette {
        const char* cas;
        bool surface;
        int x, y, crans;
        float largeur;  // of the window after the notches
    };
    const cas_molette tous_les_cas[] = {
        {"one notch away: Z+", false, 100, 300, 1, 16},
        {"two notches towards: Z- twice", false, 400, 60, -2, 28.8f},
        {"in 3-D, about the projection's point", true, 450, 100, 1, 16},
        {"over the panel: nothing", false, 570, 200, 3, 20},
        {"over the formula fields: nothing", false, 300, 410, -1, 20},
    };
    for (const cas_molette& c : tous_les_cas) {
        SCOPED_TRACE(c.cas);
        headless::demarre();
        etat_de_depart();
        if (c.surface) clique(MODE);
        headless::molette(c.x, c.y, c.crans);
        // Where the pixel's centre lies across and up the plotting rectangle.
        const double gauche = c.surface ? 19 : 22, droite = c.surface ? 491 : 488;
        const double haut = c.surface ? 39 : 42, bas = c.surface ? 381 : 378;
        const double u = (c.x + 0.5 - gauche) / (droite - gauche), v = (bas - c.y - 0.5) / (bas - haut);
        const double avant_x = -10 + 20 * u, avant_y = -10 + 20 * v;
        EXPECT_EQ(lance({}), 0);
        EXPECT_NEAR(plan.fen_x2 - plan.fen_x1, c.largeur, 1e-4);
        EXPECT_NEAR(plan.fen_y2 - plan.fen_y1, c.largeur, 1e-4);
        EXPECT_NEAR(plan.fen_x1 + (plan.fen_x2 - plan.fen_x1) * u, avant_x, 1e-5);
        EXPECT_NEAR(plan.fen_y1 + (plan.fen_y2 - plan.fen_y1) * v, avant_y, 1e-5);
    }
}

// A notch turned while a button's action runs is not kept for later.
TEST_F(Boucle, WheelTurnedDuringAnActionIsDropped) {
    headless::souris(ZOOM_PLUS.x, ZOOM_PLUS.y, 1);
    headless::molette(GRAPHE.x, GRAPHE.y, 1);  // the pointer moves off while the button is held
    headless::souris(GRAPHE.x, GRAPHE.y, 0);
    EXPECT_EQ(lance({}), 0);
    EXPECT_NEAR(plan.fen_x2 - plan.fen_x1, 16, 1e-4) << "Z+ once, not the notch after it";
}

// The box drawn from the middle of the top edge to the middle of the right one
// makes the window [0, 10] x [0, 10]; the curve is then drawn there again.
TEST_F(Boucle, ZoomBoxDrawsTheCurveAgainAtTheNewScale) {
    std::strcpy(reglages.x, "x(t)=T");
    std::strcpy(reglages.y, "y(t)=T");
    clique(ZOOMBOX);
    headless::souris(255, 42, 1);
    headless::souris(488, 210, 1);
    headless::souris(488, 210, 0);
    patiente();
    EXPECT_EQ(lance({}), 0);
    EXPECT_NEAR(plan.fen_x1, 0, 1e-4);
    EXPECT_NEAR(plan.fen_y2, 10, 1e-4);
    for (const float w : {5.0f, 9.9f}) {
        deplace(w, w);
        EXPECT_GT(headless::compte_couleur(getx() - 1, gety() - 1, getx() + 1, gety() + 1, reglages.jaune), 0)
            << "no curve at " << w;
    }
}

TEST_F(Boucle, ZoomOutShowsTheNewBoundsInTheParametersPanel) {
    EXPECT_EQ(lance({ZOOM_MOINS, PANNEAU}), 0);
    EXPECT_STREQ(widgets.bt[parametres::xmin].txt, "Xmin=-12");
    EXPECT_STREQ(widgets.bt[parametres::xmax].txt, "Xmax=12");
    EXPECT_STREQ(widgets.bt[parametres::ymin].txt, "Ymin=-12");
    EXPECT_STREQ(widgets.bt[parametres::ymax].txt, "Ymax=12");
}

TEST_F(Boucle, PansMoveByATenthAndComeBack) {
    struct cas_pan {
        point_ecran aller, retour;
        float x1, y1;  // the window's lower corner after the first pan
    };
    const cas_pan cas[] = {
        {DROITE, GAUCHE, -8, -10}, {GAUCHE, DROITE, -12, -10}, {HAUT, BAS, -10, -8}, {BAS, HAUT, -10, -12}};
    for (const cas_pan& c : cas) {
        headless::demarre();
        etat_de_depart();
        EXPECT_EQ(lance({c.aller}), 0);
        EXPECT_FLOAT_EQ(plan.fen_x1, c.x1);
        EXPECT_FLOAT_EQ(plan.fen_y1, c.y1);
        EXPECT_FLOAT_EQ(plan.fen_x2 - plan.fen_x1, 20);
        EXPECT_FLOAT_EQ(plan.fen_y2 - plan.fen_y1, 20);

        headless::demarre();
        etat_de_depart();
        EXPECT_EQ(lance({c.aller, c.retour}), 0);
        EXPECT_NEAR(plan.fen_x1, -10, 1e-5);
        EXPECT_NEAR(plan.fen_x2, 10, 1e-5);
        EXPECT_NEAR(plan.fen_y1, -10, 1e-5);
        EXPECT_NEAR(plan.fen_y2, 10, 1e-5);
    }
}

TEST_F(Boucle, PanRedrawsTheAxesAtTheNewPlace) {
    EXPECT_EQ(lance({DROITE}), 0);
    // x from -8 to 12: the vertical axis moves left of column 255.
    EXPECT_NE(headless::pixel(255, 300), 15);
    const int colonne = 22 + static_cast<int>(8.0 * 466 / 20);
    EXPECT_EQ(headless::pixel(colonne, 300), 15);
}

// The script's clock stands still but for pauses, so that a press lands at a
// known time after the drawing's end.
TEST_F(Boucle, APressOnQuitLessThanHalfASecondAfterADrawingIsALateCancel) {
    struct cas_tardif {
        int apres_ms;  // from the drawing's end to the press
        bool quitte;
    };
    for (const cas_tardif c : {cas_tardif{0, false}, cas_tardif{499, false}, cas_tardif{500, true}}) {
        SCOPED_TRACE(c.apres_ms);
        headless::demarre();
        etat_de_depart();
        headless::limite_attente(5000);
        headless::ms_par_evenement(0);
        std::strcpy(reglages.x, "x(t)=T");
        std::strcpy(reglages.y, "y(t)=T");
        clique(DRAW);
        patiente();
        headless::pause(c.apres_ms);
        clique(QUIT);
        headless::pause(MS_ANNULATION_TARDIVE);
        clique(QUIT);
        EXPECT_EQ(plovix_main(), 0);
        // A quit on the first click leaves the pause and the second click unread.
        EXPECT_EQ(headless::evenements_en_attente() > 0, c.quitte);
    }
}

TEST_F(Boucle, APressBegunDuringADrawingDoesNotQuitWhenReleasedOverQuitAfterIt) {
    std::strcpy(reglages.x, "x(t)=T");
    std::strcpy(reglages.y, "y(t)=T");
    clique(DRAW);
    // The press begins some 40 polls into the drawing's 500 and is held past its end.
    for (int k = 0; k < 10; ++k) headless::souris(GRAPHE.x, GRAPHE.y, 0);
    for (int k = 0; k < 400; ++k) headless::souris(GRAPHE.x, GRAPHE.y, 1);
    headless::pause(2000);
    headless::souris(QUIT.x, QUIT.y, 1);
    headless::souris(QUIT.x, QUIT.y, 0);
    headless::pause(MS_ANNULATION_TARDIVE);
    clique(QUIT);
    EXPECT_EQ(plovix_main(), 0);
    EXPECT_EQ(headless::evenements_en_attente(), 0);  // the second click was needed
}

TEST_F(Boucle, IntegrateAcceptsXEqualsTInAnyCase) {
    std::strcpy(reglages.x, "X(T)=T");
    std::strcpy(reglages.y, "y(t)=1");
    clique(INTEGRE);
    patiente();
    EXPECT_EQ(lance({}), 0);
    EXPECT_EQ(std::strncmp(widgets.bt[commun::champ_z].txt, "I =", 3), 0) << widgets.bt[commun::champ_z].txt;
}

TEST_F(Boucle, IntegrateRefusesAnyOtherXWithTheMessage) {
    std::strcpy(reglages.x, "x(t)= t");
    std::strcpy(reglages.y, "y(t)=1");
    clique(INTEGRE);
    headless::limite_attente(2000);
    EXPECT_THROW(plovix_main(), headless::Bloque);  // the box waits for OK
    const std::vector<uint8_t> titre = masque(191, reglages.rouge);
    const std::vector<uint8_t> message = masque(206, reglages.bleu);
    EXPECT_EQ(titre, texte_seul(255, 191, "ERROR !", 2));
    EXPECT_EQ(message, texte_seul(255, 206, "You must have 'x(t)=t'.", 1));
}

TEST_F(Boucle, SyntaxErrorInAFormulaShowsTheEngineMessage) {
    clique(CHAMP_X);
    headless::tape("2+*");
    headless::touche(touche_entree);
    headless::limite_attente(2000);
    EXPECT_THROW(plovix_main(), headless::Bloque);
    EXPECT_STREQ(reglages.x, "x(t)=2+*");
    ASSERT_GT(moteur.eval_erreur, 2);
    ASSERT_LE(moteur.eval_erreur, 8);
    const std::string attendu = erreur_msg[moteur.eval_erreur];
    const std::vector<uint8_t> titre = masque(191, reglages.rouge);
    const std::vector<uint8_t> message = masque(206, reglages.bleu);
    EXPECT_EQ(titre, texte_seul(255, 191, "ERROR !", 2));
    EXPECT_EQ(message, texte_seul(255, 206, attendu.c_str(), 1));
}

TEST_F(Boucle, AValidFormulaIsKeptWithoutAnyBox) {
    clique(CHAMP_X);
    headless::tape("SIN(T)");
    headless::touche(touche_entree);
    EXPECT_EQ(lance({}), 0);
    EXPECT_STREQ(reglages.x, "x(t)=SIN(T)");
}

TEST_F(Boucle, KeysAndClicksThatNoRowAcceptsChangeNothing) {
    headless::souris(GRAPHE.x, GRAPHE.y, 0);
    headless::souris(CHAMP_Z.x, CHAMP_Z.y, 0);
    EXPECT_EQ(lance({}), 0);
    const std::vector<uint8_t> reference = ecran();

    headless::demarre();
    etat_de_depart();
    headless::limite_attente(5000);
    headless::tape("abc+-");
    clique(GRAPHE);
    clique(CHAMP_Z);  // the erased z field in 2-D
    EXPECT_EQ(lance({}), 0);
    EXPECT_EQ(ecran(), reference);
    EXPECT_STREQ(reglages.x, "x(t)=");
    EXPECT_STREQ(reglages.y, "y(t)=");
    EXPECT_EQ(plan.fen_x1, -10);
}

// The graph area inside the outline of its interior.
std::vector<uint8_t> interieur_du_graphe() {
    std::vector<uint8_t> p;
    for (int py = 38; py <= 382; ++py)
        for (int px = 18; px <= 492; ++px) p.push_back(headless::pixel(px, py));
    return p;
}

TEST_F(Boucle, ClosingTheAboutBoxDrawsAsDrawDoes) {
    std::strcpy(reglages.x, "x(t)=T");
    std::strcpy(reglages.y, "y(t)=T/2");
    clique(DRAW);
    patiente();
    EXPECT_EQ(lance({}), 0);
    const std::vector<uint8_t> dessin_draw = interieur_du_graphe();
    EXPECT_GT(headless::compte_couleur(18, 38, 492, 382, reglages.jaune), 100);

    headless::demarre();
    etat_de_depart();
    std::strcpy(reglages.x, "x(t)=T");
    std::strcpy(reglages.y, "y(t)=T/2");
    clique(APROPOS);
    clique(APROPOS);  // closes the box
    patiente();
    EXPECT_EQ(lance({}), 0);
    EXPECT_EQ(interieur_du_graphe(), dessin_draw);
}

TEST_F(Boucle, AKeyThatClosesTheAboutBoxIsThenActedUpon) {
    clique(APROPOS);
    headless::touche_etendue(scan_alt_x);
    try {
        plovix_main();
        FAIL() << "Alt-X did not end the process";
    } catch (const headless::Sortie& s) {
        EXPECT_EQ(s.status, 1);
    }
}

TEST_F(Boucle, FunctionKeysExportAlsoFromTheParametersPanel) {
    // A folder of its own, since other test programs export into theirs.
    const std::filesystem::path avant = std::filesystem::current_path();
    const std::filesystem::path dossier =
        std::filesystem::temp_directory_path() / ("plovix_shell_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
    std::filesystem::current_path(dossier);

    clique(PANNEAU);
    headless::touche_etendue(scan_f2);  // F2
    clique(OK);                         // the export's message box
    const int status = lance({});
    const bool ecrit = std::filesystem::exists("PLOVIX.BMP");
    std::filesystem::current_path(avant);
    std::filesystem::remove_all(dossier);

    EXPECT_EQ(status, 0);
    EXPECT_STREQ(reglages.nom_image, "PLOVIX.BMP");
    EXPECT_TRUE(ecrit);
}

TEST_F(Boucle, AutoXDoesNothingIn3D) {
    EXPECT_EQ(lance({MODE, AUTO_X}), 0);
    EXPECT_EQ(widgets.bt[commun::auto_x].etat, 0);
}

TEST_F(Boucle, PanelSwitchKeepsTheLatchesAndTheModeLabel) {
    EXPECT_EQ(lance({ORTHO, MODE, PANNEAU, PANNEAU}), 0);
    EXPECT_EQ(reglages.fen_principale, 1);
    EXPECT_EQ(widgets.bt[commun::ortho].etat, 1);
    EXPECT_EQ(headless::pixel(611, 11), 7);  // "O" still looks pressed
    EXPECT_STREQ(widgets.bt[commun::mode].txt, "3-D");
    EXPECT_STREQ(widgets.bt[commun::champ_x].txt, "x(t,u)=");
    // orthonorme made the width 1.35 times the height.
    EXPECT_NEAR(plan.fen_x2 - plan.fen_x1, 1.35 * (plan.fen_y2 - plan.fen_y1), 1e-4);
}

}  // namespace

// The control panels: the button tables of both panels, which buttons each
// panel draws in the column, and the labels that show the settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "platform/GRAPH.h"
#include "platform/headless.h"
#include "plot2d/PLOT2D.h"
#include "shell/SHELL.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

namespace {

// Checks the control panels on a headless screen, through the table of buttons and through the
// pixels drawn. The tests share the globals reglages, plan and widgets: a test first writes the
// settings, then calls initialise, which fills widgets.bt for the panel chosen in
// reglages.fen_principale without drawing. Only the drawing calls after that touch the screen,
// whose pixels are read back as palette indexes. The fixture brings the screen, the settings, the
// palette and a window of -10 to 10 back before each test.
class Panneaux : public ::testing::Test {
protected:
    void SetUp() override {
        headless::demarre();
        etat_de_depart();
        palette_16();
        plan.fen_x1 = -10;
        plan.fen_x2 = 10;
        plan.fen_y1 = -10;
        plan.fen_y2 = 10;
    }

    // Lays out the panel on a plain grey column, draws it and tells which
    // buttons of the panel's table now carry their black outline.
    std::set<int> boutons_dessines(short quel, short mode) {
        // The panel is chosen before initialise, which reads it to decide which table to fill.
        reglages.fen_principale = quel;
        reglages.dimension = mode;
        initialise();
        // An untouched screen holds index 0, the same as reglages.noir. Without this grey bar
        // every corner would look like an outline, and buttons drawn by an earlier call would
        // still be counted.
        setfillstyle(1, reglages.gris);
        bar(505, 50, 635, 395);
        dess_fen_principale();
        std::set<int> dessines;
        for (int i : {9, 10, 11, 12, 13, 14, 18, 19, 20, 21, 22, 24})
            if (i <= widgets.bt[0].x1 && headless::pixel(widgets.bt[i].x1, widgets.bt[i].y1) == reglages.noir)
                dessines.insert(i);
        return dessines;
    }
};

// One expected row of the table. The same slot can be another button in the other panel: slot 14
// is the down arrow in panel 1 and "Div.=500" in panel 2, at another place.
struct rectangle_attendu {
    short panneau, slot, x1, y1, x2, y2;
    const char* label;
};

TEST_F(Panneaux, InitialiseFillsTheTableOfEachPanel) {
    // clang-format off
    const rectangle_attendu cas[] = {
        {1, 1, 10, 10, 500, 390, ""},         {1, 2, 10, 400, 120, 430, "Quit"},
        {1, 6, 130, 450, 500, 470, ""},       {1, 23, 610, 10, 630, 40, "O"},
        {1, 17, 510, 400, 560, 430, "2-D"},   {1, 22, 510, 360, 630, 390, "Wireframe"},
        {1, 10, 553, 60, 587, 90, "\x1e"},    {1, 14, 553, 100, 587, 130, "\x1f"},
        {1, 12, 510, 100, 544, 130, "\x11"},  {1, 18, 596, 100, 630, 130, "\x10"},
        {1, 24, 510, 265, 630, 295, "Integrate"}, {1, 13, 510, 313, 630, 343, "Parameters"},
        {2, 22, 510, 360, 630, 390, "Disk"},  {2, 9, 510, 55, 630, 75, "Xmin=-10"},
        {2, 14, 510, 165, 630, 195, "Div.=500"}, {2, 21, 510, 285, 630, 305, "umax=10"},
        {2, 13, 510, 313, 630, 343, "Back"},
    };
    // clang-format on
    for (const rectangle_attendu& c : cas) {
        SCOPED_TRACE(testing::Message() << "panel " << c.panneau << " button " << c.slot);
        reglages.fen_principale = c.panneau;
        initialise();
        EXPECT_EQ(widgets.bt[0].x1, c.panneau == 1 ? principal::nombre : parametres::nombre);
        const elem& b = widgets.bt[c.slot];
        EXPECT_EQ(b.x1, c.x1);
        EXPECT_EQ(b.y1, c.y1);
        EXPECT_EQ(b.x2, c.x2);
        EXPECT_EQ(b.y2, c.y2);
        EXPECT_STREQ(b.txt, c.label);
        // Slot 1 is the one row that expects state 3; the other buttons listed start at 0.
        EXPECT_EQ(b.etat, c.slot == 1 ? 3 : 0);
    }
}

TEST_F(Panneaux, InitialiseDrawsNothingAndResetsTheLatchesAndCommonLabels) {
    // The latches and the mode label are set wrong on purpose, so that the values found afterwards
    // can only come from initialise.
    widgets.bt[commun::auto_x].etat = widgets.bt[commun::auto_y].etat = widgets.bt[commun::ortho].etat = 1;
    std::strcpy(widgets.bt[commun::mode].txt, "3-D");
    reglages.dessin = 2;
    initialise();
    EXPECT_EQ(widgets.bt[commun::auto_x].etat, 0);
    EXPECT_EQ(widgets.bt[commun::auto_y].etat, 0);
    EXPECT_EQ(widgets.bt[commun::ortho].etat, 0);
    EXPECT_STREQ(widgets.bt[commun::mode].txt, "2-D");
    EXPECT_STREQ(widgets.bt[principal::style].txt, "Facets");
    // The bounds are inclusive, so the count covers all 307200 pixels, each still at index 0.
    EXPECT_EQ(headless::compte_couleur(0, 0, 639, 479, 0), 640 * 480);
}

TEST_F(Panneaux, EachPanelDrawsItsOwnColumnForTheMode) {
    // In the main panel slots 20, 21 and 24 belong to 2-D, and slot 22 takes their place in 3-D.
    EXPECT_EQ(boutons_dessines(1, 2), (std::set<int>{9, 10, 11, 12, 13, 14, 18, 19, 20, 21, 24}));
    EXPECT_EQ(boutons_dessines(1, 3), (std::set<int>{9, 10, 11, 12, 13, 14, 18, 19, 22}));
    // umin and umax stay in the parameters panel in 2-D too.
    EXPECT_EQ(boutons_dessines(2, 2), (std::set<int>{9, 10, 11, 12, 13, 14, 18, 19, 20, 21, 22}));
    EXPECT_EQ(boutons_dessines(2, 3), (std::set<int>{9, 10, 11, 12, 13, 14, 18, 19, 20, 21, 22}));
}

// Laid out and drawn whole: in 2-D the z field and, in the main panel, the
// drawing style stay plain background.
TEST_F(Panneaux, TheZFieldAndTheMainPanelsStyleAreShownIn3DOnly) {
    struct Cas {
        short panneau, mode;
        bool champ_z_visible, slot_22_visible;
    };
    for (const Cas& c : {Cas{panneau_principal, mode_2d, false, false}, Cas{panneau_parametres, mode_2d, false, true},
                         Cas{panneau_principal, mode_3d, true, true}, Cas{panneau_parametres, mode_3d, true, true}}) {
        SCOPED_TRACE(testing::Message() << "panel " << c.panneau << " mode " << c.mode);
        headless::demarre();
        reglages.fen_principale = c.panneau;
        reglages.dimension = c.mode;
        initialise();
        affiche(widgets.bt);
        const auto contour = [](short slot) {
            // Index 0 is both the black of the outline and the untouched screen, so a hidden
            // button passes only if the background was painted over its corner.
            return headless::pixel(widgets.bt[slot].x1, widgets.bt[slot].y1) == reglages.noir;
        };
        EXPECT_EQ(contour(commun::champ_z), c.champ_z_visible);
        EXPECT_EQ(contour(22), c.slot_22_visible);
        // The y field is expected in all four cases: it shows that the column was drawn even where
        // the other two are hidden.
        EXPECT_TRUE(contour(commun::champ_y));
    }
}

// The contrast of two colours as shown, (L1 + 0.05) / (L2 + 0.05) of their
// relative luminances, the lighter above.
double contraste(int a, int b) {
    const auto luminance = [](int index) {
        const uint32_t rvb = couleur_affichee(index);
        const auto lineaire = [](uint32_t c) {
            const double v = c / 255.0;
            // Undoes the sRGB curve, since luminance adds up linear light: a short straight part
            // near black, a power above it. For 231, v is 0.906 and the result about 0.80.
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        // The weights add up to 1, so white has luminance 1 and black 0.
        return 0.2126 * lineaire(rvb >> 16 & 0xFF) + 0.7152 * lineaire(rvb >> 8 & 0xFF) + 0.0722 * lineaire(rvb & 0xFF);
    };
    const double la = luminance(a), lb = luminance(b);
    // The order of the two colours does not matter. The result runs from 1 for equal luminances to
    // 1.05 / 0.05 = 21 for black and white.
    return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

// The text colours that are ours to choose read as text against the grey
// face: at least 4.5:1.
TEST_F(Panneaux, OurLabelColoursStandOutFromTheFace) {
    reglages.fen_principale = panneau_principal;
    reglages.dimension = mode_2d;
    initialise();
    std::snprintf(reglages.x, sizeof reglages.x, "x(t)=t");
    std::snprintf(reglages.y, sizeof reglages.y, "y(t)=SIN(T)");
    // Must come after initialise and before the list of cases, which copies the colour of the z
    // field, where the derivative's result is shown.
    derive(reglages.y);
    struct cas_couleur {
        const char* quoi;
        int couleur;
    };
    for (const cas_couleur& c : {cas_couleur{"up arrow", widgets.bt[principal::haut].coul},
                                 cas_couleur{"down arrow", widgets.bt[principal::bas].coul},
                                 cas_couleur{"ZoomBox", widgets.bt[principal::zoombox].coul},
                                 cas_couleur{"Derivate", widgets.bt[principal::derivee].coul},
                                 cas_couleur{"the derivative's result", widgets.bt[commun::champ_z].coul}}) {
        SCOPED_TRACE(c.quoi);
        EXPECT_GE(contraste(c.couleur, reglages.gris), 4.5);
    }
    // The opposite check: a pale colour on the same grey has to come out low, so the limit above
    // does tell colours apart.
    EXPECT_LT(contraste(reglages.bleu_clair, reglages.gris), 1.5) << "the cyan they had";
}

TEST_F(Panneaux, ParametersPanelShowsTheLatestSettingTexts) {
    // The texts go into reglages, not into the buttons; the initialise inside boutons_dessines
    // carries them over to the labels.
    std::strcpy(reglages.Umin, "umin=-3");
    std::strcpy(reglages.Xmax, "Xmax=7");
    boutons_dessines(2, 2);
    EXPECT_STREQ(widgets.bt[parametres::umin].txt, "umin=-3");
    EXPECT_STREQ(widgets.bt[parametres::xmax].txt, "Xmax=7");
    // Yellow pixels show that the text was also painted, not just stored in the table.
    EXPECT_GT(headless::compte_couleur(511, 261, 629, 279, reglages.jaune), 0);
}

TEST_F(Panneaux, WindowBoundsAreWrittenWithTwoSignificantDigits) {
    struct cas_label {
        float borne;
        const char* attendu;
    };
    // Two significant digits, with an exponent once the number needs more than two digits before
    // the point: 12.3 gives 12, but 150 gives 1.5E+02. Small values turn to the exponent below
    // 0.0001, as -1E-05 further down.
    const cas_label cas[] = {
        {10, "Xmax=10"}, {0.5f, "Xmax=0.5"}, {12.3f, "Xmax=12"}, {150, "Xmax=1.5E+02"}, {-0.25f, "Xmax=-0.25"},
    };
    for (const cas_label& c : cas) {
        plan.fen_x2 = c.borne;
        MAJ_FEN_REEL(0);
        EXPECT_STREQ(reglages.Xmax, c.attendu);
    }
    plan.fen_x1 = -12;
    plan.fen_y1 = -1e-5f;
    plan.fen_y2 = 3;
    MAJ_FEN_REEL(0);
    EXPECT_STREQ(reglages.Xmin, "Xmin=-12");
    EXPECT_STREQ(reglages.Ymin, "Ymin=-1E-05");
    EXPECT_STREQ(reglages.Ymax, "Ymax=3");
}

TEST_F(Panneaux, MainPanelIgnoresFieldRefreshButKeepsTheNewBoundTexts) {
    reglages.fen_principale = 1;
    initialise();
    std::strcpy(reglages.Tmin, "tmin=1");
    MAJ_TU(1);
    plan.fen_x1 = -3;
    MAJ_FEN_REEL(1);
    EXPECT_STREQ(reglages.Xmin, "Xmin=-3");
    // Both panels use the same widgets.bt, so a refresh that wrote its field texts while the main
    // panel is up would spoil the labels of main buttons.
    EXPECT_STREQ(widgets.bt[principal::zoom_moins].txt, "Z-");
    EXPECT_STREQ(widgets.bt[principal::droite].txt, "\x10");
    EXPECT_EQ(headless::compte_couleur(0, 0, 639, 479, 0), 640 * 480);

    // The change of panel is what brings the stored texts into the labels.
    boutons_dessines(2, 2);
    EXPECT_STREQ(widgets.bt[parametres::xmin].txt, "Xmin=-3");
    EXPECT_STREQ(widgets.bt[parametres::tmin].txt, "tmin=1");
}

TEST_F(Panneaux, StyleLabelInTheMainPanelDivisionLabelInTheParameters) {
    reglages.fen_principale = 1;
    initialise();
    // Indexed by reglages.dessin, from 0 to 2.
    const char* const styles[] = {"Wireframe", "Hidden facets", "Facets"};
    for (short d = 0; d < 3; ++d) {
        reglages.dessin = d;
        DESS_PAS(0);
        EXPECT_STREQ(widgets.bt[principal::style].txt, styles[d]);
    }
    reglages.fen_principale = 2;
    initialise();
    reglages.pas = 42;
    DESS_PAS(0);
    EXPECT_STREQ(widgets.bt[parametres::div].txt, "Div.=42");
    // Slot 22 reads "Wireframe" in the main panel and "Disk" here, so the style text must not be
    // written into it now.
    EXPECT_STREQ(widgets.bt[parametres::disque].txt, "Disk");
}

TEST(Palette, GreyRampAndInterfaceColours) {
    headless::demarre();
    etat_de_depart();
    palette_16();
    // Palette levels run from 0 to 63 and are shown on 0 to 255: 28 * 255 / 63 is 113.3, shown as
    // 0x71, 57 gives 231 or 0xE7, and 60 gives 243 or 0xF3.
    EXPECT_EQ(couleur_affichee(9), 0x717171u);   // grey 28
    EXPECT_EQ(couleur_affichee(14), 0xE7E7E7u);  // grey 57
    EXPECT_EQ(couleur_affichee(0), 0x000000u);
    EXPECT_EQ(couleur_affichee(4), 0xF3F300u);  // yellow 60, 60, 0
    // Same order as lues below; the fifth entry, index 0, is black.
    const short attendues[] = {1, 2, 3, 4, 0, 12, 7, 15};
    const short lues[] = {reglages.bleu, reglages.rouge, reglages.bleu_clair, reglages.jaune,
                          reglages.noir, reglages.gris,  reglages.gris_fonce, reglages.blanc};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(lues[k], attendues[k]) << k;
}

}  // namespace

// The library panel run with scripted clicks: creating the file, Import and
// Export, the mode switch, Return, renaming, Save and an unusable file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "outils.h"
#include "plot2d/PLOT2D.h"
#include "storage/STORAGE.h"
#include "widgets/emplacements.h"

namespace {

void pose_texte(char (&dest)[80], const char* texte) { std::snprintf(dest, sizeof dest, "%s", texte); }

// The panel alone, its outcome left aside: for what it shows and does while open.
void panneau_seul() { static_cast<void>(disque()); }

class Panneau : public ::testing::Test {
protected:
    void SetUp() override {
        ecran_parametres();
        plan.fen_x1 = -10;
        plan.fen_x2 = 10;
        plan.fen_y1 = -10;
        plan.fen_y2 = 10;
    }

    // A 2-D function on screen with settings that differ from every default.
    static void courbe_a_l_ecran() {
        pose_texte(reglages.x, "x(t)=COS(3*T)");
        pose_texte(reglages.y, "y(t)=SIN(2*T)");
        pose_texte(reglages.Tmin, "tmin=0");
        pose_texte(reglages.Tmax, "tmax=2*PI");
        pose_texte(reglages.Umin, "umin=-3");
        pose_texte(reglages.Umax, "umax=4");
        reglages.t_min = 0;
        reglages.t_max = 6.2831855f;
        reglages.u_min = -3;
        reglages.u_max = 4;
        plan.fen_x1 = -1.5f;
        plan.fen_x2 = 1.25f;
        plan.fen_y1 = -1.2f;
        plan.fen_y2 = 0.75f;
        reglages.pas = 200;
        reglages.dessin = 1;
    }

    DossierTemporaire dossier;
};

}  // namespace

TEST_F(Panneau, WithoutAFileTheNewOneIsMadeAndEveryEntryIsEmpty) {
    clic_retour();
    EXPECT_EQ(disque().fin, fin_disque::retour);
    EXPECT_EQ(contenu("PLX-15.DAT"), fichier_neuf());
}

TEST_F(Panneau, ListsTheNamesAndTheSelectedFormulas) {
    EXPECT_THROW(panneau_seul(), headless::Bloque);
    for (int k = 0; k < nbr_entrees; ++k) EXPECT_STREQ(widgets.bt[3 + k].txt, "EMPTY");
    EXPECT_EQ(widgets.bt[0].x1, bibliotheque::nombre);
    EXPECT_EQ(widgets.bt[bibliotheque::premiere_entree].etat, 1);
    EXPECT_STREQ(widgets.bt[bibliotheque::formule_x].txt, "EMPTY");
    EXPECT_STREQ(widgets.bt[bibliotheque::sauver].txt, "Save");
    EXPECT_EQ(reglages.dimension, mode_2d);
    // Every button is drawn in 2-D too: the z line, and the slots of the z
    // field and of the style in the panels.
    EXPECT_GT(headless::compte_couleur(271, 235, 629, 253, reglages.jaune), 0);
    EXPECT_GT(headless::compte_couleur(331, 441, 479, 469, reglages.bleu), 0);
    EXPECT_GT(headless::compte_couleur(11, 95, 259, 113, reglages.bleu), 0) << "the fourth name, slot 6";
    EXPECT_GT(headless::compte_couleur(171, 441, 319, 469, reglages.bleu_clair), 0) << "Export, slot 22";
}

TEST_F(Panneau, ExportOfAnUndefinedEntryIsRefusedWithAMessage) {
    clic_export();
    EXPECT_THROW(panneau_seul(), headless::Bloque);
    verifie_boite("ERROR !", "Undefined function.");
}

// The panel names the entry; putting it on screen is the caller's.
TEST_F(Panneau, ExportHandsBackTheEntryChosenAndChangesNoSetting) {
    nouvelle_bibliotheque();
    pose_texte(biblio.xx[2], "x(t)=T");
    pose_texte(biblio.yy[2], "y(t)=T*T");
    biblio.xmi[2] = 3;
    ASSERT_EQ(sauve_bibliotheque("PLX-15.DAT"), sauvegarde::faite);
    courbe_a_l_ecran();
    clic_entree(2);
    clic_export();
    const issue_disque issue = disque();

    EXPECT_EQ(issue.fin, fin_disque::exportation);
    EXPECT_EQ(issue.entree, 2);
    EXPECT_EQ(reglages.dimension, 2) << "the mode as the panel found it";
    EXPECT_STREQ(reglages.x, "x(t)=COS(3*T)");
    EXPECT_STREQ(reglages.Tmax, "tmax=2*PI");
    EXPECT_EQ(plan.fen_x1, -1.5f);
    EXPECT_EQ(reglages.pas, 200);
    EXPECT_EQ(widgets.bt[0].x1, bibliotheque::nombre) << "the panel's buttons are left for the caller";
}

TEST_F(Panneau, ImportThenExportLeavesTheFunctionOnScreenAsItWas) {
    courbe_a_l_ecran();
    widgets.bt[commun::auto_x].etat = 1;
    widgets.bt[commun::ortho].etat = 1;
    clic_entree(4);
    clic_import();
    clic_export();
    consulte_bibliotheque();

    EXPECT_STREQ(reglages.x, "x(t)=COS(3*T)");
    EXPECT_STREQ(reglages.y, "y(t)=SIN(2*T)");
    EXPECT_STREQ(reglages.z, "");
    EXPECT_STREQ(reglages.Tmax, "tmax=2*PI");
    EXPECT_STREQ(reglages.Umin, "umin=-3");
    EXPECT_EQ(reglages.t_min, 0);
    EXPECT_EQ(reglages.t_max, 6.2831855f);
    EXPECT_EQ(reglages.u_min, -3);
    EXPECT_EQ(reglages.u_max, 4);
    EXPECT_EQ(plan.fen_x1, -1.5f);
    EXPECT_EQ(plan.fen_x2, 1.25f);
    EXPECT_EQ(plan.fen_y1, -1.2f);
    EXPECT_EQ(plan.fen_y2, 0.75f);
    EXPECT_EQ(reglages.pas, 200);
    EXPECT_EQ(reglages.dessin, 1);
    EXPECT_EQ(reglages.dimension, 2);
    // Only the window labels change, to their short form.
    EXPECT_STREQ(reglages.Xmin, "Xmin=-1.5");
    EXPECT_STREQ(reglages.Xmax, "Xmax=1.2");
    EXPECT_STREQ(reglages.Ymax, "Ymax=0.75");
    // The parameters panel is back, with the latches that are settings.
    EXPECT_EQ(widgets.bt[0].x1, parametres::nombre);
    EXPECT_STREQ(widgets.bt[parametres::disque].txt, "Disk");
    EXPECT_STREQ(widgets.bt[commun::champ_x].txt, "x(t)=COS(3*T)");
    EXPECT_STREQ(widgets.bt[commun::mode].txt, "2-D");
    EXPECT_EQ(widgets.bt[commun::auto_x].etat, 1);
    EXPECT_EQ(widgets.bt[commun::auto_y].etat, 0);
    EXPECT_EQ(widgets.bt[commun::ortho].etat, 1);
    // In 2-D the z formula is stored as EMPTY, so the entry is a 2-D one.
    EXPECT_STREQ(biblio.zz[4], "EMPTY");
    EXPECT_STREQ(biblio.nom[4], "EMPTY");
}

TEST_F(Panneau, ReturnChangesNothingAndKeepsTheLatches) {
    courbe_a_l_ecran();
    reglages.dimension = 3;
    pose_texte(reglages.x, "x(t,u)=T");
    pose_texte(reglages.y, "y(t,u)=U");
    pose_texte(reglages.z, "z(t,u)=T*U");
    widgets.bt[commun::auto_x].etat = 1;
    widgets.bt[commun::auto_y].etat = 1;
    clic_import();  // changes only the library in memory
    clic_retour();
    consulte_bibliotheque();

    EXPECT_EQ(reglages.dimension, 3);
    EXPECT_STREQ(reglages.x, "x(t,u)=T");
    EXPECT_STREQ(reglages.z, "z(t,u)=T*U");
    EXPECT_STREQ(widgets.bt[commun::champ_z].txt, "z(t,u)=T*U");
    EXPECT_STREQ(widgets.bt[commun::mode].txt, "3-D");
    EXPECT_EQ(plan.fen_x2, 1.25f);
    EXPECT_EQ(reglages.pas, 200);
    EXPECT_STREQ(reglages.Tmax, "tmax=2*PI");
    EXPECT_EQ(widgets.bt[commun::auto_x].etat, 1);
    EXPECT_EQ(widgets.bt[commun::auto_y].etat, 1);
    EXPECT_EQ(contenu("PLX-15.DAT").find("T*U"), std::string::npos) << "Import alone wrote the file";
}

TEST_F(Panneau, SurfaceEntryLoadedIn2DSwitchesModeAndKeepsThe2DFunction) {
    nouvelle_bibliotheque();
    pose_texte(biblio.nom[2], "Selle");
    pose_texte(biblio.xx[2], "x(t,u)=T");
    pose_texte(biblio.yy[2], "y(t,u)=U");
    pose_texte(biblio.zz[2], "z(t,u)=T*T-U*U");
    pose_texte(biblio.tmi[2], "tmin=)(");  // does not compile: 0, without a message
    pose_texte(biblio.tma[2], "tmax=2*PI");
    pose_texte(biblio.umi[2], "umin=t+1");  // t is 1 while the ranges are worked out
    pose_texte(biblio.uma[2], "um");        // shorter than its label
    biblio.xmi[2] = 3;
    biblio.xma[2] = -3;  // loaded as stored, not reordered
    biblio.ymi[2] = -2;
    biblio.yma[2] = 2;
    biblio.PAS[2] = 500;  // more than a surface takes
    biblio.DESS[2] = 2;
    ASSERT_EQ(sauve_bibliotheque("PLX-15.DAT"), sauvegarde::faite);

    courbe_a_l_ecran();
    clic_entree(2);
    clic_export();
    consulte_bibliotheque();

    EXPECT_EQ(reglages.dimension, 3);
    EXPECT_STREQ(reglages.x, "x(t,u)=T");
    EXPECT_STREQ(reglages.z, "z(t,u)=T*T-U*U");
    EXPECT_STREQ(widgets.bt[commun::champ_z].txt, "z(t,u)=T*T-U*U");
    EXPECT_STREQ(widgets.bt[commun::mode].txt, "3-D");
    EXPECT_STREQ(reglages.xsauv, "x(t)=COS(3*T)");
    EXPECT_STREQ(reglages.ysauv, "y(t)=SIN(2*T)");
    EXPECT_STREQ(reglages.zsauv, "");
    EXPECT_EQ(reglages.pas, 80);
    EXPECT_EQ(reglages.pas_2d, 200) << "the mode button brings back the 2-D count too";
    EXPECT_EQ(reglages.dessin, 2);
    EXPECT_EQ(reglages.t_min, 0);
    EXPECT_FLOAT_EQ(reglages.t_max, 6.2831855f);
    EXPECT_EQ(reglages.u_min, 2);
    EXPECT_EQ(reglages.u_max, 0);
    EXPECT_STREQ(reglages.Tmin, "tmin=)(");
    EXPECT_EQ(plan.fen_x1, 3);
    EXPECT_EQ(plan.fen_x2, -3);
    EXPECT_STREQ(reglages.Xmin, "Xmin=3");
}

TEST_F(Panneau, CurveEntryLoadedIn3DKeepsTheSurfaceFormulas) {
    nouvelle_bibliotheque();
    pose_texte(biblio.xx[0], "x(t)=T");
    pose_texte(biblio.yy[0], "y(t)=T*T");
    biblio.PAS[0] = 2;  // coarse, but a count the curve takes
    biblio.DESS[0] = 9;
    ASSERT_EQ(sauve_bibliotheque("PLX-15.DAT"), sauvegarde::faite);

    reglages.dimension = 3;
    pose_texte(reglages.x, "x(t,u)=U");
    pose_texte(reglages.y, "y(t,u)=T");
    pose_texte(reglages.z, "z(t,u)=1");
    clic_export();
    consulte_bibliotheque();

    EXPECT_EQ(reglages.dimension, 2);
    EXPECT_STREQ(reglages.x, "x(t)=T");
    EXPECT_STREQ(reglages.z, "");
    EXPECT_STREQ(widgets.bt[commun::mode].txt, "2-D");
    EXPECT_STREQ(reglages.xsauv, "x(t,u)=U");
    EXPECT_STREQ(reglages.zsauv, "z(t,u)=1");
    EXPECT_EQ(reglages.pas, 2);
    EXPECT_EQ(reglages.dessin, 0);
}

TEST_F(Panneau, RenamedAndSavedEntriesAreThereAtTheNextOpening) {
    courbe_a_l_ecran();
    clic_entree(0);  // the selected entry: its name is edited in place
    for (int i = 0; i < 5; ++i) headless::touche(8);
    headless::tape("Lissajous");
    headless::touche(touche_entree);
    clic_import();
    clic_sauve();
    clic_ok();
    clic_retour();
    panneau_seul();

    nouvelle_bibliotheque();
    clic_retour();
    panneau_seul();
    EXPECT_STREQ(biblio.nom[0], "Lissajous");
    EXPECT_STREQ(biblio.xx[0], "x(t)=COS(3*T)");
    EXPECT_EQ(biblio.xma[0], 1.25f);
    EXPECT_EQ(biblio.PAS[0], 200);
    EXPECT_EQ(biblio.DESS[0], 1);
    EXPECT_STREQ(biblio.nom[1], "EMPTY");
}

// The window's close button: at once without changes to save; with them (an
// Import, a rename) a question, whose answers save and end, end without
// saving, or go back to the panel.
TEST_F(Panneau, CloseWithChangesNotSavedAsksFirst) {
    enum reponse { aucune, sauver, abandonner, revenir };
    struct cas_fermeture {
        const char* cas;
        bool importe, renomme, sauve_avant;
        reponse choix;
        bool fin;           // the program ends (status 0)
        bool import_ecrit;  // the file then holds the Import
    };
    const cas_fermeture tous_les_cas[] = {
        {"no change: ends at once", false, false, false, aucune, true, false},
        {"an Import saved already: ends at once", true, false, true, aucune, true, true},
        {"an Import, Save: saved, then ends", true, false, false, sauver, true, true},
        {"an Import, Discard: ends without it", true, false, false, abandonner, true, false},
        {"an Import, Go back: the panel stays", true, false, false, revenir, false, false},
        {"a rename, Save: saved, then ends", false, true, false, sauver, true, false},
    };
    for (const cas_fermeture& c : tous_les_cas) {
        SCOPED_TRACE(c.cas);
        SetUp();
        std::remove("PLX-15.DAT");
        ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
        courbe_a_l_ecran();
        if (c.importe) clic_import();
        if (c.renomme) {
            clic_entree(0);
            headless::tape("X");
            headless::touche(touche_entree);
        }
        if (c.sauve_avant) {
            clic_sauve();
            clic_ok();
        }
        headless::ferme();
        const int clics_avant = headless::evenements_en_attente();
        if (c.choix != aucune) headless::clic(c.choix == sauver ? 180 : c.choix == abandonner ? 253 : 328, 226);
        if (!c.fin) clic_retour();
        int statut = -1;
        try {
            panneau_seul();
        } catch (const headless::Sortie& sortie) {
            statut = sortie.status;
        }
        EXPECT_EQ(statut, c.fin ? 0 : -1);
        EXPECT_EQ(headless::evenements_en_attente(), 0) << "every click was taken, of " << clics_avant;
        ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
        EXPECT_EQ(std::strcmp(biblio.xx[0], "x(t)=COS(3*T)") == 0, c.import_ecrit);
        EXPECT_EQ(std::strchr(biblio.nom[0], 'X') != nullptr, c.renomme && c.choix == sauver) << biblio.nom[0];
    }
}

// The question, before it is answered.
TEST_F(Panneau, CloseQuestionNamesTheChangesAndItsAnswers) {
    clic_import();
    headless::ferme();
    EXPECT_THROW(panneau_seul(), headless::Bloque);
    verifie_boite("INFO !", "Save the library changes?");
}

TEST_F(Panneau, SaveSaysSo) {
    clic_sauve();
    EXPECT_THROW(panneau_seul(), headless::Bloque);
    verifie_boite("INFO !", "Library saved as: PLX-15.DAT");
}

// The disk fills after 1000 bytes, in a child: the new library takes 1680.
TEST_F(Panneau, FailedSaveShowsAnErrorAndKeepsTheOldFile) {
    ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
    const std::string avant = contenu("PLX-15.DAT");
    courbe_a_l_ecran();
    clic_import();
    clic_sauve();
    EXPECT_EXIT(
        {
            disque_plein_apres(1000);
            try {
                panneau_seul();
            } catch (const headless::Bloque&) {
            }
            verifie_boite("ERROR !", "Cannot write PLX-15.DAT");
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(contenu("PLX-15.DAT"), avant);
    EXPECT_EQ(noms_du_dossier(), std::vector<std::string>{"PLX-15.DAT"});
}

TEST_F(Panneau, ReadOnlyLibraryShowsAnErrorAndKeepsItsBytesAndMode) {
    ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
    const std::string avant = contenu("PLX-15.DAT");
    chmod("PLX-15.DAT", 0444);
    courbe_a_l_ecran();
    clic_import();
    clic_sauve();
    EXPECT_THROW(panneau_seul(), headless::Bloque);
    verifie_boite("ERROR !", "PLX-15.DAT is read-only");
    EXPECT_EQ(contenu("PLX-15.DAT"), avant);
    struct stat etat {};
    ASSERT_EQ(stat("PLX-15.DAT", &etat), 0);
    EXPECT_EQ(etat.st_mode & 0777, 0444u);
}

// A library with a second name: replacing it would leave the old bytes under
// the other name, so Save refuses, and both names keep the one file.
TEST_F(Panneau, LibraryWithHardLinksShowsAnErrorAndStaysOneFile) {
    ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
    const std::string avant = contenu("PLX-15.DAT");
    ASSERT_EQ(link("PLX-15.DAT", "ailleurs.dat"), 0);
    courbe_a_l_ecran();
    clic_import();
    clic_sauve();
    EXPECT_THROW(panneau_seul(), headless::Bloque);
    verifie_boite("ERROR !", "PLX-15.DAT has hard links");
    EXPECT_EQ(contenu("PLX-15.DAT"), avant);
    struct stat ici {
    }, ailleurs{};
    ASSERT_EQ(stat("PLX-15.DAT", &ici), 0);
    ASSERT_EQ(stat("ailleurs.dat", &ailleurs), 0);
    EXPECT_EQ(ici.st_ino, ailleurs.st_ino);
    EXPECT_EQ(noms_du_dossier(), (std::vector<std::string>{"PLX-15.DAT", "ailleurs.dat"}));
}

// Another program holds the library's lock and does not let go: after its
// seconds of trying, Save says so and leaves the file as it was.
TEST_F(Panneau, LibraryLockedByAnotherProgramIsReportedInUseAndKept) {
    ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
    const std::string avant = contenu("PLX-15.DAT");
    const int autre = open("PLX-15.DAT", O_RDONLY);
    ASSERT_EQ(flock(autre, LOCK_EX | LOCK_NB), 0);
    courbe_a_l_ecran();
    clic_import();
    clic_sauve();
    EXPECT_THROW(panneau_seul(), headless::Bloque);
    verifie_boite("ERROR !", "PLX-15.DAT is in use");
    close(autre);
    EXPECT_EQ(contenu("PLX-15.DAT"), avant);
    EXPECT_EQ(noms_du_dossier(), std::vector<std::string>{"PLX-15.DAT"});
}

// A directory, or a FIFO that no one writes into, under the library's name:
// an error box over the parameters panel, which stays with the formulas.
TEST_F(Panneau, UnusableLibraryShowsAnErrorAndLeavesThePanelClosedAndTheFormulasKept) {
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a directory");
        const DossierTemporaire ici;
        if (fifo) mkfifo("PLX-15.DAT", 0644);
        else std::filesystem::create_directory("PLX-15.DAT");
        ecran_parametres();
        copie(reglages.x, "x(t)=T*T");
        const short nombre = widgets.bt[0].x1;
        alarm(10);  // ends the test program if the open blocks
        EXPECT_THROW(panneau_seul(), headless::Bloque) << "returned without waiting for OK";
        verifie_boite("ERROR !", "Impossible to write on the", "disk.");

        ecran_parametres();
        copie(reglages.x, "x(t)=T*T");
        headless::clic(255, 236);  // the OK of the two-line box
        EXPECT_EQ(disque().fin, fin_disque::illisible);
        alarm(0);
        EXPECT_EQ(headless::evenements_en_attente(), 0);
        EXPECT_EQ(widgets.bt[0].x1, nombre) << "the library panel was laid out";
        EXPECT_STREQ(reglages.x, "x(t)=T*T");
        EXPECT_NE(std::filesystem::status("PLX-15.DAT").type(), std::filesystem::file_type::regular);
    }
}

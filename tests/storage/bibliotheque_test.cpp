// The library file on its own: the new file, what the reader makes of short,
// damaged and foreign files, and the atomic writer.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <utility>
#include <vector>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "outils.h"
#include "storage/STORAGE.h"
#include "storage/fichiers.h"

namespace {

bool lit_chemin(const std::string& chemin) {
    std::FILE* f = std::fopen(chemin.c_str(), "rb");
    if (f == nullptr) return false;
    lit_bibliotheque(f);
    std::fclose(f);
    return true;
}

void attend_entree_par_defaut(int k) {
    SCOPED_TRACE(k);
    for (const char* t : {biblio.nom[k], biblio.xx[k], biblio.yy[k], biblio.zz[k]}) EXPECT_STREQ(t, "EMPTY");
    EXPECT_STREQ(biblio.tmi[k], "tmin=-10");
    EXPECT_STREQ(biblio.tma[k], "tmax=10");
    EXPECT_STREQ(biblio.umi[k], "umin=-10");
    EXPECT_STREQ(biblio.uma[k], "umax=10");
    EXPECT_EQ(biblio.xmi[k], -10);
    EXPECT_EQ(biblio.xma[k], 10);
    EXPECT_EQ(biblio.ymi[k], -10);
    EXPECT_EQ(biblio.yma[k], 10);
    EXPECT_EQ(biblio.PAS[k], 50);
    EXPECT_EQ(biblio.DESS[k], 0);
}

// A text the writer can put on one line and the reader take back whole.
void attend_texte_utilisable(const char (&t)[80]) {
    ASSERT_NE(std::memchr(t, '\0', sizeof t), nullptr);
    EXPECT_GT(std::strlen(t), 0u);
    for (const char* p = t; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        EXPECT_TRUE(c > ' ' && c != 127) << "byte " << int(c);
    }
}

// Another program's Save, made while this one's library stays in memory:
// the file on disk becomes a new library with what `change` puts into it.
template <class Changement>
void autre_programme_fait(Changement change) {
    std::FILE* ici = std::tmpfile();
    ASSERT_NE(ici, nullptr);
    ecrit_entrees(ici);
    nouvelle_bibliotheque();
    change();
    std::FILE* disque = std::fopen("PLX-15.DAT", "wb");
    ASSERT_NE(disque, nullptr);
    EXPECT_TRUE(ecrit_entrees(disque));
    std::fclose(disque);
    std::rewind(ici);
    lit_bibliotheque(ici);
    std::fclose(ici);
}

// The other program's new library has these names.
void autre_programme_sauve(std::initializer_list<std::pair<int, const char*>> noms) {
    autre_programme_fait([&] {
        for (const auto& [k, n] : noms) std::snprintf(biblio.nom[k], 80, "%s", n);
    });
}

class Fichier : public ::testing::Test {
protected:
    DossierTemporaire dossier;
};

}  // namespace

TEST_F(Fichier, MissingLibraryIsCreatedAsTheNewFileOf210Lines) {
    ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
    EXPECT_EQ(contenu("PLX-15.DAT"), fichier_neuf());
    EXPECT_EQ(noms_du_dossier(), std::vector<std::string>{"PLX-15.DAT"});
    for (int k = 0; k < nbr_entrees; ++k) {
        EXPECT_STREQ(biblio.nom[k], "EMPTY");
        EXPECT_EQ(biblio.xmi[k], 0);
        EXPECT_EQ(biblio.PAS[k], 0);
        EXPECT_FALSE(entree_definie(k));
    }
}

TEST_F(Fichier, FileThatEndsEarlyGivesTheDefaultsForEveryMissingValue) {
    ASSERT_TRUE(lit_chemin(donnee("court.dat")));
    EXPECT_STREQ(biblio.nom[0], "Cercle");
    EXPECT_STREQ(biblio.xx[0], "x(t)=COS(T)");
    EXPECT_STREQ(biblio.tma[0], "tmax=2*PI");
    EXPECT_EQ(biblio.xmi[0], -1.5f);
    EXPECT_EQ(biblio.yma[0], 1.0f);
    EXPECT_EQ(biblio.PAS[0], 100);
    EXPECT_EQ(biblio.DESS[0], 2);

    // The second entry stops after its x formula.
    EXPECT_STREQ(biblio.nom[1], "Second");
    EXPECT_STREQ(biblio.xx[1], "x(t)=T");
    EXPECT_STREQ(biblio.yy[1], "EMPTY");
    EXPECT_STREQ(biblio.tmi[1], "tmin=-10");
    EXPECT_EQ(biblio.xmi[1], -10);
    EXPECT_EQ(biblio.PAS[1], 50);
    for (int k = 2; k < nbr_entrees; ++k) attend_entree_par_defaut(k);
}

TEST_F(Fichier, EmptyFileGivesTheDefaultsEverywhere) {
    ecrit_fichier("PLX-15.DAT", "");
    ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
    for (int k = 0; k < nbr_entrees; ++k) attend_entree_par_defaut(k);
    EXPECT_EQ(contenu("PLX-15.DAT"), "") << "an existing file is read, not replaced";
}

TEST_F(Fichier, BadValuesAreCutDefaultedOrBroughtInRange) {
    ASSERT_TRUE(lit_chemin(donnee("mauvais.dat")));

    // A 100-character name is cut to 79; the values after it keep their places.
    EXPECT_EQ(std::string(biblio.nom[0]), "N" + std::string(78, 'a'));
    EXPECT_STREQ(biblio.xx[0], "x(t)=T");
    EXPECT_STREQ(biblio.tmi[0], "tmin=-1");

    struct Reel {
        const char* ecrit;
        float lu, attendu;
    };
    for (const Reel& r :
         {Reel{"abc", biblio.xmi[0], -10}, Reel{"1e50", biblio.xma[0], 10}, Reel{"nan", biblio.ymi[0], -10},
          Reel{"12x", biblio.yma[0], 10}, Reel{"1.5", biblio.xmi[1], 1.5f}, Reel{"inf", biblio.xma[1], 10},
          Reel{"-2", biblio.ymi[1], -2}, Reel{"+3", biblio.yma[1], 3}}) {
        SCOPED_TRACE(r.ecrit);
        EXPECT_EQ(r.lu, r.attendu);
    }

    struct Entier {
        const char* cas;
        int k;
        short pas, style;
    };
    for (const Entier& e : {Entier{"2-D count -3, style 7", 0, 5, 0}, Entier{"3-D count 500, style -1", 1, 80, 0},
                            Entier{"2-D count beyond 16 bits, style 2.5", 2, 32767, 0}}) {
        SCOPED_TRACE(e.cas);
        EXPECT_EQ(pas_entree(e.k), e.pas);
        EXPECT_EQ(dessin_entree(e.k), e.style);
    }
    // The values stay as read, so that a Save writes back what the file said.
    EXPECT_EQ(biblio.PAS[0], -3);
    EXPECT_EQ(biblio.DESS[0], 7);
    EXPECT_TRUE(entree_3d(1));
    EXPECT_FALSE(entree_3d(2));
    for (int k = 3; k < nbr_entrees; ++k) attend_entree_par_defaut(k);
}

TEST_F(Fichier, BinaryGarbageLeavesOnlyUsableValues) {
    ASSERT_TRUE(lit_chemin(donnee("binaire.bin")));
    for (int k = 0; k < nbr_entrees; ++k) {
        SCOPED_TRACE(k);
        for (const auto* t : {&biblio.nom[k], &biblio.xx[k], &biblio.yy[k], &biblio.zz[k], &biblio.tmi[k],
                              &biblio.tma[k], &biblio.umi[k], &biblio.uma[k]})
            attend_texte_utilisable(*t);
        for (const float v : {biblio.xmi[k], biblio.xma[k], biblio.ymi[k], biblio.yma[k]})
            EXPECT_TRUE(std::isfinite(v));
    }
}

TEST_F(Fichier, BlankAndSurplusLinesChangeNothing) {
    std::string texte = fichier_neuf();
    texte.insert(entree_neuve().size(), "\r\n\r\n   \t\r\n");
    texte += "surplus\r\n1.0\r\n";
    ecrit_fichier("PLX-15.DAT", texte);
    ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
    ASSERT_EQ(sauve_bibliotheque("copie.dat"), sauvegarde::faite);
    EXPECT_EQ(contenu("copie.dat"), fichier_neuf());
}

TEST_F(Fichier, SavedLibraryReadsBackTheSame) {
    nouvelle_bibliotheque();
    std::snprintf(biblio.nom[0], 80, "Spirale");
    std::snprintf(biblio.xx[0], 80, "x(t)=T*COS(T)");
    std::snprintf(biblio.yy[0], 80, "y(t)=T*SIN(T)");
    std::snprintf(biblio.tma[0], 80, "tmax=6*PI");
    biblio.xmi[0] = -20.25f;
    biblio.xma[0] = 1234567.0f;
    biblio.ymi[0] = -0.125f;
    biblio.yma[0] = 3.0f;
    biblio.PAS[0] = 1000;
    biblio.DESS[0] = 0;
    std::snprintf(biblio.nom[14], 80, "Selle");
    std::snprintf(biblio.xx[14], 80, "x(t,u)=T");
    std::snprintf(biblio.yy[14], 80, "y(t,u)=U");
    std::snprintf(biblio.zz[14], 80, "z(t,u)=T*T-U*U");
    biblio.PAS[14] = 30;
    biblio.DESS[14] = 2;
    std::snprintf(biblio.yy[7], 80, "%s", "");  // an empty text goes out as EMPTY, keeping the lines in step
    ASSERT_EQ(sauve_bibliotheque("PLX-15.DAT"), sauvegarde::faite);

    const std::string ecrit = contenu("PLX-15.DAT");
    nouvelle_bibliotheque();
    ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
    EXPECT_STREQ(biblio.nom[0], "Spirale");
    EXPECT_STREQ(biblio.tma[0], "tmax=6*PI");
    EXPECT_EQ(biblio.xmi[0], -20.25f);
    EXPECT_EQ(biblio.xma[0], 1234567.0f);
    EXPECT_EQ(biblio.ymi[0], -0.125f);
    EXPECT_EQ(biblio.PAS[0], 1000);
    EXPECT_STREQ(biblio.zz[14], "z(t,u)=T*T-U*U");
    EXPECT_EQ(biblio.DESS[14], 2);
    EXPECT_STREQ(biblio.yy[7], "EMPTY");
    ASSERT_EQ(sauve_bibliotheque("encore.dat"), sauvegarde::faite);
    EXPECT_EQ(contenu("encore.dat"), ecrit);

    std::size_t lignes = 0;
    for (std::size_t i = 0; i < ecrit.size(); ++i)
        if (ecrit[i] == '\n') {
            ++lignes;
            EXPECT_TRUE(i > 0 && ecrit[i - 1] == '\r');
        }
    EXPECT_EQ(lignes, 210u);
    EXPECT_NE(ecrit.find("\r\n-20.250000\r\n1234567.000000\r\n-0.125000\r\n3.000000\r\n1000\r\n0\r\n"),
              std::string::npos);
}

// The temporary name of a save is its own: whatever another program or an
// earlier crash left under "PLX-15.DAT.tmp" neither stops the library from
// being created and saved nor is touched.
TEST_F(Fichier, StrayTemporaryOfAnyKindNeverStopsCreatingOrSaving) {
    using std::filesystem::file_type;
    struct Reste {
        const char* cas;
        void (*pose)();
        file_type type;
    };
    for (const Reste& r : {
             Reste{"a file", [] { ecrit_fichier("PLX-15.DAT.tmp", "reste"); }, file_type::regular},
             Reste{"a read-only file",
                   [] {
                       ecrit_fichier("PLX-15.DAT.tmp", "reste");
                       chmod("PLX-15.DAT.tmp", 0444);
                   },
                   file_type::regular},
             Reste{"a directory with a file in it",
                   [] {
                       std::filesystem::create_directory("PLX-15.DAT.tmp");
                       ecrit_fichier("PLX-15.DAT.tmp/dedans", "x");
                   },
                   file_type::directory},
             Reste{"a FIFO", [] { mkfifo("PLX-15.DAT.tmp", 0644); }, file_type::fifo},
             Reste{"a link to nowhere", [] { std::filesystem::create_symlink("nulle-part", "PLX-15.DAT.tmp"); },
                   file_type::symlink},
         }) {
        SCOPED_TRACE(r.cas);
        const DossierTemporaire ici;
        r.pose();
        ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
        EXPECT_EQ(contenu("PLX-15.DAT"), fichier_neuf());
        std::snprintf(biblio.nom[3], 80, "Neuf");
        biblio.entree_changee[3].nom = true;
        EXPECT_EQ(sauve_bibliotheque("PLX-15.DAT"), sauvegarde::faite);
        EXPECT_NE(contenu("PLX-15.DAT").find("Neuf"), std::string::npos);
        EXPECT_EQ(std::filesystem::symlink_status("PLX-15.DAT.tmp").type(), r.type);
        EXPECT_EQ(noms_du_dossier(), (std::vector<std::string>{"PLX-15.DAT", "PLX-15.DAT.tmp"}));
    }
}

// A program killed during a Save leaves its temporary file: a later Save
// removes those under the library's temporary names once they are old, and
// leaves whatever could still be another save at work or is not its own,
// the user's files under the names of earlier versions among them.
TEST_F(Fichier, LeftoversOfKilledSavesAreRemovedOnceOld) {
    struct Reste {
        const char* nom;
        bool vieux, dossier, reste_la;
    };
    // clang-format off
    constexpr Reste restes[] = {
        {"PLX-15.DAT.plovix-k3x9q2.tmp", true, false, false},  // a killed Save's, an hour old
        {"PLX-15.DAT.plovix-b7m1z0.tmp", false, false, true},  // fresh: maybe another program's at work
        {"PLX-15.DAT.plovix-Q3X9Q2.tmp", true, false, true},   // no name this program makes
        {"PLX-15.DAT.plovix-a1b2c3.tmp", true, true, true},    // a directory
        {"PLOVIX.BMP.plovix-k3x9q2.tmp", true, false, true},   // another file's
        {"PLX-15.DAT.k3x9q2.tmp", true, false, true},          // a user's file, or an earlier version's
        {"PLX-15.DAT.tmp", true, false, true},
    };
    // clang-format on
    ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
    for (const Reste& r : restes) {
        if (r.dossier) std::filesystem::create_directory(r.nom);
        else ecrit_fichier(r.nom, "reste");
        if (r.vieux)
            std::filesystem::last_write_time(r.nom,
                                             std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    EXPECT_EQ(sauve_bibliotheque("PLX-15.DAT"), sauvegarde::faite);
    for (const Reste& r : restes) EXPECT_EQ(std::filesystem::exists(r.nom), r.reste_la) << r.nom;
}

// Nothing but a regular file is ever opened: a FIFO with no writer would
// hold an open for reading for ever, a device might answer anything. The
// alarm ends the test program if one of them blocks.
TEST_F(Fichier, SpecialFilesNamedLikeTheLibraryAreRefusedWithoutBlocking) {
    using std::filesystem::create_symlink;
    struct Special {
        const char* cas;
        void (*pose)();
    };
    for (const Special& sp : {
             Special{"a FIFO", [] { mkfifo("PLX-15.DAT", 0644); }},
             Special{"a link to a FIFO",
                     [] {
                         mkfifo("tube", 0644);
                         create_symlink("tube", "PLX-15.DAT");
                     }},
             Special{"a directory", [] { std::filesystem::create_directory("PLX-15.DAT"); }},
             Special{"a link to a device", [] { create_symlink("/dev/null", "PLX-15.DAT"); }},
             Special{"a socket",
                     [] {
                         const int s = socket(AF_UNIX, SOCK_STREAM, 0);
                         sockaddr_un adresse{};
                         adresse.sun_family = AF_UNIX;
                         std::snprintf(adresse.sun_path, sizeof adresse.sun_path, "PLX-15.DAT");
                         bind(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse);
                         close(s);
                     }},
         }) {
        SCOPED_TRACE(sp.cas);
        const DossierTemporaire ici;
        sp.pose();
        const auto avant = std::filesystem::status("PLX-15.DAT").type();
        ASSERT_NE(avant, std::filesystem::file_type::not_found);
        alarm(10);
        EXPECT_FALSE(charge_bibliotheque("PLX-15.DAT"));
        EXPECT_EQ(sauve_bibliotheque("PLX-15.DAT"), sauvegarde::ratee);
        alarm(0);
        EXPECT_EQ(std::filesystem::status("PLX-15.DAT").type(), avant) << "the special file was replaced";
    }
}

// Mode 444 is the user's way to protect the library; it holds even for the
// super-user, whom the system would let replace it.
TEST_F(Fichier, ReadOnlyLibraryIsNotReplaced) {
    ecrit_fichier("PLX-15.DAT", "ancien\r\n");
    chmod("PLX-15.DAT", 0444);
    nouvelle_bibliotheque();
    biblio.entree_changee[0] = {true, true};
    EXPECT_EQ(sauve_bibliotheque("PLX-15.DAT"), sauvegarde::protegee);
    EXPECT_EQ(contenu("PLX-15.DAT"), "ancien\r\n");
    struct stat etat {};
    ASSERT_EQ(stat("PLX-15.DAT", &etat), 0);
    EXPECT_EQ(etat.st_mode & 0777, 0444u);
    EXPECT_EQ(noms_du_dossier(), std::vector<std::string>{"PLX-15.DAT"});
}

TEST_F(Fichier, SaveKeepsTheModeOfTheFileItReplaces) {
    ecrit_fichier("PLX-15.DAT", "");
    chmod("PLX-15.DAT", 0600);
    ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
    EXPECT_EQ(sauve_bibliotheque("PLX-15.DAT"), sauvegarde::faite);
    struct stat etat {};
    ASSERT_EQ(stat("PLX-15.DAT", &etat), 0);
    EXPECT_EQ(etat.st_mode & 0777, 0600u);
}

// The temporary file is the library's before a byte goes in: a kill at any
// moment leaves no copy that more people may read than the library, and the
// library saved by the super-user stays its owner's.
TEST_F(Fichier, TemporaryFileHasTheOwnerAndModeOfTheLibraryBeforeAnyByteIsWritten) {
    constexpr uid_t personne = 65534;
    const bool super_utilisateur = geteuid() == 0;
    const mode_t masque = umask(0);
    struct Cas {
        const char* cas;
        bool existe;
        mode_t mode, attendu;
    };
    for (const Cas& c : {Cas{"a private library", true, 0600, 0600}, Cas{"a library its group reads", true, 0640, 0640},
                         Cas{"no library yet", false, 0, 0666}}) {
        SCOPED_TRACE(c.cas);
        const DossierTemporaire ici;
        if (c.existe) {
            ecrit_fichier("PLX-15.DAT", "ancien\r\n");
            chmod("PLX-15.DAT", c.mode);
            if (super_utilisateur) {
                ASSERT_EQ(chown("PLX-15.DAT", personne, personne), 0);
            }
        }
        remplacement r("PLX-15.DAT");
        ASSERT_NE(r.flux(), nullptr);
        const std::vector<std::string> noms = noms_du_dossier();
        const auto temporaire =
            std::find_if(noms.begin(), noms.end(), [](const std::string& n) { return n != "PLX-15.DAT"; });
        ASSERT_NE(temporaire, noms.end());
        struct stat etat {};
        ASSERT_EQ(stat(temporaire->c_str(), &etat), 0);
        EXPECT_EQ(etat.st_size, 0);
        EXPECT_EQ(etat.st_mode & 0777, c.attendu);
        if (super_utilisateur && c.existe) {
            EXPECT_EQ(etat.st_uid, personne);
            EXPECT_EQ(etat.st_gid, personne);
        }
        std::fputs("nouveau\r\n", r.flux());
        ASSERT_TRUE(r.termine());
        ASSERT_EQ(stat("PLX-15.DAT", &etat), 0);
        EXPECT_EQ(etat.st_mode & 0777, c.attendu);
        if (super_utilisateur && c.existe) {
            EXPECT_EQ(etat.st_uid, personne) << "the library became the super-user's";
            EXPECT_EQ(etat.st_gid, personne);
        }
        EXPECT_EQ(noms_du_dossier(), std::vector<std::string>{"PLX-15.DAT"});
    }
    umask(masque);
}

// A library shared from elsewhere through links, relative ones each read from
// its own folder: the file at the end of them is updated, and the links stay.
TEST_F(Fichier, LibraryThatIsALinkIsSavedIntoTheFileItLeadsTo) {
    std::filesystem::create_directory("partage");
    std::filesystem::create_symlink("commune.dat", "partage/lien.dat");
    std::filesystem::create_symlink("partage/lien.dat", "PLX-15.DAT");
    // No file at the end yet: it is created there.
    ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
    EXPECT_EQ(contenu("partage/commune.dat"), fichier_neuf());

    std::snprintf(biblio.nom[2], 80, "Partagee");
    biblio.entree_changee[2].nom = true;
    EXPECT_EQ(sauve_bibliotheque("PLX-15.DAT"), sauvegarde::faite);
    EXPECT_TRUE(std::filesystem::is_symlink("PLX-15.DAT"));
    EXPECT_EQ(std::filesystem::read_symlink("PLX-15.DAT"), "partage/lien.dat");
    EXPECT_TRUE(std::filesystem::is_symlink("partage/lien.dat"));
    EXPECT_NE(contenu("partage/commune.dat").find("Partagee"), std::string::npos);
    EXPECT_EQ(noms_du_dossier(), (std::vector<std::string>{"PLX-15.DAT", "partage"}));
    EXPECT_EQ(noms_du_dossier("partage"), (std::vector<std::string>{"commune.dat", "lien.dat"}));
}

// What another window saved meanwhile stays, but for the entries changed
// here; once saved, an entry is no longer this window's to write back.
TEST_F(Fichier, SaveWritesTheEntriesChangedHereOverWhatTheDiskHolds) {
    ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
    std::snprintf(biblio.nom[0], 80, "Ici");
    biblio.PAS[0] = 77;
    biblio.entree_changee[0] = {true, true};

    // Another program saves entries 0 and 1 before this one saves.
    autre_programme_sauve({{0, "Autre0"}, {1, "Autre1"}});
    EXPECT_EQ(sauve_bibliotheque("PLX-15.DAT"), sauvegarde::faite);
    EXPECT_STREQ(biblio.nom[0], "Ici");
    EXPECT_EQ(biblio.PAS[0], 77);
    EXPECT_STREQ(biblio.nom[1], "Autre1") << "the memory holds the merged library";
    nouvelle_bibliotheque();
    ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
    EXPECT_STREQ(biblio.nom[0], "Ici");
    EXPECT_EQ(biblio.PAS[0], 77);
    EXPECT_STREQ(biblio.nom[1], "Autre1");
    EXPECT_STREQ(biblio.nom[2], "EMPTY");

    // Saved again with nothing changed here: the other program's new entry 0 stays.
    autre_programme_sauve({{0, "Autre0bis"}});
    EXPECT_EQ(sauve_bibliotheque("PLX-15.DAT"), sauvegarde::faite);
    EXPECT_STREQ(biblio.nom[0], "Autre0bis");
}

// A rename here carries only the name and an Import only the function: what
// the other program saved into the same entry meanwhile stays beside it.
TEST_F(Fichier, ARenameCarriesOnlyTheNameAndAnImportOnlyTheFunction) {
    ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
    std::snprintf(biblio.nom[9], 80, "Renamed");
    biblio.entree_changee[9].nom = true;
    std::snprintf(biblio.xx[4], 80, "x(t)=T");
    std::snprintf(biblio.yy[4], 80, "y(t)=SIN(T)");
    biblio.PAS[4] = 300;
    biblio.entree_changee[4].fonction = true;

    autre_programme_fait([] {
        std::snprintf(biblio.xx[9], 80, "x(t)=3*T");
        std::snprintf(biblio.yy[9], 80, "y(t)=COS(T)");
        biblio.PAS[9] = 200;
        std::snprintf(biblio.nom[4], 80, "Sine");
    });
    EXPECT_EQ(sauve_bibliotheque("PLX-15.DAT"), sauvegarde::faite);
    nouvelle_bibliotheque();
    ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
    EXPECT_STREQ(biblio.nom[9], "Renamed");
    EXPECT_STREQ(biblio.xx[9], "x(t)=3*T") << "the rename wrote back the formulas it never changed";
    EXPECT_STREQ(biblio.yy[9], "y(t)=COS(T)");
    EXPECT_EQ(biblio.PAS[9], 200);
    EXPECT_STREQ(biblio.nom[4], "Sine") << "the Import wrote back the name it never changed";
    EXPECT_STREQ(biblio.xx[4], "x(t)=T");
    EXPECT_STREQ(biblio.yy[4], "y(t)=SIN(T)");
    EXPECT_EQ(biblio.PAS[4], 300);
}

// Two programs saving their own entry at once, over and over, while a third
// reads the file: every Save succeeds, both entries end as last saved, the
// reader never sees a partial file, no temporary file is left.
TEST_F(Fichier, ConcurrentSavesOfTwoProgramsLoseNothing) {
    ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
    constexpr int tours = 40;
    const auto sauveur = [](int k) {
        int ratees = 0;
        for (int i = 0; i < tours; ++i) {
            std::snprintf(biblio.nom[k], 80, "P%d-%d", k, i);
            biblio.entree_changee[k].nom = true;
            if (sauve_bibliotheque("PLX-15.DAT") != sauvegarde::faite) ++ratees;
        }
        return ratees;
    };
    std::vector<pid_t> enfants;
    for (int k = 0; k < 2; ++k) {
        const pid_t p = fork();
        if (p == 0) std::_Exit(sauveur(k));
        enfants.push_back(p);
    }
    const pid_t lecteur = fork();
    if (lecteur == 0) {
        int partiels = 0;
        for (int i = 0; i < 400; ++i) {
            const std::string texte = contenu("PLX-15.DAT");
            if (std::count(texte.begin(), texte.end(), '\n') != 210) ++partiels;
        }
        std::_Exit(partiels > 0 ? 1 : 0);
    }
    enfants.push_back(lecteur);
    for (const pid_t p : enfants) {
        int statut = -1;
        ASSERT_EQ(waitpid(p, &statut, 0), p);
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0)
            << (p == lecteur ? "the reader saw a partial file" : "a Save failed");
    }
    ASSERT_TRUE(charge_bibliotheque("PLX-15.DAT"));
    EXPECT_STREQ(biblio.nom[0], "P0-39");
    EXPECT_STREQ(biblio.nom[1], "P1-39");
    EXPECT_EQ(noms_du_dossier(), std::vector<std::string>{"PLX-15.DAT"});
}

TEST_F(Fichier, SaveIntoAReadOnlyDirectoryFailsAndKeepsTheOldFile) {
    std::filesystem::permissions(".", std::filesystem::perms::owner_all | std::filesystem::perms::others_read |
                                          std::filesystem::perms::others_exec);
    std::filesystem::create_directory("lecture");
    ecrit_fichier("lecture/PLX-15.DAT", "ancien\r\n");
    chmod("lecture", 0555);
    nouvelle_bibliotheque();
    // The save runs in a child without privileges; its status is 0 when it failed.
    EXPECT_EXIT(std::_Exit(!sans_privileges()                                              ? 2
                           : sauve_bibliotheque("lecture/PLX-15.DAT") == sauvegarde::faite ? 1
                                                                                           : 0),
                ::testing::ExitedWithCode(0), "");
    chmod("lecture", 0755);
    EXPECT_EQ(contenu("lecture/PLX-15.DAT"), "ancien\r\n");
    EXPECT_EQ(noms_du_dossier("lecture"), std::vector<std::string>{"PLX-15.DAT"});
}

TEST_F(Fichier, SaveOntoAFullDiskFailsAndKeepsTheOldFile) {
    ecrit_fichier("PLX-15.DAT", "ancien\r\n");
    nouvelle_bibliotheque();
    // The new file takes 1680 bytes; the disk fills after 1000.
    EXPECT_EXIT((disque_plein_apres(1000), std::_Exit(sauve_bibliotheque("PLX-15.DAT") == sauvegarde::faite ? 1 : 0)),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(contenu("PLX-15.DAT"), "ancien\r\n");
    EXPECT_EQ(noms_du_dossier(), std::vector<std::string>{"PLX-15.DAT"});
}

TEST_F(Fichier, LibraryThatIsADirectoryIsUnusableAndNotReplaced) {
    std::filesystem::create_directory("PLX-15.DAT");
    EXPECT_FALSE(charge_bibliotheque("PLX-15.DAT"));
    EXPECT_TRUE(std::filesystem::is_directory("PLX-15.DAT"));
}

// The folder worked in: -C DIR as it is named, the user's data folder made on
// the first start with a copy of the example library, and how a message box
// names the folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "dossier_temporaire.h"
#include "shell/dossier.h"

namespace fs = std::filesystem;

namespace {

// Checks which folder the program works in, by running the real calls in a temporary folder and
// then looking at the disk and the current folder. The calls under test answer with an empty
// string once the folder is entered and with a message otherwise, so each case compares that
// answer and then where the process stands. HOME, XDG_DATA_HOME and the current folder belong to
// the whole process: the fixture puts the two variables back, and the loops set the current folder
// again where a case depends on it.
std::string contenu(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the next call reads it. A file already there is emptied first.
void ecrit(const fs::path& p, const std::string& texte) { std::ofstream(p, std::ios::binary) << texte; }

// HOME and XDG_DATA_HOME as a test sets them, put back afterwards.
class Dossier : public testing::Test {
protected:
    // The value is copied into a string because the pointer from getenv may not outlive a later
    // setenv. A variable that is not set stays an empty optional, which differs from one set to
    // "".
    void SetUp() override {
        for (auto& [nom, valeur] : gardees)
            if (const char* v = std::getenv(nom)) valeur = v;
    }
    void TearDown() override {
        for (auto& [nom, valeur] : gardees) {
            if (valeur) setenv(nom, valeur->c_str(), 1);
            else unsetenv(nom);
        }
    }
    // Null removes the variable while "" leaves it set but empty; the tests need both.
    static void pose(const char* nom, const char* valeur) {
        if (valeur) setenv(nom, valeur, 1);
        else unsetenv(nom);
    }
    std::pair<const char*, std::optional<std::string>> gardees[2] = {{"HOME", {}}, {"XDG_DATA_HOME", {}}};
};

}  // namespace

TEST_F(Dossier, DirectoryIsEnteredOnlyWhenItIsAFolderThatCanBeWrittenInto) {
    const DossierTemporaire ici;
    fs::create_directory("dedans");
    ecrit("fichier", "x");
    fs::create_directory("lecture");
    // Reading and searching stay allowed, so the missing write permission alone is the ground for
    // refusal.
    fs::permissions("lecture", fs::perms::owner_read | fs::perms::owner_exec);
    struct Cas {
        const char* dossier;
        const char* faute;  // nullptr: entered
    };
    // '$HOME' goes in as plain characters and must be looked up as such, not expanded. Permission
    // bits do not stop the super-user, so under that account 'lecture' counts as a folder to be
    // entered.
    for (const Cas& c :
         {Cas{"", "no folder named"}, Cas{"absent", "cannot work in 'absent': No such file or directory"},
          Cas{"fichier", "cannot work in 'fichier': it is not a folder"},
          Cas{"$HOME", "cannot work in '$HOME': No such file or directory"},
          Cas{"lecture", geteuid() == 0 ? nullptr : "cannot work in 'lecture': it cannot be written into"},
          Cas{"dedans", nullptr}}) {
        SCOPED_TRACE(c.dossier);
        // The names are relative, and a case that succeeds moves the process, so each one starts
        // again from the temporary folder.
        fs::current_path(ici.chemin());
        const std::string faute = entre_dans(c.dossier);
        if (c.faute == nullptr) {
            EXPECT_EQ(faute, "");
            EXPECT_EQ(fs::current_path(), ici.chemin() / c.dossier);
        } else {
            // Only the start of the message is compared; text may follow it.
            EXPECT_EQ(faute.substr(0, std::string(c.faute).size()), c.faute);
            EXPECT_EQ(fs::current_path(), ici.chemin()) << "a refused folder changed the folder worked in";
        }
    }
}

TEST_F(Dossier, DataFolderFollowsXdgDataHomeWhenItIsAnAbsolutePath) {
    struct Cas {
        const char* xdg;
        const char* attendu;
    };
    for (const Cas& c : {Cas{"/data/here", "/data/here/plovix"}, Cas{nullptr, "/home/u/.local/share/plovix"},
                         Cas{"", "/home/u/.local/share/plovix"}, Cas{"relative/path", "/home/u/.local/share/plovix"}}) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        pose("HOME", "/home/u");
        pose("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(dossier_de_donnees(), c.attendu);
    }
}

TEST_F(Dossier, FirstStartMakesThePrivateDataFolderWithACopyOfTheExamples) {
    const DossierTemporaire ici;
    const fs::path exemples = ici.chemin() / "exemples.dat";
    ecrit(exemples, "Lissajous\r\nSIN(3*T)\r\n");
    // 'maison' does not exist yet, so the first start has to make the whole chain down to plovix.
    pose("HOME", (ici.chemin() / "maison").c_str());
    pose("XDG_DATA_HOME", nullptr);
    const fs::path donnees = ici.chemin() / "maison/.local/share/plovix";

    ASSERT_EQ(entre_dans_les_donnees(exemples.string()), "");
    EXPECT_EQ(fs::current_path(), donnees);
    // The first and the last folder of the chain are both looked at: 0700 must hold for the
    // parents made on the way too.
    for (const fs::path& d : {ici.chemin() / "maison", donnees}) {
        struct stat s;
        ASSERT_EQ(stat(d.c_str(), &s), 0);
        EXPECT_EQ(s.st_mode & 0777, 0700u) << d;
    }
    EXPECT_EQ(contenu(donnees / "PLX-15.DAT"), contenu(exemples));

    // Later starts keep the user's library, and the folder's name in it.
    ecrit(donnees / "PLX-15.DAT", "mine");
    fs::current_path(ici.chemin());
    ASSERT_EQ(entre_dans_les_donnees(exemples.string()), "");
    EXPECT_EQ(contenu(donnees / "PLX-15.DAT"), "mine");

    // A folder that exists already is not filled, even when it has no library.
    fs::remove(donnees / "PLX-15.DAT");
    ASSERT_EQ(entre_dans_les_donnees(exemples.string()), "");
    EXPECT_FALSE(fs::exists(donnees / "PLX-15.DAT"));
}

TEST_F(Dossier, FirstStartWithoutExamplesOrWithoutAPlaceForTheFolder) {
    const DossierTemporaire ici;
    ecrit("fichier", "x");
    struct Cas {
        const char* xdg;
        const char* exemples;
        const char* faute;  // nullptr: the folder is made, empty
    };
    // An empty path and a path to no file both leave the new folder empty without a message. In
    // the last case XDG_DATA_HOME is a regular file, so no plovix folder can be made below it.
    for (const Cas& c :
         {Cas{"vide", "", nullptr}, Cas{"sans", "absent.dat", nullptr}, Cas{"fichier", "", "cannot work in '"}}) {
        SCOPED_TRACE(c.xdg);
        fs::current_path(ici.chemin());
        const std::string xdg = (ici.chemin() / c.xdg).string();
        pose("XDG_DATA_HOME", xdg.c_str());
        const std::string faute = entre_dans_les_donnees(c.exemples);
        if (c.faute == nullptr) {
            EXPECT_EQ(faute, "");
            EXPECT_TRUE(fs::is_empty(xdg + "/plovix"));
        } else {
            EXPECT_EQ(faute.substr(0, std::string(c.faute).size()), c.faute);
            EXPECT_EQ(fs::current_path(), ici.chemin());
        }
    }
}

TEST_F(Dossier, MessageNamesTheFolderOnlyWhenItIsNotWhereTheProgramStarted) {
    const DossierTemporaire ici;
    fs::create_directories("maison/.local/share/plovix");
    fs::create_directories("un/dossier/dont/le/nom/est/long");
    const std::string depart = ici.chemin().string();
    pose("HOME", (depart + "/maison").c_str());
    struct Cas {
        const char* dossier;
        const char* attendu;  // in at most 31 characters
    };
    // The start folder gives no text, and the home folder is shortened to ~. The last path is too
    // long, so its end is kept: 3 dots and 28 characters make the 31 allowed.
    for (const Cas& c : {Cas{".", ""}, Cas{"maison/.local/share/plovix", "~/.local/share/plovix"}, Cas{"maison", "~"},
                         Cas{"un/dossier/dont/le/nom/est/long", "...dossier/dont/le/nom/est/long"}}) {
        SCOPED_TRACE(c.dossier);
        fs::current_path(ici.chemin() / c.dossier);
        EXPECT_EQ(lieu_pour_message(depart, 31), c.attendu);
    }
}

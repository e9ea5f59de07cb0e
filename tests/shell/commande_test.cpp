// The command line: the arguments read into a request, and --draw run in
// this process on the headless screen, with its faults.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "dossier_temporaire.h"
#include "platform/headless.h"
#include "shell/SHELL.h"
#include "shell/commande.h"

namespace {

using action = options::action;

options lit(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "plovix");
    return lit_options(static_cast<int>(arguments.size()), arguments.data());
}

struct cas_ligne {
    std::vector<const char*> arguments;
    action quoi;
    std::string entree, sortie, faute;
    bool inverse;
};

TEST(LitOptions, ReadsEachLineIntoItsRequest) {
    const std::vector<cas_ligne> cas = {
        {{}, action::fenetre, "", "PLOVIX.BMP", "", false},
        {{"--help"}, action::aide, "", "PLOVIX.BMP", "", false},
        {{"--version"}, action::version, "", "PLOVIX.BMP", "", false},
        {{"--draw", "3"}, action::dessin_direct, "3", "PLOVIX.BMP", "", false},
        {{"--draw=Torus", "--output", "t.png", "--inverted"}, action::dessin_direct, "Torus", "t.png", "", true},
        {{"--inverted", "--output=a.bmp", "--draw", "--odd"}, action::dessin_direct, "--odd", "a.bmp", "", true},
        // The first of help, version or a fault decides.
        {{"--draw", "1", "--help", "--bogus"}, action::aide, "1", "PLOVIX.BMP", "", false},
        {{"--bogus", "--help"}, action::faute, "", "PLOVIX.BMP", "unknown option '--bogus'", false},
        {{"-x"}, action::faute, "", "PLOVIX.BMP", "unknown option '-x'", false},
        {{"--draw=1=2"}, action::dessin_direct, "1=2", "PLOVIX.BMP", "", false},
        {{"--colour=red"}, action::faute, "", "PLOVIX.BMP", "unknown option '--colour'", false},
        {{"picture"}, action::faute, "", "PLOVIX.BMP", "unexpected argument 'picture'", false},
        {{"--draw"}, action::faute, "", "PLOVIX.BMP", "option '--draw' needs an entry", false},
        {{"--draw="}, action::faute, "", "PLOVIX.BMP", "option '--draw' needs an entry", false},
        {{"--draw", "1", "--output"}, action::faute, "", "PLOVIX.BMP", "option '--output' needs a file name", false},
        {{"--version=2"}, action::faute, "", "PLOVIX.BMP", "option '--version' takes no value", false},
        {{"--output", "a.bmp"}, action::faute, "", "PLOVIX.BMP", "option '--output' needs '--draw'", false},
        {{"--inverted"}, action::faute, "", "PLOVIX.BMP", "option '--inverted' needs '--draw'", false},
    };
    for (const cas_ligne& c : cas) {
        std::string ligne;
        for (const char* a : c.arguments) ligne += std::string(a) + " ";
        const options o = lit(c.arguments);
        EXPECT_EQ(o.quoi, c.quoi) << ligne;
        EXPECT_EQ(o.faute, c.faute) << ligne;
        if (c.quoi == action::faute) continue;
        EXPECT_EQ(o.entree, c.entree) << ligne;
        EXPECT_EQ(o.sortie, c.sortie) << ligne;
        EXPECT_EQ(o.inverse, c.inverse) << ligne;
    }
}

// --draw in a folder of its own, holding the test library unless told otherwise.
class Dessin : public ::testing::Test {
protected:
    void SetUp() override { dossier_.emplace("plovix-draw"); }
    void TearDown() override { dossier_.reset(); }
    static void bibliotheque() {
        std::filesystem::copy_file(std::string(PLOVIX_TEST_DATA) + "/bibliotheque.dat", "PLX-15.DAT");
    }
    // Runs --draw; its status, with what it printed on stderr.
    static int dessine(const std::string& entree, const std::string& sortie, std::string& erreur) {
        options o;
        o.quoi = action::dessin_direct;
        o.entree = entree;
        o.sortie = sortie;
        testing::internal::CaptureStderr();
        const int status = dessine_entree(o);
        erreur = testing::internal::GetCapturedStderr();
        return status;
    }
    static std::vector<std::string> fichiers() {
        std::vector<std::string> noms;
        for (const auto& f : std::filesystem::directory_iterator(".")) noms.push_back(f.path().filename().string());
        std::sort(noms.begin(), noms.end());
        return noms;
    }

private:
    std::optional<DossierTemporaire> dossier_;
};

TEST_F(Dessin, WritesTheBmpOrThePngThatTheNameAsksFor) {
    bibliotheque();
    std::string erreur;
    ASSERT_EQ(dessine("1", "PLOVIX.BMP", erreur), 0) << erreur;
    ASSERT_EQ(dessine("Torus", "torus.PNG", erreur), 0) << erreur;
    EXPECT_EQ(erreur, "");
    EXPECT_EQ(std::filesystem::file_size("PLOVIX.BMP"), 163918u);
    std::ifstream png("torus.PNG", std::ios::binary);
    std::string signature(8, '\0');
    png.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(fichiers(), (std::vector<std::string>{"PLOVIX.BMP", "PLX-15.DAT", "torus.PNG"}));
}

struct cas_faute {
    const char* entree;
    const char* sortie;
    const char* message;
};

TEST_F(Dessin, EachFaultIsOneLineAndWritesNothing) {
    bibliotheque();
    const std::vector<cas_faute> cas = {
        {"Nope", "PLOVIX.BMP", "plovix: no entry 'Nope' in PLX-15.DAT (give 1 to 15 or a name)\n"},
        {"16", "PLOVIX.BMP", "plovix: no entry '16' in PLX-15.DAT (give 1 to 15 or a name)\n"},
        {"6", "PLOVIX.BMP", "plovix: entry 6 of PLX-15.DAT is empty\n"},
        {"EMPTY", "PLOVIX.BMP", "plovix: entry 6 of PLX-15.DAT is empty\n"},
        {"Broken", "PLOVIX.BMP", "plovix: entry 5 of PLX-15.DAT: y(t)=SIN(T: ')' expected !\n"},
        {"1", "absent/x.bmp", "plovix: cannot write absent/x.bmp: No such file or directory\n"},
        {"1", "./PLX-15.DAT", "plovix: cannot write ./PLX-15.DAT: it is the function library\n"},
    };
    for (const cas_faute& c : cas) {
        std::string erreur;
        EXPECT_EQ(dessine(c.entree, c.sortie, erreur), SORTIE_FAUTE) << c.entree;
        EXPECT_EQ(erreur, c.message);
        EXPECT_EQ(fichiers(), std::vector<std::string>{"PLX-15.DAT"}) << c.entree;
    }
    std::ifstream copie("PLX-15.DAT", std::ios::binary), original(std::string(PLOVIX_TEST_DATA) + "/bibliotheque.dat");
    EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(copie), {}, std::istreambuf_iterator<char>(original), {}));
}

TEST_F(Dessin, RefusesAMissingOrSpecialLibraryWithoutCreatingOne) {
    std::string erreur;
    EXPECT_EQ(dessine("1", "PLOVIX.BMP", erreur), SORTIE_FAUTE);
    EXPECT_EQ(erreur, "plovix: cannot read PLX-15.DAT: No such file or directory\n");
    EXPECT_TRUE(fichiers().empty());

    // A pipe with no writer would block a reader for ever.
    ASSERT_EQ(mkfifo("PLX-15.DAT", 0600), 0);
    EXPECT_EQ(dessine("1", "PLOVIX.BMP", erreur), SORTIE_FAUTE);
    EXPECT_EQ(erreur, "plovix: PLX-15.DAT is not a regular file that can be read\n");
    EXPECT_EQ(fichiers(), std::vector<std::string>{"PLX-15.DAT"});
}

}  // namespace

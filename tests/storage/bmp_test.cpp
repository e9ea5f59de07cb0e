// The BMP export of the graph area: the bytes of the file, plain and inverted,
// what the screen looks like afterwards, a real decoder reading the file, and
// the error box when the file cannot be made.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "depart.h"
#include "outils.h"
#include "plot2d/PLOT2D.h"
#include "storage/STORAGE.h"
#include "widgets/emplacements.h"

namespace {

constexpr std::size_t taille_fichier = 163918;
constexpr std::size_t debut_pixels = 1078;

// The byte of screen pixel (x, y) in the file: rows bottom-up from screen row
// 382, 472 bytes each from column 20.
std::size_t position(int x, int y) { return debut_pixels + static_cast<std::size_t>(382 - y) * 472 + (x - 20); }

uint32_t lu32(const std::string& s, std::size_t o) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[o + i]);
    return v;
}

uint8_t octet(const std::string& s, std::size_t o) { return static_cast<uint8_t>(s.at(o)); }

std::vector<uint8_t> ecran() {
    return std::vector<uint8_t>(headless::framebuffer(), headless::framebuffer() + ECRAN_L * ECRAN_H);
}

// The empty graph area with its white axes.
class Export : public Programme {
protected:
    static std::string exporte(unsigned char inverse) {
        clic_ok();
        sauve_BMP("PLOVIX.BMP", inverse);
        EXPECT_EQ(headless::evenements_en_attente(), 0);
        return contenu("PLOVIX.BMP");
    }

    // A pixel of the axes, found on the screen.
    static bool pixel_blanc(int& px, int& py) {
        for (py = 38; py <= 382; ++py)
            for (px = 20; px <= 490; ++px)
                if (headless::pixel(px, py) == 15) return true;
        return false;
    }

    DossierTemporaire dossier;
};

}  // namespace

TEST_F(Export, HeaderAndPaletteFollowTheFormat) {
    const std::string f = exporte(0);
    ASSERT_EQ(f.size(), taille_fichier);
    EXPECT_EQ(f.substr(0, 2), "BM");
    struct Champ {
        std::size_t offset;
        int taille;
        uint32_t valeur;
    };
    for (const Champ& c : {Champ{2, 4, 163918}, Champ{6, 2, 0}, Champ{8, 2, 0}, Champ{10, 4, 1078}, Champ{14, 4, 40},
                           Champ{18, 4, 471}, Champ{22, 4, 345}, Champ{26, 2, 1}, Champ{28, 2, 8}, Champ{30, 4, 0},
                           Champ{34, 4, 162840}, Champ{38, 4, 0}, Champ{42, 4, 0}, Champ{46, 4, 0}, Champ{50, 4, 0}}) {
        SCOPED_TRACE(c.offset);
        const uint32_t masque = c.taille == 2 ? 0xFFFFu : 0xFFFFFFFFu;
        EXPECT_EQ(lu32(f, c.offset) & masque, c.valeur);
    }

    // Blue, green, red of the 16 entries; the greys truncated to 115 and 231.
    constexpr uint8_t teinte_grise[11] = {23, 46, 69, 92, 115, 139, 162, 185, 208, 231, 255};
    for (int n = 0; n < 256; ++n) {
        SCOPED_TRACE(n);
        const int e = n % 16;
        uint8_t b = 0, g = 0, r = 0;
        switch (e) {
        case 0: break;
        case 1: b = 200; break;
        case 2: r = 200; break;
        case 3: b = g = 240; break;
        case 4: g = r = 240; break;
        default: b = g = r = teinte_grise[e - 5];
        }
        const std::size_t o = 54 + 4 * static_cast<std::size_t>(n);
        EXPECT_EQ(octet(f, o), b);
        EXPECT_EQ(octet(f, o + 1), g);
        EXPECT_EQ(octet(f, o + 2), r);
        EXPECT_EQ(octet(f, o + 3), 0);
    }
}

TEST_F(Export, RowsRunBottomUpOverTheInsideOfTheFrameOnly) {
    putpixel(20, 382, 3);  // first byte of the file's first row
    putpixel(490, 38, 2);  // last visible pixel of the last row
    putpixel(491, 38, 1);  // the row's padding byte
    // Around the captured rectangle: frame, caption strip, the columns beside it.
    for (int yy_ = 11; yy_ <= 37; ++yy_) putpixel(200, yy_, 9);
    for (int yy_ = 38; yy_ <= 382; ++yy_) {
        putpixel(19, yy_, 9);
        putpixel(492, yy_, 9);
    }
    for (int xx_ = 20; xx_ <= 491; ++xx_) putpixel(xx_, 383, 9);

    const std::string f = exporte(0);
    ASSERT_EQ(f.size(), taille_fichier);
    EXPECT_EQ(octet(f, debut_pixels), 3);
    EXPECT_EQ(octet(f, taille_fichier - 2), 2);
    EXPECT_EQ(octet(f, taille_fichier - 1), 1);
    EXPECT_EQ(f.find('\x09', debut_pixels), std::string::npos) << "something outside the area was captured";
    // Every byte is the colour index of its pixel.
    int differents = 0;
    for (int py = 38; py <= 382; ++py)
        for (int px = 20; px <= 491; ++px) differents += octet(f, position(px, py)) != headless::pixel(px, py);
    EXPECT_EQ(differents, 0);
}

TEST_F(Export, InvertedImageTurnsBlackWhiteWhiteDarkGreyAndYellowBlack) {
    int ax = 0, ay = 0;
    ASSERT_TRUE(pixel_blanc(ax, ay));
    setcolor(reglages.jaune);
    line(40, 300, 200, 300);
    struct Cas {
        int couleur;
        uint8_t octet;
    };
    constexpr Cas cas[] = {{1, 19}, {2, 18}, {3, 17}, {5, 15}, {6, 14}, {12, 8}, {14, 6}};
    for (std::size_t i = 0; i < std::size(cas); ++i) putpixel(60 + 10 * static_cast<int>(i), 100, cas[i].couleur);

    const std::string f = exporte(1);
    ASSERT_EQ(f.size(), taille_fichier);
    EXPECT_EQ(octet(f, position(30, 50)), 15) << "black background";
    EXPECT_EQ(octet(f, position(ax, ay)), 5) << "white axis";
    EXPECT_EQ(octet(f, position(100, 300)), 16) << "yellow curve";
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        SCOPED_TRACE(cas[i].couleur);
        EXPECT_EQ(octet(f, position(60 + 10 * static_cast<int>(i), 100)), cas[i].octet);
    }
    // Bytes 16..19 show through the repeated palette as black, blue, red and light blue.
    EXPECT_EQ(lu32(f, 54 + 4 * 16), 0u);
    EXPECT_EQ(octet(f, 54 + 4 * 19), 240);
}

TEST_F(Export, TwoPlainExportsAreIdenticalAndTheScreenIsLeftAsItWas) {
    setcolor(reglages.jaune);
    line(30, 60, 480, 370);
    const auto avant = ecran();
    const std::string premier = exporte(0);
    EXPECT_TRUE(ecran() == avant) << "the progress bar or the box left a trace";
    const std::string second = exporte(0);
    ASSERT_EQ(premier.size(), taille_fichier);
    EXPECT_TRUE(premier == second);
    EXPECT_STREQ(widgets.bt[commun::quitter].txt, "Quit");
}

TEST_F(Export, TheBoxNamesTheSavedFile) {
    EXPECT_THROW(sauve_BMP("PLOVIX.BMP", 0), headless::Bloque);
    verifie_boite("INFO !", "Image saved as: PLOVIX.BMP");
    EXPECT_EQ(contenu("PLOVIX.BMP").size(), taille_fichier);
    EXPECT_STREQ(widgets.bt[commun::quitter].txt, "Quit");
}

TEST_F(Export, TheBoxNamesTheFolderWhenItIsNotWhereTheProgramStarted) {
    copie(reglages.lieu_travail, "~/.local/share/plovix");
    EXPECT_THROW(sauve_BMP("PLOVIX.BMP", 0), headless::Bloque);
    verifie_boite("INFO !", "Image saved as: PLOVIX.BMP", "in ~/.local/share/plovix");
    EXPECT_EQ(contenu("PLOVIX.BMP").size(), taille_fichier);
}

TEST_F(Export, OtherProgramsReadTheImage) {
    if (std::system("command -v identify >/dev/null 2>&1 && command -v convert >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ImageMagick is not installed";
    int ax = 0, ay = 0;
    ASSERT_TRUE(pixel_blanc(ax, ay));
    putpixel(100, 300, reglages.jaune);
    putpixel(490, 382, reglages.rouge);
    exporte(0);

    ASSERT_EQ(std::system("identify -format '%w %h' PLOVIX.BMP > taille.txt 2>/dev/null"), 0);
    EXPECT_EQ(contenu("taille.txt"), "471 345");
    ASSERT_EQ(std::system("convert PLOVIX.BMP image.ppm 2>/dev/null"), 0);

    std::ifstream ppm("image.ppm", std::ios::binary);
    std::string magique;
    int l = 0, h = 0, max = 0;
    ppm >> magique >> l >> h >> max;
    ppm.get();
    ASSERT_EQ(magique, "P6");
    ASSERT_EQ(l, 471);
    ASSERT_EQ(h, 345);
    std::vector<unsigned char> rvb(static_cast<std::size_t>(l) * h * 3);
    ppm.read(reinterpret_cast<char*>(rvb.data()), static_cast<std::streamsize>(rvb.size()));
    ASSERT_TRUE(ppm);
    // The decoded image's top row is screen row 38, its left column screen column 20.
    auto couleur = [&](int px, int py) {
        const std::size_t o = (static_cast<std::size_t>(py - 38) * l + (px - 20)) * 3;
        return (rvb[o] << 16) | (rvb[o + 1] << 8) | rvb[o + 2];
    };
    EXPECT_EQ(couleur(100, 300), 0xF0F000);
    EXPECT_EQ(couleur(490, 382), 0xC80000);
    EXPECT_EQ(couleur(ax, ay), 0xFFFFFF);
    EXPECT_EQ(couleur(30, 50), 0x000000);
}

// Whatever is no regular file under the image's name is refused before
// anything is opened (a FIFO with no reader would block the open for ever,
// a device would take the image), and left as it was.
TEST_F(Export, SpecialFileUnderTheImageNameIsRefusedWithAnErrorBox) {
    using std::filesystem::create_symlink;
    struct Special {
        const char* cas;
        void (*pose)();
        std::size_t noms;  // what the folder holds
    };
    for (const Special& sp : {
             Special{"a directory", [] { std::filesystem::create_directory("PLOVIX.BMP"); }, 1},
             Special{"a FIFO", [] { mkfifo("PLOVIX.BMP", 0644); }, 1},
             Special{"a link to a FIFO",
                     [] {
                         mkfifo("tube", 0644);
                         create_symlink("tube", "PLOVIX.BMP");
                     },
                     2},
             Special{"a link to a device", [] { create_symlink("/dev/full", "PLOVIX.BMP"); }, 1},
         }) {
        SCOPED_TRACE(sp.cas);
        const DossierTemporaire ici;
        sp.pose();
        const auto avant = std::filesystem::symlink_status("PLOVIX.BMP").type();
        alarm(10);  // ends the test program if an open blocks
        EXPECT_THROW(sauve_BMP("PLOVIX.BMP", 0), headless::Bloque);
        alarm(0);
        verifie_boite("ERROR !", "PLOVIX.BMP is not a file");
        EXPECT_STREQ(widgets.bt[commun::quitter].txt, "Quit");
        EXPECT_EQ(std::filesystem::symlink_status("PLOVIX.BMP").type(), avant);
        EXPECT_EQ(noms_du_dossier().size(), sp.noms) << "a temporary file was left";
    }
}

// A link named like the image is replaced by the image; the file it led to,
// here the user's own picture, is not written through.
TEST_F(Export, LinkUnderTheImageNameIsReplacedAndItsTargetUntouched) {
    ecrit_fichier("photo.bmp", "la photo");
    std::filesystem::create_symlink("photo.bmp", "PLOVIX.BMP");
    exporte(0);
    EXPECT_FALSE(std::filesystem::is_symlink("PLOVIX.BMP"));
    EXPECT_EQ(contenu("PLOVIX.BMP").size(), taille_fichier);
    EXPECT_EQ(contenu("photo.bmp"), "la photo");
    EXPECT_EQ(noms_du_dossier(), (std::vector<std::string>{"PLOVIX.BMP", "photo.bmp"}));
}

TEST_F(Export, ReadOnlyImageIsKeptWithAnErrorBox) {
    ecrit_fichier("PLOVIX.BMP", "ancienne");
    chmod("PLOVIX.BMP", 0444);
    EXPECT_THROW(sauve_BMP("PLOVIX.BMP", 0), headless::Bloque);
    verifie_boite("ERROR !", "PLOVIX.BMP is read-only");
    EXPECT_EQ(contenu("PLOVIX.BMP"), "ancienne");
}

// The picture is refused by a full disk part-way: the box says so, the
// previous image stays whole and no partial one is left beside it.
TEST_F(Export, FullDiskShowsAnErrorBoxAndKeepsThePreviousImage) {
    ecrit_fichier("PLOVIX.BMP", "ancienne");
    EXPECT_EXIT(
        {
            disque_plein_apres(4096);
            try {
                sauve_BMP("PLOVIX.BMP", 0);
            } catch (const headless::Bloque&) {
            }
            verifie_boite("ERROR !", "Error writing PLOVIX.BMP");
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(contenu("PLOVIX.BMP"), "ancienne");
    EXPECT_EQ(noms_du_dossier(), std::vector<std::string>{"PLOVIX.BMP"});
}

// A directory that cannot be written to: the image cannot be created.
TEST_F(Export, ReadOnlyDirectoryShowsAnErrorBox) {
    std::filesystem::permissions(".", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                          std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    EXPECT_EXIT(
        {
            if (!sans_privileges()) std::_Exit(2);
            try {
                sauve_BMP("PLOVIX.BMP", 0);
            } catch (const headless::Bloque&) {
            }
            verifie_boite("ERROR !", "Cannot create PLOVIX.BMP");
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(noms_du_dossier().empty());
}

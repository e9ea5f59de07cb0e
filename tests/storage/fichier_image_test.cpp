// The picture files of the command line: the export's bytes read from the
// screen without its looks, the same picture as a PNG, and a file that is
// written whole or left as it was.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "outils.h"
#include "plot2d/PLOT2D.h"
#include "storage/STORAGE.h"

namespace {

// In the BMP layout a 14-byte file header and a 40-byte information header put the palette at byte
// 54. Its 256 entries of 4 bytes take 1024 more, so the pixels start at 1078. A row of 471
// one-byte pixels is padded to a multiple of 4, hence 472.
constexpr std::size_t debut_palette = 54;
constexpr std::size_t debut_pixels = 1078;
constexpr int largeur = 471, hauteur = 345, octets_ligne = 472;

// The graph area with stripes of all 16 colours across a curve and the axes.
void ecran_de_seize_couleurs() {
    headless::demarre();
    etat_de_depart();
    palette_16();
    init_souris(0, 0, 639, 479);
    initialise();
    affiche(widgets.bt);
    fenetre(-10, -10, 10, 10);
    // Stripes are 29 pixels wide and 29 apart, so they touch without a gap: colour 0 covers
    // columns 20 to 48 and colour 15 covers 455 to 483.
    for (int c = 0; c < 16; ++c) {
        setfillstyle(1, c);
        bar(20 + 29 * c, 60, 48 + 29 * c, 200);
    }
    setcolor(reglages.jaune);
    line(20, 382, 491, 38);
    headless::limite_attente(5000);
}

std::vector<uint8_t> octets_de(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(ImageBMP, HoldsTheBytesThatTheExportWrites) {
    for (const unsigned char inverse : {0, 1}) {
        DossierTemporaire dossier;
        ecran_de_seize_couleurs();
        // The click is queued before the save because a waiting message box can take only events
        // that the script already holds.
        clic_ok();
        sauve_BMP("PLOVIX.BMP", inverse);
        // The screen is read after the save has returned, so a message box left standing over the
        // graph would also make the two byte sequences differ.
        EXPECT_EQ(image_BMP(inverse == 1), octets_de(contenu("PLOVIX.BMP"))) << "inverse " << int{inverse};
    }
}

TEST(ImageBMP, LeavesTheScreenAsItWas) {
    ecran_de_seize_couleurs();
    // The framebuffer is live memory, so its pixels are copied before the call; comparing the
    // pointer with itself later would prove nothing.
    const std::vector<uint8_t> avant(headless::framebuffer(), headless::framebuffer() + ECRAN_L * ECRAN_H);
    image_BMP(true);
    EXPECT_TRUE(std::equal(avant.begin(), avant.end(), headless::framebuffer()));
}

TEST(PngDeBMP, ShowsEveryPixelInItsBmpColour) {
    for (const bool inverse : {false, true}) {
        ecran_de_seize_couleurs();
        const std::vector<uint8_t> bmp = image_BMP(inverse);
        const std::vector<uint8_t> png = png_de_BMP(bmp);
        ASSERT_FALSE(png.empty());

        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size())) << image.message;
        ASSERT_EQ(image.width, static_cast<uint32_t>(largeur));
        ASSERT_EQ(image.height, static_cast<uint32_t>(hauteur));
        // The output format must be chosen after the header is read and before PNG_IMAGE_SIZE,
        // which computes the buffer from it: 471 x 345 x 3 = 487485 bytes here.
        image.format = PNG_FORMAT_RGB;
        std::vector<uint8_t> rvb(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, rvb.data(), 0, nullptr)) << image.message;

        int differents = 0;
        for (int r = 0; r < hauteur; ++r) {
            for (int c = 0; c < largeur; ++c) {
                // PNG rows run top-down, BMP rows bottom-up.
                const uint8_t index = bmp[debut_pixels + static_cast<std::size_t>(hauteur - 1 - r) * octets_ligne + c];
                // A palette entry is blue, green, red and a spare byte, so index 3 starts at 54 +
                // 12 = 66. The PNG buffer holds red first and has no row padding, which is why the
                // channels are crossed and the row step is 471 instead of 472.
                const uint8_t* bgr = &bmp[debut_palette + 4u * index];
                const uint8_t* vu = &rvb[3u * (static_cast<std::size_t>(r) * largeur + c)];
                differents += vu[0] != bgr[2] || vu[1] != bgr[1] || vu[2] != bgr[0];
            }
        }
        EXPECT_EQ(differents, 0) << "inverse " << inverse;
    }
}

TEST(PngDeBMP, RefusesWhatIsNoExportedBmp) {
    ecran_de_seize_couleurs();
    const std::vector<uint8_t> bon = image_BMP(false);
    std::vector<uint8_t> tronque(bon.begin(), bon.end() - 1);
    std::vector<uint8_t> vingt_quatre_bits = bon;
    // Byte 28 is the low byte of the bits-per-pixel field, so this copy claims 24-bit colour while
    // its length and data stay those of an 8-bit picture.
    vingt_quatre_bits[28] = 24;
    std::vector<uint8_t> sans_signature = bon;
    sans_signature[0] = 'X';
    for (const auto* mauvais : {&tronque, &vingt_quatre_bits, &sans_signature})
        EXPECT_TRUE(png_de_BMP(*mauvais).empty());
    EXPECT_TRUE(png_de_BMP({}).empty());
}

TEST(EcritFichierEntier, ReplacesTheFileWholeWithTheUsersPermissions) {
    DossierTemporaire dossier;
    ecrit_fichier("image.bmp", std::string(5000, 'a'));
    // The mask is fixed so that the expected mode does not depend on who runs the tests: 0666
    // without 022 is 0644. It belongs to the whole process, so it is put back straight after the
    // call.
    const mode_t masque = umask(022);
    EXPECT_EQ(ecrit_fichier_entier("image.bmp", {'n', 'e', 'w'}), "");
    umask(masque);
    EXPECT_EQ(contenu("image.bmp"), "new");
    struct stat etat {};
    ASSERT_EQ(stat("image.bmp", &etat), 0);
    EXPECT_EQ(etat.st_mode & 0777, 0644u);
    // The old content was 5000 bytes and the new is 3, so leftovers would show in the content
    // check; this check shows that no temporary file stays beside the result.
    EXPECT_EQ(noms_du_dossier(), std::vector<std::string>{"image.bmp"});
}

// A name as long as the folder takes is written: the temporary name beside
// it keeps within the limit, its part of the name cut between characters.
TEST(EcritFichierEntier, NamesAsLongAsTheFolderTakesAreWritten) {
    const std::string e_aigu = "\xc3\xa9";
    std::string accents;
    while (accents.size() + e_aigu.size() <= 251) accents += e_aigu;
    // The names are 245, 246, 255 and 255 bytes long. The accented part stops at 250 bytes, 125
    // characters of two bytes, so a cut at an odd byte would split a character.
    for (const std::string& nom : {std::string(241, 'a') + ".bmp", std::string(242, 'a') + ".bmp",
                                   std::string(251, 'a') + ".png", accents + "x.bmp"}) {
        SCOPED_TRACE(nom.size());
        DossierTemporaire dossier;
        ecrit_fichier(nom, "ancien");
        EXPECT_EQ(ecrit_fichier_entier(nom.c_str(), {'n', 'e', 'w'}), "");
        EXPECT_EQ(contenu(nom), "new");
        EXPECT_EQ(noms_du_dossier(), std::vector<std::string>{nom});
    }
}

TEST(EcritFichierEntier, LeavesNothingBehindWhenItCannotWrite) {
    DossierTemporaire dossier;
    std::filesystem::create_directory("dossier.bmp");
    ecrit_fichier("dossier.bmp/dedans", "kept");
    // Two ways to fail: the target is a folder that holds a file, and the parent folder does not
    // exist. The listing is the same after both, so neither a temporary file nor the missing
    // folder was created.
    for (const char* chemin : {"dossier.bmp", "absent/image.bmp"}) {
        EXPECT_NE(ecrit_fichier_entier(chemin, {'x'}), "") << chemin;
        EXPECT_EQ(noms_du_dossier(), std::vector<std::string>{"dossier.bmp"}) << chemin;
    }
    EXPECT_EQ(contenu("dossier.bmp/dedans"), "kept");
}

}  // namespace

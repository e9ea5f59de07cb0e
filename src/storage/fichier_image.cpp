// The picture files of the command line: the exported BMP as a PNG, and a
// file written whole or not at all. Needs libpng; the web page has no command
// line and builds without this file.
#include "storage/STORAGE.h"
#include "storage/fichiers.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace {

constexpr int niveau_rapide = 1;  // zlib's Z_BEST_SPEED
constexpr std::size_t debut_palette = 54;
constexpr std::size_t nbr_couleurs = 256;
constexpr std::size_t debut_pixels = debut_palette + 4 * nbr_couleurs;

uint32_t lit32(const std::vector<uint8_t>& o, std::size_t i) {
    return o[i] | o[i + 1] << 8 | o[i + 2] << 16 | static_cast<uint32_t>(o[i + 3]) << 24;
}

// The one kind of BMP that image_BMP writes: 8 bits a pixel, the 256
// colours, then bottom-up rows padded to 4 bytes, every byte present.
bool bmp_lisible(const std::vector<uint8_t>& bmp, uint32_t& largeur, uint32_t& hauteur) {
    if (bmp.size() < debut_pixels || bmp[0] != 'B' || bmp[1] != 'M') return false;
    if (lit32(bmp, 10) != debut_pixels || bmp[28] != 8 || bmp[29] != 0) return false;
    largeur = lit32(bmp, 18);
    hauteur = lit32(bmp, 22);
    if (largeur == 0 || hauteur == 0 || largeur > 0xFFFF || hauteur > 0xFFFF) return false;
    return bmp.size() - debut_pixels >= static_cast<std::size_t>((largeur + 3) & ~3u) * hauteur;
}

// libpng's writer appends to the vector, so that the image is compressed once.
void ajoute(png_structp png, png_bytep donnees, png_size_t n) {
    auto* sortie = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    sortie->insert(sortie->end(), donnees, donnees + n);
}

void rien(png_structp) {}

// The rows as the BMP holds them, bottom-up, written top-down; false on
// libpng's failure, which it reports by a jump back here.
bool ecrit_png(png_structp png, png_infop info, const std::vector<uint8_t>& bmp, uint32_t largeur, uint32_t hauteur,
               std::vector<uint8_t>& sortie) {
    if (setjmp(png_jmpbuf(png))) return false;
    std::array<png_color, nbr_couleurs> couleurs{};  // the palette's blue, green, red as red, green, blue
    for (std::size_t n = 0; n < nbr_couleurs; ++n)
        couleurs[n] = {bmp[debut_palette + 4 * n + 2], bmp[debut_palette + 4 * n + 1], bmp[debut_palette + 4 * n]};
    png_set_write_fn(png, &sortie, ajoute, rien);
    png_set_IHDR(png, info, largeur, hauteur, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, couleurs.data(), nbr_couleurs);
    // Indexed pixels compress best unfiltered; zlib's fastest level makes the
    // file some half larger than its default and is twice as fast.
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, niveau_rapide);
    png_write_info(png, info);
    const std::size_t pas_rangee = (largeur + 3) & ~3u;
    for (uint32_t i = 0; i < hauteur; ++i)
        png_write_row(png, bmp.data() + debut_pixels + pas_rangee * (hauteur - 1 - i));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<uint8_t> png_de_BMP(const std::vector<uint8_t>& bmp) {
    uint32_t largeur = 0, hauteur = 0;
    if (!bmp_lisible(bmp, largeur, hauteur)) return {};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::vector<uint8_t> sortie;
    const bool fait = info != nullptr && ecrit_png(png, info, bmp, largeur, hauteur, sortie);
    png_destroy_write_struct(&png, &info);
    if (!fait) return {};
    return sortie;
}

std::vector<uint8_t> agrandit_BMP(const std::vector<uint8_t>& bmp, int n) {
    uint32_t largeur = 0, hauteur = 0;
    if (n <= 1 || !bmp_lisible(bmp, largeur, hauteur)) return bmp;
    const auto facteur = static_cast<uint32_t>(n);
    const std::size_t rangee = (largeur + 3) & ~3u;
    const std::size_t grande_rangee = (largeur * facteur + 3) & ~3u;
    std::vector<uint8_t> grand(bmp.begin(), bmp.begin() + debut_pixels);
    grand.resize(debut_pixels + grande_rangee * hauteur * facteur);
    for (uint32_t i = 0; i < hauteur; ++i) {
        const uint8_t* source = bmp.data() + debut_pixels + rangee * i;
        uint8_t* premiere = grand.data() + debut_pixels + grande_rangee * facteur * i;
        for (uint32_t j = 0; j < largeur; ++j) std::fill_n(premiere + j * facteur, facteur, source[j]);
        for (uint32_t k = 1; k < facteur; ++k) std::copy_n(premiere, grande_rangee, premiere + grande_rangee * k);
    }
    // The header's file size, width, height and size of the pixels.
    const auto ecrit32 = [&grand](std::size_t i, std::size_t v) {
        for (int b = 0; b < 4; ++b) grand[i + b] = static_cast<uint8_t>(v >> (8 * b));
    };
    ecrit32(2, grand.size());
    ecrit32(18, largeur * facteur);
    ecrit32(22, hauteur * facteur);
    ecrit32(34, grand.size() - debut_pixels);
    return grand;
}

// The picture goes where the export's would: only into a regular file that
// may be written, through a temporary file of its own beside it; like the
// pictures of other batch tools, it is left to the system to put on the
// disk, which under a busy disk takes more than the whole drawing.
std::string ecrit_fichier_entier(const char* chemin, const std::vector<uint8_t>& octets) {
    if (genre_de(chemin) == genre::special) return "not a regular file";
    if (lecture_seule(chemin)) return "read-only";
    remplacement r(chemin);
    if (r.flux() == nullptr) return std::strerror(errno);
    const bool ecrit = std::fwrite(octets.data(), 1, octets.size(), r.flux()) == octets.size();
    if (!ecrit || !r.termine(pose::remplace, tenue::en_cache)) return std::strerror(errno);
    return "";
}

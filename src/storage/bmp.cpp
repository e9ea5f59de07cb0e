// The BMP export: the inside of the graph area read back from the screen
// pixel by pixel and written as an 8-bit image, plain or inverted for print.
#include "storage/STORAGE.h"
#include "storage/fichiers.h"

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/GRAPH.h"
#include "reglages/REGLAGES.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

namespace {

constexpr int taille_entetes = 54;
constexpr int nbr_entrees_palette = 256;
constexpr int debut_pixels = taille_entetes + 4 * nbr_entrees_palette;  // 1078

struct couleur_bmp {
    uint8_t bleu, vert, rouge;
};

// The 16 screen colours on an 8-bit scale. The greys are (entry - 4) x 23.2
// truncated as the extended-precision product comes out, hence 115 and 231.
constexpr std::array<couleur_bmp, 16> couleurs_bmp = {{
    {0, 0, 0},
    {200, 0, 0},
    {0, 0, 200},
    {240, 240, 0},
    {0, 240, 240},
    {23, 23, 23},
    {46, 46, 46},
    {69, 69, 69},
    {92, 92, 92},
    {115, 115, 115},
    {139, 139, 139},
    {162, 162, 162},
    {185, 185, 185},
    {208, 208, 208},
    {231, 231, 231},
    {255, 255, 255},
}};

void pose16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void pose32(uint8_t* p, uint32_t v) {
    pose16(p, v);
    pose16(p + 2, v >> 16);
}

// File header, information header and the palette: the 16 colours repeated
// 16 times, so that any byte n shows the colour of entry n mod 16.
std::array<uint8_t, debut_pixels> entete(uint32_t largeur, uint32_t hauteur, uint32_t octets_ligne) {
    std::array<uint8_t, debut_pixels> e{};
    const uint32_t taille_pixels = octets_ligne * hauteur;
    e[0] = 'B';
    e[1] = 'M';
    pose32(&e[2], debut_pixels + taille_pixels);
    pose32(&e[10], debut_pixels);
    pose32(&e[14], 40);
    pose32(&e[18], largeur);
    pose32(&e[22], hauteur);
    pose16(&e[26], 1);
    pose16(&e[28], 8);
    pose32(&e[34], taille_pixels);
    for (int n = 0; n < nbr_entrees_palette; ++n) {
        const couleur_bmp& c = couleurs_bmp[n % 16];
        uint8_t* p = &e[taille_entetes + 4 * n];
        p[0] = c.bleu;
        p[1] = c.vert;
        p[2] = c.rouge;
    }
    return e;
}

// Inverted, black turns to white (15) and every other index n to 20 - n,
// which the repeated palette shows as the reverse grey or a matching colour.
uint8_t octet_pixel(int index, bool inverse) {
    if (!inverse) return static_cast<uint8_t>(index);
    const int v = 20 - index;
    return static_cast<uint8_t>(v == 20 ? 15 : v);
}

// Two XOR lines across the graph area; drawn twice they leave no trace.
void barre_progression(const elem& g, int i) {
    line(g.x1 + 8, g.y1 + 27 + i, g.x2 - 8, g.y1 + 27 + i);
    line(g.x1 + 8, g.y1 + 28 + i, g.x2 - 8, g.y1 + 28 + i);
}

// What the graph area button `g` gives the image: the width written in the
// header, the rows, and the bytes of a row (the width padded to 4 bytes:
// column x2 - 9 lands in the padding).
struct format_image {
    int largeur, hauteur, octets_ligne;
};

format_image format_de(const elem& g) { return {g.x2 - g.x1 - 19, g.y2 - g.y1 - 35, g.x2 - g.x1 - 18}; }

std::array<uint8_t, debut_pixels> entete_de(const format_image& f) {
    return entete(static_cast<uint32_t>(f.largeur), static_cast<uint32_t>(f.hauteur),
                  static_cast<uint32_t>(f.octets_ligne));
}

// Row i of the file is screen row y2 - 8 - i, from column x1 + 10 on.
void lit_rangee(const elem& g, const format_image& f, int i, bool inverse, uint8_t* rangee) {
    const int y = g.y2 - 8 - i;
    for (int c = 0; c < f.octets_ligne; ++c) rangee[c] = octet_pixel(getpixel(g.x1 + 10 + c, y), inverse);
}

enum class issue { enregistree, refusee, protegee, non_creee, mal_ecrite };

// The image goes only into a regular file of that name. A symbolic link of
// that name is replaced by the image, never written through, unless it leads
// to something that is no regular file, which the user set up on purpose.
std::optional<issue> refus(const char* nom) {
    struct stat etat {};
    if (lstat(nom, &etat) != 0) return std::nullopt;
    if (S_ISLNK(etat.st_mode)) return genre_de(nom) == genre::special ? std::optional(issue::refusee) : std::nullopt;
    if (!S_ISREG(etat.st_mode)) return issue::refusee;
    return lecture_seule(nom) ? std::optional(issue::protegee) : std::nullopt;
}

// The rows bottom-up. The bar moves down from the top meanwhile; at the
// middle row it would cover the row being read, so it is left out there. The
// image is written beside the old one and takes its name only once complete,
// so a failure keeps the old one.
issue ecrit_image(const char* nom, bool inverse) {
    if (const auto r = refus(nom)) return *r;
    remplacement r(nom);
    std::FILE* f = r.flux();
    if (f == nullptr) return issue::non_creee;

    const elem& g = widgets.bt[commun::graphe];
    const format_image format = format_de(g);
    const auto e = entete_de(format);
    bool ecrit = std::fwrite(e.data(), 1, e.size(), f) == e.size();

    std::vector<uint8_t> rangee(static_cast<std::size_t>(format.octets_ligne));
    setwritemode(1);
    for (int i = 0; i < format.hauteur && ecrit; ++i) {
        const bool barre = i != format.hauteur / 2;
        if (barre) barre_progression(g, i);
        lit_rangee(g, format, i, inverse, rangee.data());
        if (barre) barre_progression(g, i);
        ecrit = std::fwrite(rangee.data(), 1, rangee.size(), f) == rangee.size();
    }
    setwritemode(0);
    return ecrit && r.termine() ? issue::enregistree : issue::mal_ecrite;
}

}  // namespace

void sauve_BMP(const char* nom_fichier, unsigned char inverse) {
    cache_souris();
    libelle_quitter("Saving...");

    const issue resultat = ecrit_image(nom_fichier, inverse == 1);

    char message[80 + sizeof reglages.lieu_travail];
    switch (resultat) {
    case issue::enregistree:
        // Started elsewhere (from the desktop), the user is told which folder it is in.
        if (reglages.lieu_travail[0] != '\0')
            std::snprintf(message, sizeof message, "Image saved as: %s in %s", nom_fichier, reglages.lieu_travail);
        else std::snprintf(message, sizeof message, "Image saved as: %s", nom_fichier);
        break;
    case issue::refusee: std::snprintf(message, sizeof message, "%s is not a file", nom_fichier); break;
    case issue::protegee: std::snprintf(message, sizeof message, "%s is read-only", nom_fichier); break;
    case issue::non_creee: std::snprintf(message, sizeof message, "Cannot create %s", nom_fichier); break;
    case issue::mal_ecrite: std::snprintf(message, sizeof message, "Error writing %s", nom_fichier); break;
    }
    libelle_quitter("Quit");
    flushall();
    montre_souris();
    MSG_BOX(message, resultat == issue::enregistree ? 1 : 0);
}

// The same bytes as the export, without its looks on the screen.
zone_image zone_BMP() {
    const elem& g = widgets.bt[commun::graphe];
    const format_image f = format_de(g);
    return {g.x1 + 10, g.y2 - 8 - (f.hauteur - 1), f.largeur, f.hauteur};
}

std::array<uint8_t, 3> couleur_BMP(int index, bool inverse) {
    const couleur_bmp& c = couleurs_bmp[octet_pixel(index & 15, inverse) & 15];
    return {c.rouge, c.vert, c.bleu};
}

std::vector<uint8_t> image_BMP(bool inverse) {
    const elem& g = widgets.bt[commun::graphe];
    const format_image format = format_de(g);
    const auto e = entete_de(format);
    std::vector<uint8_t> octets(e.begin(), e.end());
    const std::size_t octets_ligne = static_cast<std::size_t>(format.octets_ligne);
    octets.resize(e.size() + octets_ligne * static_cast<std::size_t>(format.hauteur));
    for (int i = 0; i < format.hauteur; ++i)
        lit_rangee(g, format, i, inverse, &octets[e.size() + octets_ligne * static_cast<std::size_t>(i)]);
    return octets;
}

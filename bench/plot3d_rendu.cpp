// One shaded 80 x 80 saddle drawn on the headless screen as DRAW does with
// AutoY on (the window fitted to the surface, then the facets), written out
// as a 640 x 480 image of 8-bit colour indices with the palette shown on
// screen (a BMP file): the program side of the comparison with gnuplot, as a
// whole process. Usage: plot3d_rendu [image.bmp]; plot3d_rendu --vide only
// starts and ends, for the cost of loading the program and its libraries.
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/GRAPH.h"
#include "platform/headless.h"
#include "plot3d/PLOT3D.h"
#include "reglages/REGLAGES.h"
#include "shell/surface_exemple.h"
#include "widgets/FENETRE.h"

namespace {

void ecrit_mot(uint8_t* p, uint32_t v, int octets) {
    for (int k = 0; k < octets; ++k) p[k] = static_cast<uint8_t>(v >> (8 * k));
}

bool ecrit_bmp(const char* chemin) {
    constexpr uint32_t entete = 14 + 40 + 16 * 4;
    constexpr uint32_t pixels = ECRAN_L * ECRAN_H;  // rows of 640 need no padding
    static std::array<uint8_t, entete + pixels> fichier{};
    uint8_t* p = fichier.data();
    p[0] = 'B';
    p[1] = 'M';
    ecrit_mot(p + 2, entete + pixels, 4);
    ecrit_mot(p + 10, entete, 4);
    ecrit_mot(p + 14, 40, 4);
    ecrit_mot(p + 18, ECRAN_L, 4);
    ecrit_mot(p + 22, ECRAN_H, 4);
    ecrit_mot(p + 26, 1, 2);
    ecrit_mot(p + 28, 8, 2);
    ecrit_mot(p + 46, 16, 4);
    for (int k = 0; k < 16; ++k) ecrit_mot(p + 54 + 4 * k, couleur_affichee(k), 4);  // B, G, R, 0
    const uint8_t* ecran = headless::framebuffer();
    for (int ligne = 0; ligne < ECRAN_H; ++ligne)  // bottom row first
        std::memcpy(p + entete + ligne * ECRAN_L, ecran + (ECRAN_H - 1 - ligne) * ECRAN_L, ECRAN_L);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(chemin, "wb"), std::fclose);
    return f && std::fwrite(fichier.data(), 1, fichier.size(), f.get()) == fichier.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--vide") == 0) return 0;
    ecran_3d(selle, 2);
    widgets.bt[8].etat = 1;
    autoz(reglages.x, reglages.y, reglages.z);
    dessine_facettes(reglages.x, reglages.y, reglages.z);
    const char* image = argc > 1 ? argv[1] : "plot3d_rendu.bmp";
    if (!ecrit_bmp(image)) {
        std::fprintf(stderr, "plot3d_rendu: cannot write %s\n", image);
        return 1;
    }
    return surface.count == 6400 ? 0 : 2;
}

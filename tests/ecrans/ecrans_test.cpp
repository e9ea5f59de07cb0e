// Whole screens of the program compared pixel for pixel with reference
// pictures: each scene is the program run on a script of clicks and keys up to
// the moment it waits for more input, and the framebuffer then is the picture.
// The pictures are 4-bit indexed PNG files in data/, coloured with the palette
// in force; the colour indices and the palette must both match.
//
// To rewrite the pictures after a deliberate change of the screen:
//   cmake --build <build> --target reference_screens
// which runs this program with PLOVIX_REWRITE_SCREENS=1 and names every
// picture that changed.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "dossier_temporaire.h"
#include "platform/GRAPH.h"
#include "platform/headless.h"
#include "plot2d/PLOT2D.h"
#include "shell/SHELL.h"

namespace {

// ---- Pictures --------------------------------------------------------------

struct image {
    std::vector<uint8_t> indices;        // ECRAN_L * ECRAN_H colour indices, row by row
    std::array<uint32_t, 16> palette{};  // 0xRRGGBB of each index
};

image ecran_actuel() {
    image im;
    im.indices.assign(headless::framebuffer(), headless::framebuffer() + ECRAN_L * ECRAN_H);
    for (int k = 0; k < 16; ++k) im.palette[static_cast<size_t>(k)] = couleur_affichee(k);
    return im;
}

using fichier = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Writes the picture as a 640 x 480 PNG of 4-bit palette indices.
bool ecrit_png(const std::string& chemin, const image& im) {
    const fichier f(std::fopen(chemin.c_str(), "wb"), std::fclose);
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f.get());
    png_set_IHDR(png, info, ECRAN_L, ECRAN_H, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, 16> couleurs{};
    for (size_t k = 0; k < 16; ++k)
        couleurs[k] = {static_cast<png_byte>(im.palette[k] >> 16), static_cast<png_byte>(im.palette[k] >> 8),
                       static_cast<png_byte>(im.palette[k])};
    png_set_PLTE(png, info, couleurs.data(), static_cast<int>(couleurs.size()));
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    png_set_packing(png);  // one index a byte in memory, two a byte in the file
    for (int r = 0; r < ECRAN_H; ++r) png_write_row(png, im.indices.data() + static_cast<size_t>(r) * ECRAN_L);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Reads a picture written by ecrit_png; false when the file is missing or is
// no 640 x 480 palette PNG of at most 16 colours.
bool lit_png(const std::string& chemin, image& im) {
    const fichier f(std::fopen(chemin.c_str(), "rb"), std::fclose);
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, f.get());
    png_read_info(png, info);
    png_colorp couleurs = nullptr;
    int n = 0;
    const bool forme = png_get_image_width(png, info) == ECRAN_L && png_get_image_height(png, info) == ECRAN_H &&
                       png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
                       png_get_PLTE(png, info, &couleurs, &n) != 0 && n <= 16;
    if (!forme) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    im.palette.fill(0);
    for (int k = 0; k < n; ++k)
        im.palette[static_cast<size_t>(k)] = static_cast<uint32_t>(couleurs[k].red) << 16 |
                                             static_cast<uint32_t>(couleurs[k].green) << 8 | couleurs[k].blue;
    png_set_packing(png);
    png_read_update_info(png, info);
    im.indices.assign(static_cast<size_t>(ECRAN_L) * ECRAN_H, 0);
    for (int r = 0; r < ECRAN_H; ++r) png_read_row(png, im.indices.data() + static_cast<size_t>(r) * ECRAN_L, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// What differs between two pictures, for the failure message: the number of
// pixels and their bounding box, or the first palette entry.
std::string differences(const image& attendu, const image& vu) {
    long n = 0;
    int x1 = ECRAN_L, y1 = ECRAN_H, x2 = -1, y2 = -1;
    for (int r = 0; r < ECRAN_H; ++r)
        for (int c = 0; c < ECRAN_L; ++c) {
            const size_t k = static_cast<size_t>(r) * ECRAN_L + c;
            if (attendu.indices[k] == vu.indices[k]) continue;
            ++n;
            x1 = std::min(x1, c), y1 = std::min(y1, r), x2 = std::max(x2, c), y2 = std::max(y2, r);
        }
    std::string texte;
    if (n > 0)
        texte = std::to_string(n) + " pixels differ within (" + std::to_string(x1) + ", " + std::to_string(y1) + ")-(" +
                std::to_string(x2) + ", " + std::to_string(y2) + ")";
    for (size_t k = 0; k < 16; ++k)
        if (attendu.palette[k] != vu.palette[k]) {
            texte += (texte.empty() ? "" : "; ") + std::string("palette entry ") + std::to_string(k) + " differs";
            break;
        }
    return texte;
}

// ---- Scripts ---------------------------------------------------------------

struct point_ecran {
    int x, y;
};

// Points inside the buttons of the screen layout.
constexpr point_ecran APROPOS{65, 455};
constexpr point_ecran MODE{535, 415};
constexpr point_ecran DRAW{600, 415};
constexpr point_ecran PANNEAU{570, 328};  // Parameters / Back
constexpr point_ecran STYLE{570, 375};    // the 3-D style in the main panel, Disk in the parameters panel
constexpr point_ecran AUTO_X{532, 25};
constexpr point_ecran AUTO_Y{582, 25};
constexpr point_ecran ZOOMBOX{570, 165};
constexpr point_ecran TRACE{570, 200};
constexpr point_ecran DERIVE{570, 245};
constexpr point_ecran INTEGRE{570, 280};
constexpr point_ecran CHAMP_X{300, 410};
constexpr point_ecran REPOS{5, 5};  // outside the graph area: no position read-out

void clique(point_ecran p) { headless::clic(p.x, p.y); }

// Lets a drawing run to its end: a press meanwhile would be taken for Cancel.
void patiente() {
    for (int k = 0; k < 400; ++k) headless::souris(REPOS.x, REPOS.y, 0);
}

void pose(char (&texte)[80], const char* valeur) { std::snprintf(texte, sizeof texte, "%s", valeur); }

// Both parameters over one turn, for closed curves and surfaces.
void un_tour() {
    pose(reglages.Tmin, "tmin=0");
    pose(reglages.Tmax, "tmax=6.283");
    pose(reglages.Umin, "umin=0");
    pose(reglages.Umax, "umax=6.283");
    reglages.t_min = reglages.u_min = 0;
    reglages.t_max = reglages.u_max = 6.283f;
}

void courbe(const char* fx, const char* fy) {
    pose(reglages.x, fx);
    pose(reglages.y, fy);
}

// Switches to surfaces with these formulas, over one turn of t and u, in the
// style reached after `clics_style` clicks on the style button, drawn with
// AutoY's fitting latched.
void surface(const char* fx, const char* fy, const char* fz, int clics_style) {
    pose(reglages.xsauv, fx);
    pose(reglages.ysauv, fy);
    pose(reglages.zsauv, fz);
    un_tour();
    clique(MODE);
    for (int k = 0; k < clics_style; ++k) clique(STYLE);
    clique(AUTO_Y);
    clique(DRAW);
}

constexpr const char* TORE[] = {"x(t,u)=(3+COS(U))*COS(T)", "y(t,u)=(3+COS(U))*SIN(T)", "z(t,u)=SIN(U)"};
constexpr const char* SELLE[] = {"x(t,u)=T-3.14", "y(t,u)=U-3.14", "z(t,u)=(T-3.14)*(U-3.14)/3"};

struct scene {
    const char* nom;               // the picture's file name without .png
    std::function<void()> script;  // settings and scripted input before the run
};

const scene scenes[] = {
    {"startup", [] {}},
    {"about_box", [] { clique(APROPOS); }},
    {"parameters_panel", [] { clique(PANNEAU); }},
    {"library_panel", [] { clique(PANNEAU), clique(STYLE); }},
    {"error_box",
     [] {
         clique(CHAMP_X);
         headless::tape("2+*");
         headless::touche(touche_entree);
     }},
    {"lissajous_auto",
     [] {
         courbe("x(t)=SIN(2*T)", "y(t)=3*COS(3*T)");
         clique(AUTO_X);
         clique(AUTO_Y);
         clique(DRAW);
     }},
    {"integral",
     [] {
         courbe("x(t)=t", "y(t)=COS(T)+1");
         clique(INTEGRE);
     }},
    {"derivative",
     [] {
         courbe("x(t)=t", "y(t)=T*T/10-3");
         clique(DERIVE);
     }},
    {"trace_readout",
     [] {
         courbe("x(t)=T", "y(t)=5*SIN(T)");
         clique(TRACE);
         headless::tape("++++++++++");
     }},
    {"torus_wireframe", [] { surface(TORE[0], TORE[1], TORE[2], 0); }},
    {"torus_hidden_facets", [] { surface(TORE[0], TORE[1], TORE[2], 1); }},
    {"torus_facets", [] { surface(TORE[0], TORE[1], TORE[2], 2); }},
    {"saddle_wireframe", [] { surface(SELLE[0], SELLE[1], SELLE[2], 0); }},
    {"saddle_hidden_facets", [] { surface(SELLE[0], SELLE[1], SELLE[2], 1); }},
    {"saddle_facets", [] { surface(SELLE[0], SELLE[1], SELLE[2], 2); }},
    {"zoombox_band",
     [] {
         courbe("x(t)=T", "y(t)=5*SIN(T)");
         clique(DRAW);
         patiente();
         clique(ZOOMBOX);
         headless::souris(100, 100, 0);
         headless::souris(100, 100, 1);
         headless::souris(200, 150, 1);
         headless::souris(320, 260, 1);
     }},
};

// Runs the program on the scene's script until it waits with nothing left to
// read, and returns the screen then.
image joue(const scene& s) {
    headless::demarre();
    etat_de_depart();
    DossierTemporaire dossier;
    s.script();
    // The mouse rests outside the graph area, released, while drawings finish.
    if (std::strcmp(s.nom, "zoombox_band") != 0) headless::souris(REPOS.x, REPOS.y, 0);
    headless::limite_attente(20000);
    EXPECT_THROW(plovix_main(), headless::Bloque) << "the program ended instead of waiting";
    // Trace mode holds its trees while it waits: the run stopped there.
    for (noeud** arbre : {&arbres.fx, &arbres.fy, &arbres.fz}) {
        detruit(*arbre);
        *arbre = nullptr;
    }
    return ecran_actuel();
}

bool reecriture() {
    const char* v = std::getenv("PLOVIX_REWRITE_SCREENS");
    return v != nullptr && std::strcmp(v, "1") == 0;
}

class Ecran : public ::testing::TestWithParam<scene> {};

TEST_P(Ecran, MatchesItsReferencePicture) {
    const scene& s = GetParam();
    const image vu = joue(s);
    const std::string reference = std::string(PLOVIX_TEST_DATA) + "/" + s.nom + ".png";
    image attendu;
    const bool lue = lit_png(reference, attendu);
    const std::string ecart = lue ? differences(attendu, vu) : "no readable reference picture";
    if (ecart.empty()) return;
    if (reecriture()) {
        ASSERT_TRUE(ecrit_png(reference, vu)) << "cannot write " << reference;
        std::printf("changed: %s (%s)\n", reference.c_str(), ecart.c_str());
        return;
    }
    const std::string vu_png = std::string(s.nom) + ".actual.png";
    ecrit_png(vu_png, vu);
    ADD_FAILURE() << s.nom << ": " << ecart
                  << "\nthe screen as drawn: " << (std::filesystem::current_path() / vu_png).string()
                  << "\nif the change is meant: cmake --build <build> --target reference_screens";
}

INSTANTIATE_TEST_SUITE_P(Scenes, Ecran, ::testing::ValuesIn(scenes),
                         [](const ::testing::TestParamInfo<scene>& i) { return std::string(i.param.nom); });

}  // namespace

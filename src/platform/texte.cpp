// Text: the 8 x 8 bitmap font and the stroked simplex font, justified about
// the given point, drawn in the current colour without a background.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/GRAPH.h"
#include "platform/device.h"
#include "platform/polices.h"

using device::affichage;

namespace {

// The stroked font's scale in pixels per font unit, for each step of the size:
// at size 2 the capitals stand about 16 pixels tall and the about box's title
// keeps a margin inside the graph area.
constexpr double TRAIT_X = 0.32;
constexpr double TRAIT_Y = 0.375;

// Every font but the bitmap one (0) is drawn in strokes.
bool police_en_traits() { return affichage.police != 0; }
int taille() { return affichage.taille; }

const polices::glyphe* glyphe_trait(unsigned char c) {
    const int k = c - polices::SIMPLEX_PREMIER;
    if (k < 0 || k >= static_cast<int>(polices::simplex.size())) return nullptr;
    return &polices::simplex[static_cast<size_t>(k)];
}

// Advance of a stroked character in font units; codes without a glyph take a space.
int avance(unsigned char c) {
    const polices::glyphe* g = glyphe_trait(c);
    if (g == nullptr) g = glyphe_trait(' ');
    return g->droite - g->gauche;
}

long unites(const char* texte) {
    long u = 0;
    for (const char* c = texte; *c; ++c) u += avance(static_cast<unsigned char>(*c));
    return u;
}

void dessine_bitmap(int x0, int y0, const char* texte) {
    const int t = taille();
    for (const char* c = texte; *c; ++c, x0 += 8 * t) {
        const auto& g = polices::bitmap_8x8[static_cast<unsigned char>(*c)];
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < 8; ++b)
                if (g[static_cast<size_t>(r)] & (0x80 >> b))
                    for (int dy = 0; dy < t; ++dy)
                        for (int dx = 0; dx < t; ++dx)
                            device::pose_pixel(x0 + b * t + dx, y0 + r * t + dy, affichage.couleur);
    }
}

void dessine_trait(int x0, int y0, const char* texte) {
    const double sx = TRAIT_X * taille(), sy = TRAIT_Y * taille();
    long plume = 0;  // pen position along the line, in font units
    for (const char* c = texte; *c; ++c) {
        const unsigned char code = static_cast<unsigned char>(*c);
        if (const polices::glyphe* g = glyphe_trait(code)) {
            bool leve = true;
            int px = 0, py = 0;
            for (int k = 0; k < g->nombre; ++k) {
                const polices::sommet& s = polices::simplex_sommets[g->debut + k];
                if (s.x == polices::LEVE) {
                    leve = true;
                    continue;
                }
                const int x = x0 + static_cast<int>(std::lround((plume + s.x - g->gauche) * sx));
                const int y = y0 + static_cast<int>(std::lround((s.y - polices::SIMPLEX_HAUT) * sy));
                if (!leve) device::segment(px, py, x, y, affichage.couleur, false);
                px = x;
                py = y;
                leve = false;
            }
        }
        plume += avance(code);
    }
}

}  // namespace

void settextjustify(int horiz, int vert) {
    affichage.just_h = horiz;
    affichage.just_v = vert;
}

// Sizes run from 1 to 10; 0 means 1.
void settextstyle(int police, int, int taille) {
    affichage.police = police;
    affichage.taille = std::clamp(taille, 1, 10);
}

int textwidth(const char* texte) {
    if (texte == nullptr) return 0;
    if (police_en_traits()) return static_cast<int>(std::lround(unites(texte) * TRAIT_X * taille()));
    return static_cast<int>(std::strlen(texte)) * 8 * taille();
}

int textheight(const char* texte) {
    if (texte == nullptr) return 0;
    if (police_en_traits())
        return static_cast<int>(std::lround((polices::SIMPLEX_BASE - polices::SIMPLEX_HAUT) * TRAIT_Y * taille()));
    return 8 * taille();
}

void settextclip(int x1, int y1, int x2, int y2) {
    affichage.texte_x1 = std::max(std::min(x1, x2), 0);
    affichage.texte_x2 = std::min(std::max(x1, x2), ECRAN_L - 1);
    affichage.texte_y1 = std::max(std::min(y1, y2), 0);
    affichage.texte_y2 = std::min(std::max(y1, y2), ECRAN_H - 1);
}

void cleartextclip() { settextclip(0, 0, ECRAN_L - 1, ECRAN_H - 1); }

void outtextxy(int x, int y, const char* texte) {
    if (texte == nullptr) return;
    const long long l = textwidth(texte), h = textheight(texte);
    const long long x0 = affichage.just_h == 1 ? x - l / 2 : affichage.just_h == 2 ? x - l : x;
    const long long y0 = affichage.just_v == 1 ? y - h / 2 : affichage.just_v == 0 ? y - h : y;
    // Text wholly outside the clip is skipped, so glyph coordinates stay small.
    if (x0 > affichage.texte_x2 || y0 > affichage.texte_y2 || x0 + l < affichage.texte_x1 ||
        y0 + 2 * h < affichage.texte_y1)
        return;
    affichage.zone_x1 = affichage.texte_x1;
    affichage.zone_y1 = affichage.texte_y1;
    affichage.zone_x2 = affichage.texte_x2;
    affichage.zone_y2 = affichage.texte_y2;
    if (police_en_traits()) dessine_trait(static_cast<int>(x0), static_cast<int>(y0), texte);
    else dessine_bitmap(static_cast<int>(x0), static_cast<int>(y0), texte);
    affichage.zone_x1 = 0;
    affichage.zone_y1 = 0;
    affichage.zone_x2 = ECRAN_L - 1;
    affichage.zone_y2 = ECRAN_H - 1;
}

void outtext(const char* texte) {
    if (texte == nullptr) return;
    outtextxy(affichage.cx, affichage.cy, texte);
    if (affichage.just_h == 0)
        affichage.cx =
            static_cast<int>(std::min<long long>(static_cast<long long>(affichage.cx) + textwidth(texte), INT_MAX));
}

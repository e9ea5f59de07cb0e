// The world window, its mapping onto the plotting rectangle of the graph area,
// and the drawing primitives that take world coordinates.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "platform/GRAPH.h"
#include "plot2d/PLOT2D.h"
#include "reglages/REGLAGES.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

etat_plan plan;

namespace {

// The mapping's arithmetic: the machine's extended type (80 bits on x86),
// so that a point a hair above a pixel's edge stays on its row. In the page
// long double is a 128-bit software type: at least as precise, so its pixels
// are the window's except where an exact coordinate lies within about 1e-19
// of a whole pixel, which the window's 64-bit fraction rounds onto it.
using etendu = long double;

// The pixel coordinate of a 32-bit mapping: its low 16 bits.
short bas_16_bits(int32_t entier) {
    return static_cast<short>(static_cast<uint16_t>(static_cast<uint32_t>(entier) & 0xFFFFu));
}

// Truncation toward zero to 32 bits, then bas_16_bits. A value out of the
// 32-bit range (or not a number) gives the integer indefinite 0x80000000, as
// the coprocessor's store does: pixel 0.
short tronque(etendu v) {
    if (!(v > -2147483648.0L && v < 2147483648.0L)) return 0;
    return bas_16_bits(static_cast<int32_t>(v));
}

// The product comes before the division. A window of zero width or height
// (reachable only by writing the bounds directly) maps that axis onto its
// lower edge instead of dividing by zero.
etendu proportion(etendu decalage, int pixels, etendu etendue) {
    return etendue != 0 ? decalage * pixels / etendue : 0.0L;
}

// The mapping of v between the bounds bas and haut, origine + sens * (v -
// bas) * pixels / (haut - bas), in double, which is quicker (in the page long
// double is done in software), where it truncates as the extended type does:
// its four roundings put it within (|p| + |w|) * 2^-51 of the exact value, p
// the proportion and w the sum, and the extended value lies much nearer
// still; so where the double lies further than twice that from every whole
// number, both lie between the same two whole numbers and truncate alike.
// False otherwise, and for a window of zero extent or a value out of the
// 32-bit range or not finite: the extended type decides.
bool pixel_en_double(float v, float bas, float haut, int pixels, int origine, int sens, short& pixel) {
    const double etendue = static_cast<double>(haut) - bas;
    const double p = (static_cast<double>(v) - bas) * pixels / etendue;
    const double w = origine + sens * p;
    if (etendue == 0 || !(w > -2147483648.0 && w < 2147483648.0)) return false;
    const auto entier = static_cast<int32_t>(w);
    const double reste = std::fabs(w - entier);  // exact: the two lie within a factor of 2
    const double marge = (std::fabs(p) + std::fabs(w)) * 0x1p-50;
    if (!(reste > marge && 1 - reste > marge)) return false;
    pixel = bas_16_bits(entier);
    return true;
}

int largeur_trace(const elem& g) { return g.x2 - g.x1 - marge_gauche - marge_droite; }
int hauteur_trace(const elem& g) { return g.y2 - g.y1 - marge_haute - marge_basse; }

// The pixel column of a world x.
short pixel_x(float x) {
    const elem& g = widgets.bt[commun::graphe];
    if (short px; pixel_en_double(x, plan.fen_x1, plan.fen_x2, largeur_trace(g), g.x1 + marge_gauche, 1, px)) return px;
    return tronque(proportion(static_cast<etendu>(x) - plan.fen_x1, largeur_trace(g),
                              static_cast<etendu>(plan.fen_x2) - plan.fen_x1) +
                   g.x1 + marge_gauche);
}

// The pixel row of a world y.
short pixel_y(float y) {
    const elem& g = widgets.bt[commun::graphe];
    if (short py; pixel_en_double(y, plan.fen_y1, plan.fen_y2, hauteur_trace(g), g.y2 - marge_basse, -1, py)) return py;
    return tronque((g.y2 - marge_basse) - proportion(static_cast<etendu>(y) - plan.fen_y1, hauteur_trace(g),
                                                     static_cast<etendu>(plan.fen_y2) - plan.fen_y1));
}

bool dedans(float x, float y) { return plan.fen_x1 <= x && x <= plan.fen_x2 && plan.fen_y1 <= y && y <= plan.fen_y2; }

// One end of a segment moved along it onto the vertical line x = borne.
void sur_verticale(float& bout_x, float& bout_y, float borne, float pente) {
    bout_y = bout_y + (borne - bout_x) * pente;
    bout_x = borne;
}

// One end of a segment moved along it onto the horizontal line y = borne.
void sur_horizontale(float& bout_x, float& bout_y, float borne, float pente) {
    bout_x = bout_x + (borne - bout_y) / pente;
    bout_y = borne;
}

}  // namespace

float monde_x(int colonne) {
    const elem& g = widgets.bt[commun::graphe];
    return static_cast<float>(plan.fen_x1 + (colonne - g.x1 - marge_gauche) *
                                                (static_cast<double>(plan.fen_x2) - plan.fen_x1) / largeur_trace(g));
}

float monde_y(int rangee) {
    const elem& g = widgets.bt[commun::graphe];
    return static_cast<float>(plan.fen_y2 - (rangee - g.y1 - marge_haute) *
                                                (static_cast<double>(plan.fen_y2) - plan.fen_y1) / hauteur_trace(g));
}

bool dans_le_trace(int colonne, int rangee) {
    const elem& g = widgets.bt[commun::graphe];
    return g.x1 + marge_gauche <= colonne && colonne <= g.x2 - marge_droite && g.y1 + marge_haute <= rangee &&
           rangee <= g.y2 - marge_basse;
}

// An empty range v..v is widened to [0, 2v] or [2v, 0], and to [-10, 10] when
// v is 0: the world window and the surface bounds alike.
void elargit(float& bas, float& haut) {
    if (bas != haut) return;
    const float v = bas;
    if (v > 0) {
        bas = 0;
        haut = 2 * v;
    } else {
        bas = 2 * v;
        haut = 0;
    }
    if (bas == haut) {
        bas = -10;
        haut = 10;
    }
}

void fenetre(float x1, float y1, float x2, float y2) {
    plan.fen_x1 = x1;
    plan.fen_x2 = x2;
    plan.fen_y1 = y1;
    plan.fen_y2 = y2;
    if (x1 > x2) {
        plan.fen_x1 = x2;
        plan.fen_x2 = x1;
        crochets.fenetre_changee(1);
    }
    if (y1 > y2) {
        plan.fen_y1 = y2;
        plan.fen_y2 = y1;
        crochets.fenetre_changee(1);
    }
    elargit(plan.fen_x1, plan.fen_x2);
    elargit(plan.fen_y1, plan.fen_y2);
    restore(widgets.bt, commun::graphe);
    dessine_axes();
}

// In single precision, x clipping first and then y, each test on the end's
// coordinates as they stand.
void ligne(float x1, float y1, float x2, float y2) {
    if (!dedans(x1, y1) && !dedans(x2, y2)) return;
    float pente = x1 == x2 ? 1e30f : (y2 - y1) / (x2 - x1);
    if (pente == 0) pente = 1e-30f;

    // Each end in turn, x edges before y edges: the order of the tests matters.
    for (auto [bx, by] : {std::pair<float&, float&>{x1, y1}, {x2, y2}}) {
        if (bx < plan.fen_x1) sur_verticale(bx, by, plan.fen_x1, pente);
        if (bx > plan.fen_x2) sur_verticale(bx, by, plan.fen_x2, pente);
    }
    for (auto [bx, by] : {std::pair<float&, float&>{x1, y1}, {x2, y2}}) {
        if (by < plan.fen_y1) sur_horizontale(bx, by, plan.fen_y1, pente);
        if (by > plan.fen_y2) sur_horizontale(bx, by, plan.fen_y2, pente);
    }
    line(pixel_x(x1), pixel_y(y1), pixel_x(x2), pixel_y(y2));
}

void point(float x1, float y1) {
    if (!dedans(x1, y1)) return;
    putpixel(pixel_x(x1), pixel_y(y1), reglages.couleur_trace);
}

void deplace(float x1, float y1) { moveto(pixel_x(x1), pixel_y(y1)); }

void ligne_rel(float x1, float y1, short dx1, short dy1) {
    if (!dedans(x1, y1)) return;
    deplace(x1, y1);
    cache_souris();
    linerel(dx1, -dy1);
    montre_souris();
}

// The texts are those the parameters panel shows; the shell redraws them there.
void MAJ_FEN_REEL(short redess) {
    std::snprintf(reglages.Xmin, sizeof reglages.Xmin, "Xmin=%.2G", static_cast<double>(plan.fen_x1));
    std::snprintf(reglages.Xmax, sizeof reglages.Xmax, "Xmax=%.2G", static_cast<double>(plan.fen_x2));
    std::snprintf(reglages.Ymin, sizeof reglages.Ymin, "Ymin=%.2G", static_cast<double>(plan.fen_y1));
    std::snprintf(reglages.Ymax, sizeof reglages.Ymax, "Ymax=%.2G", static_cast<double>(plan.fen_y2));
    crochets.fenetre_changee(redess);
}

// The adjusted axis is rewritten from the other one's bounds, not about its
// own centre: the window always ends as [a, b] x [a / 1.35, b / 1.35].
void orthonorme(short redess) {
    const double largeur = static_cast<double>(plan.fen_x2) - plan.fen_x1;
    const double hauteur = static_cast<double>(plan.fen_y2) - plan.fen_y1;
    if (1.35 * hauteur != largeur) redess = 1;
    if (1.35 * hauteur > largeur) {
        plan.fen_x1 = static_cast<float>(1.35 * plan.fen_y1);
        plan.fen_x2 = static_cast<float>(1.35 * plan.fen_y2);
    } else {
        plan.fen_y1 = static_cast<float>(plan.fen_x1 / 1.35);
        plan.fen_y2 = static_cast<float>(plan.fen_x2 / 1.35);
    }
    if (redess) {
        MAJ_FEN_REEL(1);
        restore(widgets.bt, commun::graphe);
        dessine_axes();
    } else {
        MAJ_FEN_REEL(0);
    }
}

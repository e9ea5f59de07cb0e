// Polygons: outlines in the write mode, solid fills by scanline.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/GRAPH.h"
#include "platform/device.h"

using device::affichage;

namespace {

// Polygons up to this many points (the surfaces' facets have four) keep their
// row crossings on the stack.
constexpr int points_sur_la_pile = 16;

// Fills columns g..d of row y (already on the screen) in colour v; the
// screen is marked changed only when a pixel really changes.
void remplit_rangee(double g, double d, int y, uint8_t v) {
    g = std::max(g, 0.0);
    d = std::min(d, double(ECRAN_L - 1));
    if (g > d) return;
    uint8_t* rangee = affichage.pixels.data() + static_cast<size_t>(y) * ECRAN_L;
    bool change = false;
    for (int x = static_cast<int>(g); x <= static_cast<int>(d); ++x) {
        change |= rangee[x] != v;
        rangee[x] = v;
    }
    if (change) affichage.sale = true;
}

// The crossings of row y with the polygon's edges, in ascending order; an edge
// counts for rows from its upper end up to, not including, its lower end, so
// a vertex is crossed once. Returns how many were written.
int croisements_rangee(int n, const int* pts, double yy, double* croisements) {
    int nb = 0;
    for (int k = 0; k < n; ++k) {
        const int j = (k + 1) % n;
        double xa = pts[2 * k], ya = pts[2 * k + 1], xb = pts[2 * j], yb = pts[2 * j + 1];
        if (ya == yb) continue;
        if (ya > yb) {
            std::swap(xa, xb);
            std::swap(ya, yb);
        }
        if (yy < ya || yy >= yb) continue;
        // Kept in order as it goes: there are only a few.
        const double x = xa + (yy - ya) * (xb - xa) / (yb - ya);
        int i = nb++;
        for (; i > 0 && croisements[i - 1] > x; --i) croisements[i] = croisements[i - 1];
        croisements[i] = x;
    }
    return nb;
}

}  // namespace

void drawpoly(int n, const int* pts) { device::polyligne(n, pts, affichage.couleur, true); }

void fillpoly(int n, const int* pts) {
    if (n <= 0 || pts == nullptr) return;
    long long y_haut = pts[1], y_bas = pts[1];
    for (int k = 1; k < n; ++k) {
        y_haut = std::min<long long>(y_haut, pts[2 * k + 1]);
        y_bas = std::max<long long>(y_bas, pts[2 * k + 1]);
    }
    y_haut = std::max<long long>(y_haut, 0);
    y_bas = std::min<long long>(y_bas, ECRAN_H - 1);

    // Even-odd rule at each row, each span's ends rounded to the nearest pixel.
    std::array<double, points_sur_la_pile> sur_la_pile;
    std::vector<double> grand;
    double* croisements = sur_la_pile.data();
    if (n > points_sur_la_pile) {
        grand.resize(static_cast<size_t>(n));
        croisements = grand.data();
    }
    const auto v = static_cast<uint8_t>(affichage.couleur_fond & 15);
    for (long long y = y_haut; y <= y_bas; ++y) {
        const int nb = croisements_rangee(n, pts, static_cast<double>(y), croisements);
        for (int k = 0; k + 1 < nb; k += 2)
            remplit_rangee(std::round(croisements[k]), std::round(croisements[k + 1]), static_cast<int>(y), v);
    }
    // The outline covers the edges, so a polygon flattened to a line still shows.
    for (int k = 0; k < n; ++k) {
        const int j = (k + 1) % n;
        device::segment(pts[2 * k], pts[2 * k + 1], pts[2 * j], pts[2 * j + 1], affichage.couleur, false);
    }
}

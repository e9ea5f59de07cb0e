// Polygons: outlines in the write mode, solid fills by scanline.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/GRAPH.h"
#include "platform/device.h"

using device::e;

void drawpoly(int n, const int* pts) { device::polyligne(n, pts, e.couleur, true); }

void fillpoly(int n, const int* pts) {
    if (n <= 0 || pts == nullptr) return;
    long long y_haut = pts[1], y_bas = pts[1];
    for (int k = 1; k < n; ++k) {
        y_haut = std::min<long long>(y_haut, pts[2 * k + 1]);
        y_bas = std::max<long long>(y_bas, pts[2 * k + 1]);
    }
    y_haut = std::max<long long>(y_haut, 0);
    y_bas = std::min<long long>(y_bas, ECRAN_H - 1);

    // Even-odd rule at each row; an edge counts for rows from its upper end up
    // to, not including, its lower end, so a vertex is crossed once.
    std::vector<double> croisements;
    croisements.reserve(static_cast<size_t>(n));
    for (long long y = y_haut; y <= y_bas; ++y) {
        croisements.clear();
        for (int k = 0; k < n; ++k) {
            const int j = (k + 1) % n;
            double xa = pts[2 * k], ya = pts[2 * k + 1], xb = pts[2 * j], yb = pts[2 * j + 1];
            if (ya == yb) continue;
            if (ya > yb) {
                std::swap(xa, xb);
                std::swap(ya, yb);
            }
            const double yy = static_cast<double>(y);
            if (yy < ya || yy >= yb) continue;
            croisements.push_back(xa + (yy - ya) * (xb - xa) / (yb - ya));
        }
        std::sort(croisements.begin(), croisements.end());
        for (size_t k = 0; k + 1 < croisements.size(); k += 2) {
            const double g = std::max(std::round(croisements[k]), 0.0);
            const double d = std::min(std::round(croisements[k + 1]), double(ECRAN_L - 1));
            for (double x = g; x <= d; ++x) device::point(static_cast<int>(x), static_cast<int>(y), e.couleur_fond);
        }
    }
    // The outline covers the edges, so a polygon flattened to a line still shows.
    for (int k = 0; k < n; ++k) {
        const int j = (k + 1) % n;
        device::segment(pts[2 * k], pts[2 * k + 1], pts[2 * j], pts[2 * j + 1], e.couleur, false);
    }
}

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
// Polygons whose points all lie within this distance of the origin, at x >= 0,
// are filled by whole numbers (below).
constexpr int coordonnee_entiere_max = 1 << 15;

// Fills columns g..d of row y (already on the screen, the columns within it)
// in colour v; the screen is marked changed only when a pixel really changes.
void remplit_rangee(int g, int d, int y, uint8_t v) {
    uint8_t* rangee = affichage.pixels.data() + static_cast<size_t>(y) * ECRAN_L;
    bool change = false;
    for (int x = g; x <= d; ++x) {
        change |= rangee[x] != v;
        rangee[x] = v;
    }
    if (change) affichage.sale = true;
}

// The same for a span whose rounded ends may lie anywhere.
void remplit_rangee(double g, double d, int y, uint8_t v) {
    g = std::max(g, 0.0);
    d = std::min(d, double(ECRAN_L - 1));
    if (g <= d) remplit_rangee(static_cast<int>(g), static_cast<int>(d), y, v);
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

// ---- Filling by whole numbers ------------------------------------------------
// For points near the screen at x >= 0 (every facet of a surface), a crossing
// x = xa + (y - ya)(xb - xa)/(yb - ya) rounded half up is the floor of
// N / D with N = 2 xa den + 2 (y - ya)(xb - xa) + den and D = 2 den, den =
// yb - ya: each row adds 2 (xb - xa) to N, so an edge steps from row to row
// with no division. That is the pixel of the rule in doubles: the double
// differs from the exact crossing by less than 1e-10 there, while an exact
// crossing that is not a half lies at least 1 / (2 den) > 7e-6 from one, and
// one that is a half is a double with no rounding at all.

// One edge, stepping down the rows it crosses.
struct arete {
    int y_haut = 0, y_bas = 0;  // the rows it crosses: y_haut up to, not including, y_bas
    long long q = 0, r = 0;     // the current row's crossing, rounded, and the remainder of N over D
    long long pas_q = 0, pas_r = 0, d = 0;
    // The crossing of the row it stands at, then one row down.
    int croise_et_descend() {
        const int x = static_cast<int>(q);
        q += pas_q;
        r += pas_r;
        if (r >= d) {
            r -= d;
            ++q;
        }
        return x;
    }
};

// The edge from (xa, ya) to (xb, yb), ya < yb, standing at row y0 >= ya.
arete arete_depuis(long long xa, long long ya, long long xb, long long yb, long long y0) {
    arete a;
    a.y_haut = static_cast<int>(ya);
    a.y_bas = static_cast<int>(yb);
    const long long den = yb - ya;
    a.d = 2 * den;
    const long long n = 2 * xa * den + 2 * (y0 - ya) * (xb - xa) + den;  // never negative: x >= 0
    a.q = n / a.d;
    a.r = n % a.d;
    a.pas_q = 2 * (xb - xa) / a.d;
    a.pas_r = 2 * (xb - xa) % a.d;
    if (a.pas_r < 0) {
        a.pas_r += a.d;
        --a.pas_q;
    }
    return a;
}

// Whether every point lies at x >= 0 and near enough for whole numbers.
bool pour_les_entiers(int n, const int* pts) {
    for (int k = 0; k < n; ++k) {
        const int x = pts[2 * k], y = pts[2 * k + 1];
        if (x < 0 || x > coordonnee_entiere_max || y < -coordonnee_entiere_max || y > coordonnee_entiere_max)
            return false;
    }
    return n <= points_sur_la_pile;
}

// Fills rows y_haut..y_bas (on the screen) of a polygon that suits whole
// numbers, by the even-odd rule.
void remplit_par_entiers(int n, const int* pts, int y_haut, int y_bas, uint8_t v) {
    std::array<arete, points_sur_la_pile> aretes;
    int nb = 0;
    for (int k = 0; k < n; ++k) {
        const int j = (k + 1) % n;
        int xa = pts[2 * k], ya = pts[2 * k + 1], xb = pts[2 * j], yb = pts[2 * j + 1];
        if (ya == yb) continue;
        if (ya > yb) {
            std::swap(xa, xb);
            std::swap(ya, yb);
        }
        if (yb <= y_haut || ya > y_bas) continue;
        aretes[static_cast<size_t>(nb++)] = arete_depuis(xa, ya, xb, yb, std::max(ya, y_haut));
    }
    std::array<int, points_sur_la_pile> croisements;
    for (int y = y_haut; y <= y_bas; ++y) {
        int nc = 0;
        for (int k = 0; k < nb; ++k) {
            arete& a = aretes[static_cast<size_t>(k)];
            if (y < a.y_haut || y >= a.y_bas) continue;
            const int x = a.croise_et_descend();
            int i = nc++;
            for (; i > 0 && croisements[static_cast<size_t>(i - 1)] > x; --i)
                croisements[static_cast<size_t>(i)] = croisements[static_cast<size_t>(i - 1)];
            croisements[static_cast<size_t>(i)] = x;
        }
        for (int k = 0; k + 1 < nc; k += 2) {
            const int g = croisements[static_cast<size_t>(k)];
            const int d = std::min(croisements[static_cast<size_t>(k + 1)], ECRAN_L - 1);
            if (g <= d) remplit_rangee(g, d, y, v);
        }
    }
}

// The outline covers the edges, so a polygon flattened to a line still shows.
void contour(int n, const int* pts) {
    for (int k = 0; k < n; ++k) {
        const int j = (k + 1) % n;
        device::segment(pts[2 * k], pts[2 * k + 1], pts[2 * j], pts[2 * j + 1], affichage.couleur, false);
    }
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
    const auto v = static_cast<uint8_t>(affichage.couleur_fond & 15);
    if (y_haut <= y_bas && pour_les_entiers(n, pts)) {
        remplit_par_entiers(n, pts, static_cast<int>(y_haut), static_cast<int>(y_bas), v);
        contour(n, pts);
        return;
    }
    std::array<double, points_sur_la_pile> sur_la_pile;
    std::vector<double> grand;
    double* croisements = sur_la_pile.data();
    if (n > points_sur_la_pile) {
        grand.resize(static_cast<size_t>(n));
        croisements = grand.data();
    }
    for (long long y = y_haut; y <= y_bas; ++y) {
        const int nb = croisements_rangee(n, pts, static_cast<double>(y), croisements);
        for (int k = 0; k + 1 < nb; k += 2)
            remplit_rangee(std::round(croisements[k]), std::round(croisements[k + 1]), static_cast<int>(y), v);
    }
    contour(n, pts);
}

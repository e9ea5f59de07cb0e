// Polygons: outlines in the write mode, solid fills by scanline.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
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

// The point after point k of n, the last one followed by the first.
int suivant(int k, int n) { return k + 1 == n ? 0 : k + 1; }

// Each edge of the polygon but the horizontal ones, handed to
// f(xa, ya, xb, yb) with its upper end first: every fill counts an edge from
// its upper end down.
template <class F>
void aretes_descendantes(int n, const int* pts, F&& f) {
    for (int k = 0; k < n; ++k) {
        const int j = suivant(k, n);
        int xa = pts[2 * k], ya = pts[2 * k + 1], xb = pts[2 * j], yb = pts[2 * j + 1];
        if (ya == yb) continue;
        if (ya > yb) {
            std::swap(xa, xb);
            std::swap(ya, yb);
        }
        f(xa, ya, xb, yb);
    }
}

// A span of up to this many pixels (most spans of a facet) is written as one
// word of the screen read, changed in its first pixels and written back:
// no call and no branch on its length.
constexpr size_t mot = sizeof(uint64_t);
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first pixels of a word are its low bytes");

// Fills columns g..d of row y (already on the screen, the columns within it)
// in colour v; the screen is marked changed only when a pixel really changes.
// Once the screen is marked, the span is only written.
void remplit_rangee(int g, int d, int y, uint8_t v) {
    const size_t debut = static_cast<size_t>(y) * ECRAN_L + static_cast<size_t>(g);
    const auto n = static_cast<size_t>(d - g + 1);
    uint8_t* p = affichage.pixels.data() + debut;
    if (!affichage.sale)
        for (size_t k = 0; k < n; ++k) affichage.sale |= p[k] != v;
    if (n > mot || debut + mot > affichage.pixels.size()) {
        std::memset(p, v, n);
        return;
    }
    const uint64_t masque = n == mot ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1;
    uint64_t w;
    std::memcpy(&w, p, mot);
    w = (w & ~masque) | (v * uint64_t{0x0101010101010101} & masque);
    std::memcpy(p, &w, mot);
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
    aretes_descendantes(n, pts, [&](double xa, double ya, double xb, double yb) {
        if (yy < ya || yy >= yb) return;
        // Kept in order as it goes: there are only a few.
        const double x = xa + (yy - ya) * (xb - xa) / (yb - ya);
        int i = nb++;
        for (; i > 0 && croisements[i - 1] > x; --i) croisements[i] = croisements[i - 1];
        croisements[i] = x;
    });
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
    // Left unset until arete_depuis, so that a table of them costs nothing to declare.
    int y_haut, y_bas;  // the rows it crosses: y_haut up to, not including, y_bas
    int q, r;           // the current row's crossing, rounded, and the remainder of N over D
    int pas_q, pas_r, d;
    // The crossing of the row it stands at, then one row down.
    int croise_et_descend() {
        const int x = q;
        r += pas_r;
        const int retenue = -static_cast<int>(r >= d);  // all ones or none: no branch
        r -= d & retenue;
        q += pas_q - retenue;
        return x;
    }
};

// The edge from (xa, ya) to (xb, yb), ya < yb, standing at row y0 >= ya.
// An edge that starts at or below the top row starts at N = den (2 xa + 1),
// that is at xa with den left over, with no division.
arete arete_depuis(int xa, int ya, int xb, int yb, int y0) {
    arete a;
    a.y_haut = ya;
    a.y_bas = yb;
    const int den = yb - ya;
    a.d = 2 * den;
    if (y0 == ya) {
        a.q = xa;
        a.r = den;
    } else {
        const long long n = 2LL * xa * den + 2LL * (y0 - ya) * (xb - xa) + den;  // never negative: x >= 0
        a.q = static_cast<int>(n / a.d);
        a.r = static_cast<int>(n % a.d);
    }
    // The floor of pas / d and its remainder, the quotient's rounding toward
    // zero corrected without a branch.
    const int pas = 2 * (xb - xa);
    const int q = pas / a.d, r = pas % a.d, negatif = r < 0 ? 1 : 0;
    a.pas_q = q - negatif;
    a.pas_r = r + (negatif != 0 ? a.d : 0);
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
    aretes_descendantes(n, pts, [&](int xa, int ya, int xb, int yb) {
        if (yb <= y_haut || ya > y_bas) return;
        aretes[static_cast<size_t>(nb++)] = arete_depuis(xa, ya, xb, yb, std::max(ya, y_haut));
    });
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

// ---- Facets on the screen ------------------------------------------------------
// A polygon of up to four points, all on the screen (every facet of a
// surface, whose corners are moved onto the graph area), by the same whole
// numbers: its top row is that of a point, so every edge starts at a point
// (at xa, with den left over); each edge writes the crossings of its rows
// into a table of rows in one loop; each row then has two crossings, or four,
// and no test of which edges it meets. The bottom row is crossed by no edge
// (each stops short of its lower end): only the outline draws it.
constexpr int points_d_une_facette = 4;

bool sur_l_ecran(int n, const int* pts) {
    bool dedans = n <= points_d_une_facette;
    for (int k = 0; k < n; ++k)
        dedans &= pts[2 * k] >= 0 && pts[2 * k] < ECRAN_L && pts[2 * k + 1] >= 0 && pts[2 * k + 1] < ECRAN_H;
    return dedans;
}

void remplit_sur_l_ecran(int n, const int* pts, int y_haut, int y_bas, uint8_t v) {
    std::array<std::array<int, points_d_une_facette>, ECRAN_H> croisements;  // of each row from y_haut
    std::array<uint8_t, ECRAN_H> nombre;                                     // of each row
    std::fill_n(nombre.begin(), y_bas - y_haut, 0);
    aretes_descendantes(n, pts, [&](int xa, int ya, int xb, int yb) {
        arete a = arete_depuis(xa, ya, xb, yb, ya);
        for (int y = ya - y_haut; y < yb - y_haut; ++y) croisements[y][nombre[y]++] = a.croise_et_descend();
    });
    for (int y = 0; y < y_bas - y_haut; ++y) {
        std::array<int, points_d_une_facette>& c = croisements[y];
        if (nombre[y] == 2) [[likely]] {
            remplit_rangee(std::min(c[0], c[1]), std::max(c[0], c[1]), y_haut + y, v);
            continue;
        }
        std::sort(c.begin(), c.begin() + nombre[y]);
        for (int k = 0; k + 1 < nombre[y]; k += 2) remplit_rangee(c[k], c[k + 1], y_haut + y, v);
    }
}

// The outline covers the edges, so a polygon flattened to a line still shows.
void contour(int n, const int* pts) {
    for (int k = 0; k < n; ++k) {
        const int j = suivant(k, n);
        device::segment(pts[2 * k], pts[2 * k + 1], pts[2 * j], pts[2 * j + 1], affichage.couleur, false);
    }
}

}  // namespace

void drawpoly(int n, const int* pts) { device::polyligne(n, pts, affichage.couleur, true); }

void fillpoly(int n, const int* pts) {
    if (n <= 0 || pts == nullptr) return;
    if (device::notes.note())
        device::notes.journal->push_back({forme::sorte::polygone, static_cast<uint8_t>(affichage.couleur_fond & 15),
                                          std::vector<int>(pts, pts + 2 * n)});
    long long y_haut = pts[1], y_bas = pts[1];
    for (int k = 1; k < n; ++k) {
        y_haut = std::min<long long>(y_haut, pts[2 * k + 1]);
        y_bas = std::max<long long>(y_bas, pts[2 * k + 1]);
    }
    y_haut = std::max<long long>(y_haut, 0);
    y_bas = std::min<long long>(y_bas, ECRAN_H - 1);

    // Even-odd rule at each row, each span's ends rounded to the nearest pixel.
    const auto v = static_cast<uint8_t>(affichage.couleur_fond & 15);
    if (sur_l_ecran(n, pts)) {
        remplit_sur_l_ecran(n, pts, static_cast<int>(y_haut), static_cast<int>(y_bas), v);
        contour(n, pts);
        return;
    }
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

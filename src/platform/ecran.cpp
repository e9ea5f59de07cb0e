// The framebuffer and its primitives: pixels, lines, rectangles, bars and the
// current position. Every write is clipped to the screen.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/GRAPH.h"
#include "platform/device.h"

namespace device {

ecran affichage;

void etat_graphique_depart() {
    affichage.pixels.fill(0);
    affichage.sale = true;
    affichage.couleur = 15;
    affichage.couleur_fond = 15;
    affichage.mode_ecriture = 0;
    affichage.cx = 0;
    affichage.cy = 0;
    affichage.police = 0;
    affichage.taille = 1;
    affichage.just_h = 0;
    affichage.just_v = 2;
    cleartextclip();
    palette_depart();
}

// The screen is marked changed only when a pixel really changes, so that
// redrawing the same picture leaves the window idle.
void pose_pixel(int x, int y, int couleur) {
    if (x < affichage.zone_x1 || y < affichage.zone_y1 || x > affichage.zone_x2 || y > affichage.zone_y2) return;
    uint8_t& px = affichage.pixels[static_cast<size_t>(y) * ECRAN_L + x];
    const auto v = static_cast<uint8_t>(couleur & 15);
    if (notes.note()) notes.journal->push_back({forme::sorte::pixel, v, {x, y}});
    if (px != v) {
        px = v;
        affichage.sale = true;
    }
}

void pose_pixel_mode(int x, int y, int couleur) {
    if (affichage.mode_ecriture != 1) {
        pose_pixel(x, y, couleur);
        return;
    }
    if (x < affichage.zone_x1 || y < affichage.zone_y1 || x > affichage.zone_x2 || y > affichage.zone_y2 ||
        (couleur & 15) == 0)
        return;
    affichage.pixels[static_cast<size_t>(y) * ECRAN_L + x] ^= static_cast<uint8_t>(couleur & 15);
    affichage.sale = true;
}

namespace {

// Bresenham in closed form: step i of the major axis lies at a minor offset of
// round(i * dminor / dmajor), halves rounded up. Knowing any step directly lets
// the walk start where the line enters the screen, so far-off end points cost
// nothing and the pixels are those of the unclipped line.
// Both ends inside the zone where points write, so every pixel between them
// too: the same walk from step 0 (minor offset 0, remainder majeur), with no
// clip, no division and no branch but the loop's, whole rows of the screen
// as the steps; pixel(o) writes the pixel at offset o of the screen.
template <class Pixel>
void parcourt_dans_la_zone(int x1, int y1, int x2, int y2, bool sans_premier, bool sans_dernier, Pixel&& pixel) {
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const bool x_majeur = dx >= dy;
    const int majeur = x_majeur ? dx : dy, mineur = x_majeur ? dy : dx;
    const ptrdiff_t pas_x = x2 >= x1 ? 1 : -1, pas_y = y2 >= y1 ? ECRAN_L : -ECRAN_L;
    const ptrdiff_t pas_maj = x_majeur ? pas_x : pas_y, pas_min = x_majeur ? pas_y : pas_x;
    const int deux_maj = 2 * std::max(majeur, 1), deux_min = 2 * mineur;
    ptrdiff_t o = static_cast<ptrdiff_t>(y1) * ECRAN_L + x1;  // the pixel of the step
    int r = majeur;
    const auto avance = [&] {
        r += deux_min;
        const int mineur_aussi = -static_cast<int>(r >= deux_maj);  // all ones or none: no branch
        r -= deux_maj & mineur_aussi;
        o += pas_maj + (pas_min & mineur_aussi);
    };
    int i = 0;
    if (sans_premier) {
        avance();
        i = 1;
    }
    const int fin = majeur - (sans_dernier ? 1 : 0);
    for (; i <= fin; ++i) {
        pixel(o);
        avance();
    }
}

// The segment in the zone in colour couleur, copied or flipped; the screen
// is marked changed only when a pixel really changes, and once it is marked
// the pixels are only written.
void segment_dans_la_zone(int x1, int y1, int x2, int y2, int couleur, bool ou_exclusif, bool sans_premier,
                          bool sans_dernier) {
    uint8_t* const pixels = affichage.pixels.data();
    const auto v = static_cast<uint8_t>(couleur & 15);
    if (ou_exclusif) {
        bool trace = false;
        parcourt_dans_la_zone(x1, y1, x2, y2, sans_premier, sans_dernier, [&](ptrdiff_t o) {
            pixels[o] ^= v;
            trace = true;
        });
        if (trace && v != 0) affichage.sale = true;
    } else if (affichage.sale) {
        parcourt_dans_la_zone(x1, y1, x2, y2, sans_premier, sans_dernier, [&](ptrdiff_t o) { pixels[o] = v; });
    } else {
        bool change = false;
        parcourt_dans_la_zone(x1, y1, x2, y2, sans_premier, sans_dernier, [&](ptrdiff_t o) {
            change |= pixels[o] != v;
            pixels[o] = v;
        });
        affichage.sale = change;
    }
}

bool dans_la_zone(long long x, long long y) {
    return x >= affichage.zone_x1 && y >= affichage.zone_y1 && x <= affichage.zone_x2 && y <= affichage.zone_y2;
}

void trace_segment(long long x1, long long y1, long long x2, long long y2, int couleur, bool mode, bool sans_premier,
                   bool sans_dernier) {
    if (dans_la_zone(x1, y1) && dans_la_zone(x2, y2)) {
        const int ax = static_cast<int>(x1), ay = static_cast<int>(y1), bx = static_cast<int>(x2),
                  by = static_cast<int>(y2);
        segment_dans_la_zone(ax, ay, bx, by, couleur, mode && affichage.mode_ecriture == 1, sans_premier, sans_dernier);
        return;
    }
    const long long dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
    const long long sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    const bool x_majeur = dx >= dy;
    const long long majeur = x_majeur ? dx : dy, mineur = x_majeur ? dy : dx;
    const long long debut_maj = x_majeur ? x1 : y1, debut_min = x_majeur ? y1 : x1;
    const long long pas_maj = x_majeur ? sx : sy, pas_min = x_majeur ? sy : sx;
    const long long limite_maj = (x_majeur ? ECRAN_L : ECRAN_H) - 1;

    long long i0 = sans_premier ? 1 : 0;
    long long i1 = majeur - (sans_dernier ? 1 : 0);
    // Steps whose major coordinate lies on the screen.
    if (pas_maj > 0) {
        i0 = std::max(i0, -debut_maj);
        i1 = std::min(i1, limite_maj - debut_maj);
    } else {
        i0 = std::max(i0, debut_maj - limite_maj);
        i1 = std::min(i1, debut_maj);
    }
    if (i0 > i1) return;

    const long long deux_maj = 2 * std::max(majeur, 1LL);
    long long q, r;
    if (i0 < (1LL << 30) && mineur < (1LL << 30)) {
        // End points on or near the screen: 64 bits are plenty, and much quicker.
        const long long n = 2 * i0 * mineur + majeur;
        q = n / deux_maj;
        r = n % deux_maj;
    } else {
        // Wide enough for end points anywhere in the range of int.
        const __int128 n = static_cast<__int128>(2 * i0) * mineur + majeur;
        q = static_cast<long long>(n / deux_maj);
        r = static_cast<long long>(n % deux_maj);
    }
    for (long long i = i0; i <= i1; ++i) {
        const long long a = debut_maj + pas_maj * i, b = debut_min + pas_min * q;
        const int px = static_cast<int>(x_majeur ? a : b), py = static_cast<int>(x_majeur ? b : a);
        if (x_majeur ? (b >= 0 && b < ECRAN_H) : (b >= 0 && b < ECRAN_L)) {
            if (mode) pose_pixel_mode(px, py, couleur);
            else pose_pixel(px, py, couleur);
        }
        r += 2 * mineur;
        if (r >= deux_maj) {
            r -= deux_maj;
            ++q;
        }
    }
}

// Relative moves saturate instead of overflowing.
int borne(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

}  // namespace

notes_formes notes;

namespace {

// The segment's shape noted, unless it flips pixels, which no shape tells.
struct segment_note {
    segment_note(int x1, int y1, int x2, int y2, int couleur, bool mode) {
        if (notes.note() && !(mode && affichage.mode_ecriture == 1))
            notes.journal->push_back({forme::sorte::segment, static_cast<uint8_t>(couleur & 15), {x1, y1, x2, y2}});
        ++notes.formes_tenues;
    }
    ~segment_note() { --notes.formes_tenues; }
    segment_note(const segment_note&) = delete;
    segment_note& operator=(const segment_note&) = delete;
};

}  // namespace

void segment(int x1, int y1, int x2, int y2, int couleur, bool mode) {
    const segment_note note(x1, y1, x2, y2, couleur, mode);
    trace_segment(x1, y1, x2, y2, couleur, mode, false, false);
}

// A polyline whose shared vertices are drawn once, so that in XOR mode every
// pixel of it flips exactly once.
void polyligne(int n, const int* pts, int couleur, bool mode) {
    if (n <= 0 || pts == nullptr) return;
    if (n == 1) {
        if (mode) pose_pixel_mode(pts[0], pts[1], couleur);
        else pose_pixel(pts[0], pts[1], couleur);
        return;
    }
    const bool fermee = n > 2 && pts[0] == pts[2 * (n - 1)] && pts[1] == pts[2 * (n - 1) + 1];
    for (int k = 0; k + 1 < n; ++k) {
        const bool dernier = k + 2 == n;
        const segment_note note(pts[2 * k], pts[2 * k + 1], pts[2 * k + 2], pts[2 * k + 3], couleur, mode);
        trace_segment(pts[2 * k], pts[2 * k + 1], pts[2 * k + 2], pts[2 * k + 3], couleur, mode, k > 0,
                      dernier && fermee);
    }
}

}  // namespace device

using device::affichage;

void setcolor(int couleur) { affichage.couleur = couleur & 15; }
void setfillstyle(int, int couleur) { affichage.couleur_fond = couleur & 15; }
void setwritemode(int mode) { affichage.mode_ecriture = mode == 1 ? 1 : 0; }

void putpixel(int x, int y, int couleur) { device::pose_pixel(x, y, couleur); }

int getpixel(int x, int y) {
    if (x < 0 || y < 0 || x >= ECRAN_L || y >= ECRAN_H) return 0;
    return affichage.pixels[static_cast<size_t>(y) * ECRAN_L + x];
}

void line(int x1, int y1, int x2, int y2) { device::segment(x1, y1, x2, y2, affichage.couleur, true); }

void rectangle(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) {
        device::segment(x1, y1, x2, y2, affichage.couleur, true);
        return;
    }
    // Each side without the corners of the next, so that XOR flips every pixel once.
    const int pts[] = {x1, y1, x2, y1, x2, y2, x1, y2, x1, y1};
    device::polyligne(5, pts, affichage.couleur, true);
}

void bar(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, ECRAN_L - 1);
    y2 = std::min(y2, ECRAN_H - 1);
    if (x1 > x2 || y1 > y2) return;
    if (device::notes.note())
        device::notes.journal->push_back(
            {forme::sorte::pave, static_cast<uint8_t>(affichage.couleur_fond), {x1, y1, x2, y2}});
    std::array<uint8_t, ECRAN_L> modele;
    modele.fill(static_cast<uint8_t>(affichage.couleur_fond));
    const size_t largeur = static_cast<size_t>(x2 - x1 + 1);
    for (int y = y1; y <= y2; ++y) {
        uint8_t* debut = affichage.pixels.data() + static_cast<size_t>(y) * ECRAN_L + x1;
        if (std::memcmp(debut, modele.data(), largeur) == 0) continue;
        std::memcpy(debut, modele.data(), largeur);
        affichage.sale = true;
    }
}

void note_formes(std::vector<forme>* journal) { device::notes.journal = journal; }

void cleardevice() {
    if (device::notes.note())
        device::notes.journal->push_back({forme::sorte::pave, 0, {0, 0, ECRAN_L - 1, ECRAN_H - 1}});
    affichage.pixels.fill(0);
    affichage.sale = true;
    affichage.cx = 0;
    affichage.cy = 0;
}

void moveto(int x, int y) {
    affichage.cx = x;
    affichage.cy = y;
}

void moverel(int dx, int dy) {
    affichage.cx = device::borne(static_cast<long long>(affichage.cx) + dx);
    affichage.cy = device::borne(static_cast<long long>(affichage.cy) + dy);
}

void lineto(int x, int y) {
    device::segment(affichage.cx, affichage.cy, x, y, affichage.couleur, true);
    affichage.cx = x;
    affichage.cy = y;
}

void linerel(int dx, int dy) {
    const int x = device::borne(static_cast<long long>(affichage.cx) + dx);
    const int y = device::borne(static_cast<long long>(affichage.cy) + dy);
    lineto(x, y);
}

int getx() { return affichage.cx; }
int gety() { return affichage.cy; }

// The depth sort of the facet table: a recursive quicksort on the 16-bit key.
#include <cassert>
#include <utility>

#include "plot3d/PLOT3D.h"

void sort(uint16_t l, uint16_t r) {
    // The pivot one past the middle lies in l + 1 .. r, so the first round
    // always exchanges, both parts shrink and the scans stop inside l .. r.
    // The indices run in a wider signed type all the same: a j stepping below
    // 0 ends the loop instead of wrapping to 65 535 and reading past the table.
    if (l >= r) return;  // nothing to sort, and no pivot past the middle
    assert(r < nbr_facettes_max);
    const uint16_t xs = surface.tab[(l + r) / 2 + 1].x;
    int i = l;
    int j = r;
    while (i <= j) {
        while (surface.tab[i].x < xs) ++i;
        while (surface.tab[j].x > xs) --j;
        if (i <= j) {
            std::swap(surface.tab[i], surface.tab[j]);
            ++i;
            --j;
        }
    }
    if (l < j) sort(l, static_cast<uint16_t>(j));
    if (i < r) sort(static_cast<uint16_t>(i), r);
}

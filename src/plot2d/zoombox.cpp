// The zoom box: a rectangle dragged over the graph area becomes the world
// window; the caller then draws the current plot again at the new scale.
#include <cstdlib>
#include <utility>

#include "platform/GRAPH.h"
#include "plot2d/PLOT2D.h"
#include "reglages/REGLAGES.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

namespace {

constexpr int bouton_gauche = 1;
constexpr int taille_minimale = 10;  // a box this wide or high, or less, is refused

bool colonne_permise(int c) { return 20 < c && c < 495; }
bool rangee_permise(int r) { return 40 < r && r < 380; }

// The rubber band, drawn in XOR so that drawing it again erases it.
void bande(int x1, int y1, int x2, int y2) {
    cache_souris();
    rectangle(x1, y1, x2, y2);
    montre_souris();
}

}  // namespace

bool ZoomBox() {
    setcolor(reglages.rouge);
    short sx = 0, sy = 0;
    unsigned char b = 0;
    do {
        pos_souris(sx, sy, b);
        affiche_pos_souris();
    } while (b == 0);
    if (b != bouton_gauche) return false;
    if (!colonne_permise(sx) || !rangee_permise(sy)) return false;

    setwritemode(1);
    int xdep = sx, ydep = sy;
    int xarr = sx, yarr = sy;
    bande(xdep, ydep, xarr, yarr);
    while (b == bouton_gauche) {
        pos_souris(sx, sy, b);
        affiche_pos_souris();
        if (sx == xarr && sy == yarr) continue;
        cache_souris();
        rectangle(xdep, ydep, xarr, yarr);
        if (colonne_permise(sx)) xarr = sx;
        if (rangee_permise(sy)) yarr = sy;
        rectangle(xdep, ydep, xarr, yarr);
        montre_souris();
    }
    bande(xdep, ydep, xarr, yarr);
    setwritemode(0);

    if (std::abs(xdep - xarr) <= taille_minimale || std::abs(ydep - yarr) <= taille_minimale) return false;
    if (xdep > xarr) std::swap(xdep, xarr);
    if (ydep > yarr) std::swap(ydep, yarr);

    // The inverse of the plane mapping, also in 3-D.
    const float gauche = monde_x(xdep);
    const float droite = monde_x(xarr);
    const float haut = monde_y(ydep);
    const float bas = monde_y(yarr);
    fenetre(gauche, haut, droite, bas);
    MAJ_FEN_REEL(0);
    return true;
}

// The oblique projection of world points onto the graph area.
#include <cmath>

#include "plot2d/PLOT2D.h"
#include "plot3d/PLOT3D.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

namespace {

// A pixel coordinate as a 16-bit int. Far-off points (strong zooms) saturate
// on their own side so that the vertex clamping still moves them onto the
// right edge; a NaN (a window of zero width) lands on 0, left of and above
// the graph area.
short sature(double v) {
    if (std::isnan(v)) return 0;
    if (v > 32767) return 32767;
    if (v < -32767) return -32767;
    return static_cast<short>(v);  // truncation toward zero
}

}  // namespace

float projete_h(float vx, float vy) { return static_cast<float>(0.866 * (static_cast<double>(vy) - vx)); }

float projete_v(float vx, float vy, float vz) { return static_cast<float>(vz - (static_cast<double>(vx) + vy) / 2); }

short xecran(float vx, float vy) {
    const elem& g = widgets.bt[commun::graphe];
    const float h = projete_h(vx, vy);
    const double largeur = g.x2 - g.x1 - 2 * marge_3d;
    return sature(largeur * (static_cast<double>(h) - plan.fen_x1) / (static_cast<double>(plan.fen_x2) - plan.fen_x1) +
                  (g.x1 + marge_3d));
}

short yecran(float vx, float vy, float vz) {
    const elem& g = widgets.bt[commun::graphe];
    const float v = projete_v(vx, vy, vz);
    const double hauteur = g.y2 - g.y1 - marge_haute_3d - marge_3d;
    return sature((g.y2 - marge_3d) -
                  hauteur * (static_cast<double>(v) - plan.fen_y1) / (static_cast<double>(plan.fen_y2) - plan.fen_y1));
}

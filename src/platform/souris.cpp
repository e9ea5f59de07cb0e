// The mouse driver: position confined to the ranges, button bits, the
// hide/show counter and the exclusion area. The cursor itself is drawn by the
// front end on each presented frame.
#include <algorithm>

#include "platform/GRAPH.h"
#include "platform/device.h"

namespace device {

souris pointeur;

// The arrow, tip at the top-left pixel.
const std::array<const char*, 19> fleche = {
    "1..........", "11.........", "121........", "1221.......", "12221......", "122221.....", "1222221....",
    "12222221...", "122222221..", "1222222221.", "12222211111", "1221221....", "121.1221...", "11..1221...",
    "1....1221..", ".....1221..", "......1221.", "......1221.", ".......11..",
};

namespace {

bool dans_zone(int x, int y) {
    return x >= pointeur.zx1 && x <= pointeur.zx2 && y >= pointeur.zy1 && y <= pointeur.zy2;
}

// The area hides the cursor once, as a hide would, when the cursor is in it.
void verifie_zone() {
    if (pointeur.zone && dans_zone(pointeur.x, pointeur.y)) {
        pointeur.zone = false;
        --pointeur.compteur;
        pointeur.curseur_change = true;
    }
}

}  // namespace

void souris_depart() { pointeur = souris{}; }

void souris_bouge(int x, int y) {
    x = std::clamp(x, pointeur.x_min, pointeur.x_max);
    y = std::clamp(y, pointeur.y_min, pointeur.y_max);
    if (x != pointeur.x || y != pointeur.y) {
        pointeur.x = x;
        pointeur.y = y;
        if (pointeur.compteur == 0) pointeur.curseur_change = true;  // a hidden cursor needs no new frame
    }
    verifie_zone();
}

void souris_boutons(int boutons) {
    if (pointeur.boutons == 0 && (boutons & 7) != 0) pointeur.debut_appui = horloge_ms();
    pointeur.boutons = boutons & 7;
}

// A wheel spun on and on saturates instead of overflowing.
void souris_molette(int crans) {
    constexpr int crans_max = 1000;
    pointeur.crans = std::clamp(pointeur.crans + crans, -crans_max, crans_max);
}

}  // namespace device

using device::pointeur;

void mouse_reset() {
    pointeur.compteur = -1;
    pointeur.zone = false;
    pointeur.x_min = 0;
    pointeur.x_max = ECRAN_L - 1;
    pointeur.y_min = 0;
    pointeur.y_max = ECRAN_H - 1;
    pointeur.curseur_change = true;
    device::souris_bouge(pointeur.x, pointeur.y);
}

void mouse_show() {
    pointeur.zone = false;
    pointeur.compteur = std::min(pointeur.compteur + 1, 0);
    pointeur.curseur_change = true;
}

void mouse_hide() {
    --pointeur.compteur;
    pointeur.curseur_change = true;
}

void mouse_state(int& x, int& y, int& boutons) {
    device::poll();
    x = pointeur.x;
    y = pointeur.y;
    boutons = pointeur.boutons;
}

void mouse_set_position(int x, int y) {
    device::souris_bouge(x, y);
    if (device::actif == device::frontal::hote) device::hote_lie->deplace_curseur(pointeur.x, pointeur.y);
}

void mouse_range_x(int x_min, int x_max) {
    pointeur.x_min = std::min(x_min, x_max);
    pointeur.x_max = std::max(x_min, x_max);
    device::souris_bouge(pointeur.x, pointeur.y);
}

void mouse_range_y(int y_min, int y_max) {
    pointeur.y_min = std::min(y_min, y_max);
    pointeur.y_max = std::max(y_min, y_max);
    device::souris_bouge(pointeur.x, pointeur.y);
}

void mouse_exclusion(int x1, int y1, int x2, int y2) {
    pointeur.zone = true;
    pointeur.zx1 = std::min(x1, x2);
    pointeur.zx2 = std::max(x1, x2);
    pointeur.zy1 = std::min(y1, y2);
    pointeur.zy2 = std::max(y1, y2);
    device::souris_bouge(pointeur.x, pointeur.y);
}

long long mouse_press_time() { return pointeur.debut_appui; }

int mouse_wheel() {
    const int crans = pointeur.crans;
    pointeur.crans = 0;
    return crans;
}

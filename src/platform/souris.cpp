// The mouse driver: position confined to the ranges, button bits, the
// hide/show counter and the exclusion area. The cursor itself is drawn by the
// front end on each presented frame.
#include <algorithm>

#include "platform/GRAPH.h"
#include "platform/device.h"

namespace device {

souris m;

// The arrow, tip at the top-left pixel.
const std::array<const char*, 19> fleche = {
    "1..........", "11.........", "121........", "1221.......", "12221......",
    "122221.....", "1222221....", "12222221...", "122222221..", "1222222221.",
    "12222211111", "1221221....", "121.1221...", "11..1221...", "1....1221..",
    ".....1221..", "......1221.", "......1221.", ".......11..",
};

namespace {

bool dans_zone(int x, int y) { return x >= m.zx1 && x <= m.zx2 && y >= m.zy1 && y <= m.zy2; }

// The area hides the cursor once, as a hide would, when the cursor is in it.
void verifie_zone() {
    if (m.zone && dans_zone(m.x, m.y)) {
        m.zone = false;
        --m.compteur;
        m.curseur_change = true;
    }
}

}  // namespace

void souris_depart() {
    m = souris{};
}

void souris_bouge(int x, int y) {
    x = std::clamp(x, m.x_min, m.x_max);
    y = std::clamp(y, m.y_min, m.y_max);
    if (x != m.x || y != m.y) {
        m.x = x;
        m.y = y;
        if (m.compteur == 0) m.curseur_change = true;  // a hidden cursor needs no new frame
    }
    verifie_zone();
}

void souris_boutons(int boutons) {
    if (m.boutons == 0 && (boutons & 7) != 0) m.debut_appui = horloge_ms();
    m.boutons = boutons & 7;
}

}  // namespace device

using device::m;

void mouse_reset() {
    m.compteur = -1;
    m.zone = false;
    m.x_min = 0;
    m.x_max = ECRAN_L - 1;
    m.y_min = 0;
    m.y_max = ECRAN_H - 1;
    m.curseur_change = true;
    device::souris_bouge(m.x, m.y);
}

void mouse_show() {
    m.zone = false;
    m.compteur = std::min(m.compteur + 1, 0);
    m.curseur_change = true;
}

void mouse_hide() {
    --m.compteur;
    m.curseur_change = true;
}

void mouse_state(int& x, int& y, int& boutons) {
    device::poll();
    x = m.x;
    y = m.y;
    boutons = m.boutons;
}

void mouse_set_position(int x, int y) {
    device::souris_bouge(x, y);
    if (device::actif == device::frontal::hote) device::hote_lie->deplace_curseur(m.x, m.y);
}

void mouse_range_x(int x_min, int x_max) {
    m.x_min = std::min(x_min, x_max);
    m.x_max = std::max(x_min, x_max);
    device::souris_bouge(m.x, m.y);
}

void mouse_range_y(int y_min, int y_max) {
    m.y_min = std::min(y_min, y_max);
    m.y_max = std::max(y_min, y_max);
    device::souris_bouge(m.x, m.y);
}

void mouse_exclusion(int x1, int y1, int x2, int y2) {
    m.zone = true;
    m.zx1 = std::min(x1, x2);
    m.zx2 = std::max(x1, x2);
    m.zy1 = std::min(y1, y2);
    m.zy2 = std::max(y1, y2);
    device::souris_bouge(m.x, m.y);
}

bool mouse_cursor_visible() { return m.compteur == 0; }

long long mouse_press_time() { return m.debut_appui; }

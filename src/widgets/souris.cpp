// The mouse: six thin calls of the mouse driver, and the wait for the release
// of its buttons. Nothing is kept here; the driver itself holds the position,
// the buttons and the cursor's hide count.
#include "platform/GRAPH.h"
#include "widgets/FENETRE.h"

void init_souris(short x_min, short y_min, short x_max, short y_max) {
    mouse_reset();
    mouse_range_x(x_min, x_max);
    mouse_range_y(y_min, y_max);
}

void montre_souris() { mouse_show(); }

void cache_souris() { mouse_hide(); }

void deplace_souris(short x, short y) { mouse_set_position(x, y); }

void pos_souris(short& x, short& y, unsigned char& b) {
    int px = 0;
    int py = 0;
    int boutons = 0;
    mouse_state(px, py, boutons);
    x = static_cast<short>(px);
    y = static_cast<short>(py);
    b = static_cast<unsigned char>(boutons & 0xFF);
}

void exclusion_souris(short x, short y, short x2, short y2) { mouse_exclusion(x, y, x2, y2); }

// Every action waits here before it returns, so that one click starts one action.
void attend() {
    short sx = 0;
    short sy = 0;
    unsigned char b = 0;
    do {
        pos_souris(sx, sy, b);
    } while (b != 0);
}

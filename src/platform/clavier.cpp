// The keyboard: a buffer of key bytes, filled by the front end, and what the
// program reads of it at the moment.
#include <array>
#include <cassert>
#include <cstdint>

#include "platform/GRAPH.h"
#include "platform/device.h"

namespace device {

namespace {

// Room for 127 key bytes; a key that does not fit is lost, as on a full
// keyboard buffer.
std::array<uint8_t, 128> tampon;
size_t tete = 0, queue = 0;

size_t libres() { return tampon.size() - 1 - (queue + tampon.size() - tete) % tampon.size(); }

void ajoute(int code) {
    tampon[queue] = static_cast<uint8_t>(code);
    queue = (queue + 1) % tampon.size();
}

}  // namespace

void clavier_vide() { tete = queue = 0; }

void clavier_pousse(int code) {
    if (libres() >= 1) ajoute(code);
}

void clavier_pousse_etendue(int scan) {
    if (libres() >= 2) {
        ajoute(0);
        ajoute(scan);
    }
}

bool clavier_attend() { return tete != queue; }

int clavier_lit() {
    assert(clavier_attend());
    const int code = tampon[tete];
    tete = (tete + 1) % tampon.size();
    return code;
}

}  // namespace device

int kbhit() {
    device::poll();
    return device::clavier_attend() ? 1 : 0;
}

int getch() {
    device::poll();
    if (!device::clavier_attend()) device::attend_touche();
    return device::clavier_lit();
}

namespace {
touches_lues lues = touches_lues::commandes;
}  // namespace

touches_lues touches_lues_maintenant() { return lues; }

lecture_clavier::lecture_clavier(touches_lues nouvelles) : avant_(lues) { lues = nouvelles; }

lecture_clavier::~lecture_clavier() { lues = avant_; }

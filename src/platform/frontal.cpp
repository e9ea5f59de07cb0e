// Opening and closing the screen, the way out of the process, and what both
// front ends share: the poll and the picture as the user sees it.
#include <cstdio>
#include <cstdlib>

#include "platform/GRAPH.h"
#include "platform/device.h"
#include "platform/headless.h"

namespace device {

frontal actif = frontal::aucun;
const operations_fenetre* fenetre_liee = nullptr;

void poll() {
    switch (actif) {
        case frontal::headless: headless_poll(); break;
        case frontal::fenetre: fenetre_liee->poll(); break;
        case frontal::aucun: break;
    }
}

void attend_touche() {
    if (actif == frontal::fenetre) {
        fenetre_liee->attend_touche();
        return;
    }
    while (!clavier_attend()) {
        if (actif == frontal::aucun) {
            // No screen: the key comes from the terminal; its end reads as Escape.
            const int c = std::getchar();
            clavier_pousse(c == EOF ? 27 : c);
        } else {
            poll();
        }
    }
}

void compose(uint32_t* sortie) {
    std::array<uint32_t, 16> couleurs{};
    for (int k = 0; k < 16; ++k) couleurs[static_cast<size_t>(k)] = couleur_affichee(k);
    for (size_t k = 0; k < e.pixels.size(); ++k) sortie[k] = couleurs[e.pixels[k]];
    if (m.compteur != 0) return;
    for (int r = 0; r < static_cast<int>(fleche.size()); ++r) {
        for (int c = 0; fleche[static_cast<size_t>(r)][c]; ++c) {
            const char t = fleche[static_cast<size_t>(r)][c];
            const int x = m.x + c, y = m.y + r;
            if (t == '.' || x < 0 || y < 0 || x >= ECRAN_L || y >= ECRAN_H) continue;
            sortie[static_cast<size_t>(y) * ECRAN_L + x] = t == '1' ? 0x000000u : 0xFFFFFFu;
        }
    }
}

}  // namespace device

void graphique() {
    device::etat_graphique_depart();
    if (device::actif == device::frontal::headless) {
        device::headless_ouvre();
    } else if (device::fenetre_liee == nullptr) {
        std::fprintf(stderr, "plovix: cannot open a window: this program was built without one\n");
        std::exit(1);
    } else {
        device::fenetre_liee->ouvre();
    }
}

void closegraph() {
    if (device::actif == device::frontal::headless) device::headless_ferme();
    else if (device::actif == device::frontal::fenetre) device::fenetre_liee->ferme();
}

void flushall() { std::fflush(nullptr); }

void plat_exit(int status) {
    flushall();
    if (device::actif == device::frontal::headless) throw headless::Sortie{status};
    closegraph();
    std::exit(status);
}

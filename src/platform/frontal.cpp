// Opening and closing the screen, the way out of the process, and what both
// front ends share: the poll, the stop on SIGTERM, SIGINT or SIGHUP and the picture as
// the user sees it.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/GRAPH.h"
#include "platform/device.h"
#include "platform/headless.h"

namespace {

// The number of a stopping signal not acted upon yet, or 0. The handler only
// sets it; the polls act upon it.
volatile std::sig_atomic_t signal_arret = 0;

extern "C" void note_signal_arret(int numero) { signal_arret = numero; }

// The handler goes back to the default action once it has run, so that a
// second signal ends a program that no longer polls. A hang-up (a closed
// terminal, a logout) ends the program in the same way, unless it was started
// not to hear it (nohup).
void installe_arret_sur_signal() {
    struct sigaction action {};
    action.sa_handler = note_signal_arret;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    struct sigaction avant {};
    if (sigaction(SIGHUP, nullptr, &avant) == 0 && avant.sa_handler != SIG_IGN) sigaction(SIGHUP, &action, nullptr);
}

// Whether a close of the window waits for an answer, and whether one came.
bool fermeture_retenue = false;
bool fermeture_notee = false;

}  // namespace

namespace device {

frontal actif = frontal::aucun;
const operations_hote* hote_lie = nullptr;

// After the end a closed window makes, the signal is raised again with its
// default action: the caller sees a program stopped by it (status 128 + its
// number in a shell).
void fin_si_signal() {
    const int numero = signal_arret;
    if (numero == 0) return;
    signal_arret = 0;
    closegraph();
    flushall();
    if (actif == frontal::headless) throw headless::Sortie{128 + numero};
    std::signal(numero, SIG_DFL);
    std::raise(numero);
    std::_Exit(128 + numero);
}

void poll() {
    fin_si_signal();
    switch (actif) {
    case frontal::headless: headless_poll(); break;
    case frontal::hote: hote_lie->poll(); break;
    case frontal::aucun: break;
    }
}

void ferme_fenetre() {
    if (fermeture_retenue) {
        fermeture_notee = true;
        return;
    }
    closegraph();
    plat_exit(0);
}

void attend_touche() {
    if (actif == frontal::hote) {
        hote_lie->attend_touche();
        return;
    }
    while (!clavier_attend()) {
        if (actif == frontal::aucun) {
            // No screen: the key comes from the terminal; its end reads as Escape.
            const int c = std::getchar();
            fin_si_signal();
            clavier_pousse(c == EOF ? touche_echap : c);
        } else {
            poll();
        }
    }
}

namespace {

// The colour 0xRRGGBB as compose writes it in `ordre`.
constexpr uint32_t dans_l_ordre(uint32_t rvb, ordre_pixel ordre) {
    if (ordre == ordre_pixel::mot_rvb) return rvb;
    return 0xFF000000u | (rvb & 0xFFu) << 16 | (rvb & 0xFF00u) | (rvb >> 16 & 0xFFu);
}

}  // namespace

// The 16 colours are put in order once, so a frame is one pass over the screen.
void compose_zone(uint32_t* sortie, rectangle zone, ordre_pixel ordre) {
    zone.x1 = std::max(zone.x1, 0);
    zone.y1 = std::max(zone.y1, 0);
    zone.x2 = std::min(zone.x2, ECRAN_L - 1);
    zone.y2 = std::min(zone.y2, ECRAN_H - 1);
    if (zone.vide()) return;
    std::array<uint32_t, 16> teintes{};
    for (int k = 0; k < 16; ++k) teintes[static_cast<size_t>(k)] = dans_l_ordre(couleur_affichee(k), ordre);
    for (int y = zone.y1; y <= zone.y2; ++y) {
        const size_t debut = static_cast<size_t>(y) * ECRAN_L;
        for (size_t k = debut + zone.x1; k <= debut + zone.x2; ++k) sortie[k] = teintes[affichage.pixels[k]];
    }
    if (pointeur.compteur != 0) return;
    const uint32_t bord = dans_l_ordre(0x000000u, ordre), corps = dans_l_ordre(0xFFFFFFu, ordre);
    for (int r = 0; r < static_cast<int>(fleche.size()); ++r) {
        for (int c = 0; fleche[static_cast<size_t>(r)][c]; ++c) {
            const char t = fleche[static_cast<size_t>(r)][c];
            const int x = pointeur.x + c, y = pointeur.y + r;
            if (t == '.' || x < zone.x1 || y < zone.y1 || x > zone.x2 || y > zone.y2) continue;
            sortie[static_cast<size_t>(y) * ECRAN_L + x] = t == '1' ? bord : corps;
        }
    }
}

void compose(uint32_t* sortie, ordre_pixel ordre) { compose_zone(sortie, rectangle{}, ordre); }

rectangle rectangle_du_curseur() {
    if (pointeur.compteur != 0) return {0, 0, -1, -1};
    int largeur = 0;
    for (const char* rangee : fleche) largeur = std::max(largeur, static_cast<int>(std::strlen(rangee)));
    return {std::max(pointeur.x, 0), std::max(pointeur.y, 0), std::min(pointeur.x + largeur - 1, ECRAN_L - 1),
            std::min(pointeur.y + static_cast<int>(fleche.size()) - 1, ECRAN_H - 1)};
}

}  // namespace device

void graphique() {
    if (device::actif != device::frontal::headless || device::headless_arret_sur_signal()) installe_arret_sur_signal();
    device::etat_graphique_depart();
    if (device::actif == device::frontal::headless) {
        device::headless_ouvre();
    } else if (device::hote_lie == nullptr) {
        std::fprintf(stderr, "plovix: cannot open a window: this program was built without one\n");
        std::exit(1);
    } else {
        device::hote_lie->ouvre();
    }
}

void attend_evenement() {
    device::fin_si_signal();
    if (device::actif == device::frontal::hote && device::hote_lie->attend_evenement != nullptr)
        device::hote_lie->attend_evenement();
}

void closegraph() {
    if (device::actif == device::frontal::headless) device::headless_ferme();
    else if (device::actif == device::frontal::hote) device::hote_lie->ferme();
}

long long horloge_ms() {
    if (device::actif == device::frontal::headless) return device::headless_horloge();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void flushall() { std::fflush(nullptr); }

void retient_fermeture(bool retenue) { fermeture_retenue = retenue; }

bool fermeture_demandee() {
    const bool notee = fermeture_notee;
    fermeture_notee = false;
    return notee;
}

bool fichiers_gardes() {
    const bool hote = device::actif == device::frontal::hote;
    return !hote || device::hote_lie->fichiers_gardes == nullptr || device::hote_lie->fichiers_gardes();
}

void annonce_ecran(annonce genre, const char* texte) {
    if (device::actif == device::frontal::headless) device::headless_dit(genre, texte);
    if (device::actif == device::frontal::hote && device::hote_lie->dit != nullptr) device::hote_lie->dit(genre, texte);
}

bool prend_fichiers() {
    const bool hote = device::actif == device::frontal::hote;
    return !hote || device::hote_lie->prend_fichiers == nullptr || device::hote_lie->prend_fichiers();
}

void rend_fichiers() {
    const bool hote = device::actif == device::frontal::hote;
    if (hote && device::hote_lie->rend_fichiers != nullptr) device::hote_lie->rend_fichiers();
}

void plat_exit(int status) {
    flushall();
    if (device::actif == device::frontal::headless) throw headless::Sortie{status};
    closegraph();
    std::exit(status);
}

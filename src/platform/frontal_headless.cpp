// The headless front end: input from a script, the screen read back by tests.
#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/GRAPH.h"
#include "platform/device.h"
#include "platform/headless.h"

namespace {

// The functions of namespace headless fill this by position (genre, x, y, boutons, code), so a
// change in the order of the fields must be made there too.
struct evenement {
    enum { souris, molette, touche, etendue, pause, fermeture, appel } genre;
    int x, y, boutons;  // souris, molette
    int code;           // touche, etendue; molette: notches; pause: milliseconds
};

// All the state of a scripted run, in one object so that demarre can put everything back to these
// defaults with a single assignment.
struct script {
    std::deque<evenement> attente;
    std::deque<std::function<void()>> appels;  // those of the appel events, in their order
    int polls_par_evenement = 4;
    int restants = 0;  // polls left for the event in force
    long polls = 0;
    long inactifs = 0;  // polls since the script ran out
    long limite = 100000;
    long limite_totale = 0;  // 0: none
    int ms_par_evenement = 10;
    long long horloge = 0;  // milliseconds
    bool fermee = false;
    bool arret_sur_signal = false;
    std::array<std::string, 3> dits;  // the last text said of each kind of `annonce`
};
script s;

// Each event moves the clock by ms_par_evenement before it acts, so a pause comes on top: at the
// default 10, a pause of 500 adds 510.
void applique(const evenement& ev) {
    s.horloge += s.ms_par_evenement;
    switch (ev.genre) {
    case evenement::souris:
        device::souris_bouge(ev.x, ev.y);
        device::souris_boutons(ev.boutons);
        break;
    case evenement::molette:
        device::souris_bouge(ev.x, ev.y);
        device::souris_molette(ev.code);
        break;
    case evenement::touche: device::clavier_pousse(ev.code); break;
    case evenement::etendue: device::clavier_pousse_etendue(ev.code); break;
    case evenement::pause: s.horloge += ev.code; break;
    case evenement::fermeture: device::ferme_fenetre(); break;
    case evenement::appel: {
        // Moved out and popped before it runs, so the queue is already right if the function
        // throws or queues further calls.
        const std::function<void()> fonction = std::move(s.appels.front());
        s.appels.pop_front();
        fonction();
        break;
    }
    }
}

}  // namespace

namespace device {

// An event stays in force for polls_par_evenement polls, the one that applies it included: with 4,
// restants goes 4 to 3 on that poll, reaches 0 on the fourth, and the fifth takes the next event.
void headless_poll() {
    ++s.polls;
    // Counts busy polls as well as idle ones, so it also stops a program that keeps polling while
    // events remain.
    if (s.limite_totale > 0 && s.polls > s.limite_totale) throw headless::Interminable{};
    if (s.restants == 0 && !s.attente.empty()) {
        // Taken off first: a close can end the program as it is applied.
        const evenement ev = s.attente.front();
        s.attente.pop_front();
        // Set before applique, because a called function may poll in turn: that inner poll then
        // uses up this event's polls instead of taking the next event at once.
        s.restants = s.polls_par_evenement;
        s.inactifs = 0;
        applique(ev);
    }
    if (s.restants > 0) {
        --s.restants;
        return;
    }
    // Reached only with no event in force and none waiting; a limit of 3 throws on the fourth such
    // poll in a row.
    if (++s.inactifs > s.limite) throw headless::Bloque{};
}

void headless_ouvre() { s.fermee = false; }
void headless_ferme() { s.fermee = true; }
// graphique reads this as it opens the screen, so the request must be made after demarre and
// before graphique.
bool headless_arret_sur_signal() { return s.arret_sur_signal; }
long long headless_horloge() { return s.horloge; }
void headless_dit(annonce genre, const char* texte) { s.dits.at(static_cast<size_t>(genre)) = texte; }

}  // namespace device

namespace headless {

void demarre() {
    device::actif = device::frontal::headless;
    device::etat_graphique_depart();
    device::souris_depart();
    device::clavier_vide();
    retient_fermeture(false);
    // Called only for its side effect: reading the note of a close clears it, so none is left from
    // an earlier run.
    fermeture_demandee();
    s = script{};
}

void souris(int x, int y, int boutons) { s.attente.push_back({evenement::souris, x, y, boutons, 0}); }

// Two events, so the press lasts its full share of polls before the release.
void clic(int x, int y, int boutons) {
    souris(x, y, boutons);
    souris(x, y, 0);
}

void molette(int x, int y, int crans) { s.attente.push_back({evenement::molette, x, y, 0, crans}); }

void touche(int code) { s.attente.push_back({evenement::touche, 0, 0, 0, code & 0xFF}); }
void touche_etendue(int scan) { s.attente.push_back({evenement::etendue, 0, 0, 0, scan & 0xFF}); }

// One key per byte with no UTF-8 decoding: a character of two bytes gives two keys.
void tape(const std::string& texte) {
    for (const char c : texte) touche(static_cast<unsigned char>(c));
}

void ferme() { s.attente.push_back({evenement::fermeture, 0, 0, 0, 0}); }

// Both queues grow together; applique takes the front of appels unchecked and relies on this
// pairing.
void appel(std::function<void()> fonction) {
    s.appels.push_back(std::move(fonction));
    s.attente.push_back({evenement::appel, 0, 0, 0, 0});
}

void pause(int ms) { s.attente.push_back({evenement::pause, 0, 0, 0, std::max(ms, 0)}); }

// At least 1: with 0, the poll that applies an event would also count as idle.
void polls_par_evenement(int n) { s.polls_par_evenement = std::max(n, 1); }
void ms_par_evenement(int ms) { s.ms_par_evenement = std::max(ms, 0); }
int evenements_en_attente() { return static_cast<int>(s.attente.size()); }
void limite_attente(long polls) { s.limite = polls; }
void arret_sur_signal() { s.arret_sur_signal = true; }
void limite_polls(long polls) { s.limite_totale = std::max(polls, 0L); }

uint8_t pixel(int x, int y) { return static_cast<uint8_t>(getpixel(x, y)); }
const uint8_t* framebuffer() { return device::affichage.pixels.data(); }

// Corners may come in either order and are included: 10,10 to 12,11 looks at 6 pixels. What lies
// off the screen is not counted.
int compte_couleur(int x1, int y1, int x2, int y2, int couleur) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    int n = 0;
    for (int y = std::max(y1, 0); y <= std::min(y2, ECRAN_H - 1); ++y)
        for (int x = std::max(x1, 0); x <= std::min(x2, ECRAN_L - 1); ++x) n += getpixel(x, y) == couleur;
    return n;
}

long polls() { return s.polls; }
bool curseur_visible() { return !device::rectangle_du_curseur().vide(); }
bool ecran_ferme() { return s.fermee; }
std::string dit(annonce genre) { return s.dits.at(static_cast<size_t>(genre)); }

// Writes the picture as the user sees it, palette and cursor applied, unlike framebuffer, which
// gives the colour numbers.
bool ecrit_ppm(const char* chemin) {
    std::vector<uint32_t> image(static_cast<size_t>(ECRAN_L) * ECRAN_H);
    device::compose(image.data());
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(chemin, "wb"), std::fclose);
    if (!f) return false;
    std::fprintf(f.get(), "P6\n%d %d\n255\n", ECRAN_L, ECRAN_H);
    std::vector<uint8_t> ligne;
    ligne.reserve(image.size() * 3);
    for (const uint32_t c : image) {
        ligne.push_back(static_cast<uint8_t>(c >> 16));
        ligne.push_back(static_cast<uint8_t>(c >> 8));
        ligne.push_back(static_cast<uint8_t>(c));
    }
    return std::fwrite(ligne.data(), 1, ligne.size(), f.get()) == ligne.size();
}

}  // namespace headless

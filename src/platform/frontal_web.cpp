// The window in a web page (the browser build): the screen on a canvas, the
// pointer and the keys from the page's events, and polls that let the browser
// run. The page's side is web/page.js: it queues the events, paints the
// frames and keeps the files.
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/GRAPH.h"
#include "platform/cadence.h"
#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/hote.h"
#include "platform/page_web.h"

namespace {

// The frames come at the pace of platform/cadence.h, with no interval of
// their own: the browser paints the canvas at its own frames. While the
// program computes, it still lets the page run (paint, take input) after each
// frame and at least every MS_ENTRE_CESSIONS; a frame in waiting counts as
// activity, so that the page never sleeps past it.
constexpr double MS_ENTRE_CESSIONS = cadence::PAR_CADRE.count();
// The clock is a call out of the module into the page, which costs as much as
// the rest of a poll: while polls come close together (a drawing polls after
// every facet, about a microsecond apart), it is read at one poll in a number
// that doubles, up to POLLS_PAR_LECTURE_MAX, with each reading that finds
// less than MS_POLLS_SERRES gone since the last one, and falls back to every
// poll on any other. A poll then sees a clock late by less than
// MS_POLLS_SERRES at the pace just measured.
constexpr int POLLS_PAR_LECTURE_MAX = 16;
constexpr double MS_POLLS_SERRES = 0.25;  // above the browser's 0.1 ms grain

struct hote_web {
    bool ouverte = false;
    std::vector<uint32_t> image;
    cadence rythme{cadence::instant::zero()};
    bool ecran_change = false;  // among the changes in waiting, the picture's own (not only the cursor's)
    bool a_peindre = false;     // a frame was handed to the page, which has not had its turn since
    double derniere_cession = 0;
    double horloge = 0;         // the clock's last reading
    int polls_par_lecture = 1;  // polls for which that reading serves
    int polls_avant_lecture = 0;
    int polls_a_tenir = 0;   // polls left before the next event is read
    int touches_dites = -1;  // the keys read, as last told to the page (-1: not told yet)
};
hote_web f;

// clang-format off
EM_JS(void, page_ouvre, (), { Module.page.ouvre(); });

// Takes the oldest queued event: its kind (`genre_evenement`), and its values
// into `valeurs`.
EM_JS(int, page_evenement, (int* valeurs), {
    const ev = Module.page.prends();
    if (!ev) return 0;
    HEAP32[valeurs >> 2] = ev.a | 0;
    HEAP32[(valeurs >> 2) + 1] = ev.b | 0;
    HEAP32[(valeurs >> 2) + 2] = ev.c | 0;
    return ev.genre;
});

// Paints 640 x 480 pixels given as the bytes red, green, blue, 255 of a
// canvas; `ecran_change` says whether the picture itself changed (rather than
// only the cursor).
EM_JS(void, page_presente, (const uint32_t* image, int ecran_change), {
    Module.page.presente(HEAPU8.subarray(image, image + 640 * 480 * 4), ecran_change !== 0);
});

// Tells the page which keys the program reads (`touches_lues` in order), so
// that it leaves every other key to the browser.
EM_JS(void, page_touches, (int lues), { Module.page.touches(lues); });

// Writes the working folder to the browser's storage and says whether it was
// kept there (1) or not (0).
EM_ASYNC_JS(int, page_garde_dossier, (), { return (await Module.page.garde()) ? 1 : 0; });

// Tells the page what the screen says (`annonce` in order), as UTF-8.
EM_JS(void, page_dit, (int genre, const char* texte), { Module.page.dit(genre, UTF8ToString(texte)); });

// Takes the lock on the folder that the page's tabs share and reads back what
// another tab kept there; 0 when another tab held it too long.
EM_ASYNC_JS(int, page_prend_dossier, (), { return (await Module.page.verrouille()) ? 1 : 0; });

// Lets the other tabs take the folder again.
EM_JS(void, page_rend_dossier, (), { Module.page.deverrouille(); });

// Lets the page handle what waits (input, painting) and comes back at once.
EM_ASYNC_JS(void, page_cede, (), { await Module.page.cede(); });

// Lets the page run until an event comes, for at most `ms`.
EM_ASYNC_JS(void, page_attend, (int ms), { await Module.page.attend(ms); });
// clang-format on

void traite(genre_evenement genre, const int (&v)[3], double maintenant) {
    using enum genre_evenement;
    switch (genre) {
    case bouge: device::souris_bouge(v[0], v[1]); break;
    case appui:
    case relache:
        device::souris_bouge(v[1], v[2]);
        device::souris_boutons(genre == appui ? device::pointeur.boutons | v[0] : device::pointeur.boutons & ~v[0]);
        f.polls_a_tenir = cadence::POLLS_PAR_BOUTON;
        break;
    case caractere:
        if (const int c = cp437::code_de(static_cast<char32_t>(v[0])); c >= 0) device::clavier_pousse(c);
        break;
    case code: device::clavier_pousse(v[0]); break;
    case etendue: device::clavier_pousse_etendue(v[0]); break;
    case perte_focus: device::souris_boutons(0); break;
    default: return;
    }
    f.rythme.active(cadence::instant{maintenant});
}

// Reads the queued events, stopping after a change of the buttons.
void lit_evenements(double maintenant) {
    if (f.polls_a_tenir > 0) {
        --f.polls_a_tenir;
        return;
    }
    int valeurs[3];
    while (f.polls_a_tenir == 0) {
        const auto genre = static_cast<genre_evenement>(page_evenement(valeurs));
        if (genre == genre_evenement::aucun) break;
        traite(genre, valeurs, maintenant);
    }
}

// Takes in what changed since the last poll, and hands the page a frame when
// the cadence says it is due.
void presente(double maintenant) {
    const cadence::instant instant{maintenant};
    if (device::affichage.sale || device::couleurs.changee) {
        f.rythme.change(instant);
        f.ecran_change = true;
        f.rythme.active(instant);
        device::affichage.sale = false;
        device::couleurs.changee = false;
    }
    if (device::pointeur.curseur_change) {
        f.rythme.change(instant);
        device::pointeur.curseur_change = false;
    }
    if (!f.rythme.a_montrer(instant, false)) return;
    device::compose(f.image.data(), device::ordre_pixel::octets_rvba);
    page_presente(f.image.data(), f.ecran_change);
    f.ecran_change = false;
    f.a_peindre = true;
}

// The files written so far are kept once the browser's storage holds them:
// it may have refused from the start, or be full now.
bool dossier_garde() { return page_garde_dossier() != 0; }

// Each tab holds its own copy of the folder: a change to it is made under the
// page's lock, on what the storage holds at that moment.
bool dossier_pris() { return page_prend_dossier() != 0; }
void dossier_rendu() { page_rend_dossier(); }

// Gives the page its turn, having told it which keys are read now: coming
// back at once while the program is busy, at the next event when it only
// waits for input.
void laisse_la_page(double maintenant) {
    if (const int lues = static_cast<int>(touches_lues_maintenant()); lues != f.touches_dites) {
        page_touches(lues);
        f.touches_dites = lues;
    }
    if (const cadence::instant instant{maintenant}; f.rythme.au_repos(instant)) {
        page_attend(f.rythme.ms_de_repos(instant, false));
    } else if (f.a_peindre || maintenant - f.derniere_cession >= MS_ENTRE_CESSIONS) {
        page_cede();
    } else {
        return;
    }
    f.a_peindre = false;
    f.derniere_cession = f.horloge = emscripten_get_now();
}

// The screen's text in its code page, as UTF-8.
std::string en_utf8(const char* texte) {
    std::string utf8;
    for (const char* c = texte; *c != '\0'; ++c) {
        const char32_t u = cp437::unicode[static_cast<unsigned char>(*c)];
        if (u < 0x80) {
            utf8 += static_cast<char>(u);
        } else if (u < 0x800) {
            utf8 += static_cast<char>(0xC0 | u >> 6);
            utf8 += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | u >> 12);
            utf8 += static_cast<char>(0x80 | (u >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return utf8;
}

void dit(annonce genre, const char* texte) { page_dit(static_cast<int>(genre), en_utf8(texte).c_str()); }

// The time of this poll: the clock, or its last reading while polls come close together.
double heure_du_poll() {
    if (--f.polls_avant_lecture > 0) return f.horloge;
    const double maintenant = emscripten_get_now();
    const bool serres = maintenant - f.horloge < MS_POLLS_SERRES;
    f.polls_par_lecture = serres ? std::min(2 * f.polls_par_lecture, POLLS_PAR_LECTURE_MAX) : 1;
    f.polls_avant_lecture = f.polls_par_lecture;
    f.horloge = maintenant;
    return maintenant;
}

}  // namespace

namespace device {
namespace {

void hote_ouvre() {
    actif = frontal::hote;
    if (f.ouverte) return;
    page_ouvre();
    f.ouverte = true;
    f.image.assign(static_cast<size_t>(ECRAN_L) * ECRAN_H, 0);
    const double maintenant = emscripten_get_now();
    f.rythme.ouvre(cadence::instant{maintenant});
    f.derniere_cession = maintenant;
}

// The canvas keeps the last picture: the page says the program ended.
void hote_ferme() { f.ouverte = false; }

// A drawing polls at every facet: the clock is read at most once a poll.
void hote_poll() {
    if (!f.ouverte) return;
    const double maintenant = heure_du_poll();
    lit_evenements(maintenant);
    presente(maintenant);
    if (f.rythme.en_attente()) f.rythme.active(cadence::instant{maintenant});  // no rest while a frame waits
    laisse_la_page(maintenant);
}

void hote_attend_touche() {
    f.polls_a_tenir = 0;  // nobody polls the buttons while a key is awaited
    while (!clavier_attend()) {
        if (!f.ouverte) {
            // The canvas is closed and a page has no terminal: the key reads as Escape.
            clavier_pousse(touche_echap);
            return;
        }
        const double maintenant = emscripten_get_now();
        lit_evenements(maintenant);
        f.polls_a_tenir = 0;
        presente(maintenant);
        if (f.rythme.en_attente()) f.rythme.active(cadence::instant{maintenant});
        laisse_la_page(maintenant);
    }
}

// A page cannot move the pointer: the drawn arrow goes to the new place and
// follows the pointer again at its next move.
void hote_deplace_curseur(int, int) {}

// The operations that choisit_hote hands to graphique.
constexpr operations_hote operations{hote_ouvre,    hote_ferme, hote_poll, hote_attend_touche, hote_deplace_curseur,
                                     dossier_garde, nullptr,    dit,       dossier_pris,       dossier_rendu};

}  // namespace
}  // namespace device

// The browser's file system starts with a mask that leaves a new file no
// permission at all, which the page could then not read back (the exported
// picture, the library): files are made as on a usual system.
constexpr mode_t masque_usuel = 022;

void choisit_hote() {
    umask(masque_usuel);
    device::hote_lie = &device::operations;
}

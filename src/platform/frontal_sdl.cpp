// The window front end: the screen in an SDL2 window, integer-scaled and
// letterboxed, the pointer and the keys read from the window's events.
#include <SDL.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/GRAPH.h"
#include "platform/cadence.h"
#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/hote.h"
#include "platform/icone_png.h"

namespace {

using horloge = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The frames come at the pace of platform/cadence.h, at most one in
// cadence::PAR_CADRE. Moves of the pointer alone are no activity: a resting
// poll waits for the next event, and for a frame of the cursor alone that is
// in waiting, so that a pointer moving over a waiting program costs a few
// wake-ups and one small frame a move.
// Asking the window system for its events costs a system call or more: at
// most once in this time.
constexpr milliseconds ENTRE_RELEVES{1};
// A frame hands the window system each band of rows that changed, bands closer
// than RANGEES_DE_COUTURE rows being one, each of at most RANGEES_PAR_BANDE
// rows (so that a shape other than a rectangle, a surface, costs less than
// the rectangle around it); at most ZONES_PAR_CADRE of them.
constexpr int RANGEES_DE_COUTURE = 8;
constexpr int RANGEES_PAR_BANDE = 32;
constexpr int ZONES_PAR_CADRE = 16;

struct hote_sdl {
    SDL_Window* sdl = nullptr;
    std::vector<uint32_t> image;     // the screen as seen, 0xRRGGBB
    std::vector<uint32_t> montree;   // the image as the window's framebuffer last took it
    SDL_Surface* surface = nullptr;  // that framebuffer: another one (the window resized) takes the whole image
    int surface_l = 0, surface_h = 0;
    int facteur = 1;                 // the screen's whole scale in the window,
    int ox = 0, oy = 0;              // and where its top left corner lies
    bool bords = true;               // the window is new, resized or exposed: borders and whole picture to write
    horloge::time_point maintenant;  // read once a poll: a drawing polls at every point
    cadence rythme{cadence::PAR_CADRE};
    horloge::time_point derniere_releve;             // when the events were last fetched from the window system
    bool a_reafficher = true;                        // the window needs its picture again (exposed, resized)
    std::vector<uint8_t> vus;                        // the screen's pixels as `image` shows them
    bool tout_composer = true;                       // `image` is of another palette: every row to compose
    bool pixels_changes = true;                      // the screen's pixels changed since `image` was composed
    device::rectangle curseur_montre{0, 0, -1, -1};  // the pixels of the cursor in `image`
    bool texte_ignore = false;                       // the key just handled was a combination: drop its text
    bool plein_ecran = false;
    int polls_a_tenir = 0;          // polls left before the next event is read
    SDL_Rect zone_utile{};          // the display's usable area, when known
    bool cadre_attendu = false;     // the first size waits for the window's frame
    horloge::time_point ouverture;  // when the window was made
};
hote_sdl f;

// The time of this poll, as the cadence reads it.
cadence::instant instant_du_poll() { return f.maintenant.time_since_epoch(); }

// The value of an environment variable that names a display, or null.
const char* ecran_nomme(const char* variable) {
    const char* valeur = SDL_getenv(variable);
    return valeur != nullptr && *valeur != '\0' ? valeur : nullptr;
}

// The SDL drivers of the displays named by DISPLAY and WAYLAND_DISPLAY, in
// SDL's own order, or null when neither is set.
const char* pilotes_des_ecrans() {
    const bool x11 = ecran_nomme("DISPLAY") != nullptr;
    const bool wayland = ecran_nomme("WAYLAND_DISPLAY") != nullptr;
    if (x11 && wayland) return "x11,wayland";
    if (x11) return "x11";
    if (wayland) return "wayland";
    return nullptr;
}

// "DISPLAY=:1", "WAYLAND_DISPLAY=wayland-0" or both, for the message.
std::string ecrans_nommes() {
    std::string noms;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* valeur = ecran_nomme(variable);
        if (valeur == nullptr) continue;
        if (!noms.empty()) noms += ", ";
        noms += std::string(variable) + "=" + valeur;
    }
    return noms;
}

// Starts SDL's video. What the display libraries write on stderr meanwhile
// (a Wayland client without its runtime folder complains there) is held back:
// shown once the video runs, dropped when no display could be reached, which
// the caller says in one line of its own.
bool demarre_video() {
    std::fflush(stderr);
    std::FILE* retenu = std::tmpfile();
    const int stderr_avant = retenu ? dup(STDERR_FILENO) : -1;
    if (stderr_avant >= 0) dup2(fileno(retenu), STDERR_FILENO);
    const bool demarre = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (stderr_avant >= 0) {
        std::fflush(stderr);
        dup2(stderr_avant, STDERR_FILENO);
        close(stderr_avant);
        if (demarre) {
            std::rewind(retenu);
            std::array<char, 512> morceau;
            for (std::size_t n; (n = std::fread(morceau.data(), 1, morceau.size(), retenu)) > 0;)
                std::fwrite(morceau.data(), 1, n, stderr);
        }
    }
    if (retenu) std::fclose(retenu);
    return demarre;
}

// The window's icon, decoded from the PNG that the build draws from the
// program's icon (platform/icone_png.h); a PNG that cannot be decoded leaves
// the window with the window system's own icon.
void pose_icone(SDL_Window* fenetre) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, icone_png, taille_icone_png)) return;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    const int pas_rangee = static_cast<int>(PNG_IMAGE_ROW_STRIDE(image));
    const int largeur = static_cast<int>(image.width), hauteur = static_cast<int>(image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), pas_rangee, nullptr)) return;
    SDL_Surface* icone =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), largeur, hauteur, 32, pas_rangee, SDL_PIXELFORMAT_RGBA32);
    if (icone == nullptr) return;
    SDL_SetWindowIcon(fenetre, icone);
    SDL_FreeSurface(icone);
}

[[noreturn]] void echec() {
    std::fprintf(stderr, "plovix: cannot open a window: %s\n", SDL_GetError());
    std::exit(1);
}

int bit_bouton(Uint8 bouton) {
    switch (bouton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
    }
}

// The scan code of a key that has no character, or 0.
int scan_etendu(SDL_Keycode k, Uint16 mod) {
    switch (k) {
    case SDLK_F1: return scan_f1;
    case SDLK_F2: return scan_f2;
    case SDLK_F3: return scan_f(3);
    case SDLK_F4: return scan_f(4);
    case SDLK_F5: return scan_f(5);
    case SDLK_F6: return scan_f(6);
    case SDLK_F7: return scan_f(7);
    case SDLK_F8: return scan_f(8);
    case SDLK_F9: return scan_f(9);
    case SDLK_F10: return scan_f(10);
    case SDLK_HOME: return scan_debut;
    case SDLK_UP: return scan_haut;
    case SDLK_PAGEUP: return scan_page_haut;
    case SDLK_LEFT: return scan_gauche;
    case SDLK_RIGHT: return scan_droite;
    case SDLK_END: return scan_fin;
    case SDLK_DOWN: return scan_bas;
    case SDLK_PAGEDOWN: return scan_page_bas;
    case SDLK_INSERT: return scan_inser;
    case SDLK_DELETE: return scan_suppr;
    default: break;
    }
    if (mod & KMOD_NUM) return 0;  // the keypad types digits
    switch (k) {
    case SDLK_KP_7: return scan_debut;
    case SDLK_KP_8: return scan_haut;
    case SDLK_KP_9: return scan_page_haut;
    case SDLK_KP_4: return scan_gauche;
    case SDLK_KP_6: return scan_droite;
    case SDLK_KP_1: return scan_fin;
    case SDLK_KP_2: return scan_bas;
    case SDLK_KP_3: return scan_page_bas;
    case SDLK_KP_0: return scan_inser;
    case SDLK_KP_PERIOD: return scan_suppr;
    default: return 0;
    }
}

// The largest whole scale of the screen whose window, with a frame of these
// widths around it, fits the area.
int echelle_qui_tient(const SDL_Rect& zone, int haut, int gauche, int bas, int droite) {
    return std::max(1, std::min((zone.w - gauche - droite) / ECRAN_L, (zone.h - haut - bas) / ECRAN_H));
}

// The window's first size: the largest whole scale whose window fits the
// usable area of the display with its frame and title bar; then the window,
// frame included, is centred in that area. False while the window system
// has not told the frame.
bool premiere_taille(const SDL_Rect& utile) {
    int haut = 0, gauche = 0, bas = 0, droite = 0;
    if (SDL_GetWindowBordersSize(f.sdl, &haut, &gauche, &bas, &droite) != 0) return false;
    if (haut == 0 && gauche == 0 && bas == 0 && droite == 0) return false;  // not framed yet
    const int k = echelle_qui_tient(utile, haut, gauche, bas, droite);
    const int l = ECRAN_L * k, h = ECRAN_H * k;
    SDL_SetWindowSize(f.sdl, l, h);
    SDL_SetWindowPosition(f.sdl, utile.x + std::max(0, (utile.w - l - gauche - droite) / 2) + gauche,
                          utile.y + std::max(0, (utile.h - h - haut - bas) / 2) + haut);
    return true;
}

// The window manager frames the window a moment after it is shown: its
// frame is looked for at each poll for a while, then the window is left as
// it is (no frame, or one the window system does not tell).
constexpr milliseconds ATTENTE_DU_CADRE{2000};
void prend_le_cadre() {
    if (!f.cadre_attendu) return;
    if (premiere_taille(f.zone_utile) || f.maintenant - f.ouverture > ATTENTE_DU_CADRE) f.cadre_attendu = false;
}

// The largest whole scale of the screen that fits the window, centred; a
// window smaller than the screen shows its top left part.
void place_ecran(int largeur, int hauteur) {
    f.facteur = std::max(1, std::min(largeur / ECRAN_L, hauteur / ECRAN_H));
    f.ox = std::max(0, (largeur - ECRAN_L * f.facteur) / 2);
    f.oy = std::max(0, (hauteur - ECRAN_H * f.facteur) / 2);
}

// Window pixels to screen pixels; beyond the screen's edges they are confined
// by the mouse driver.
int ecran_x(int x) { return (x - f.ox) / f.facteur; }
int ecran_y(int y) { return (y - f.oy) / f.facteur; }

void bascule_plein_ecran() {
    f.plein_ecran = !f.plein_ecran;
    SDL_SetWindowFullscreen(f.sdl, f.plein_ecran ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    f.a_reafficher = true;
    f.bords = true;
}

// The UTF-8 text as keys of the code page from `premier` on; the characters
// outside it are dropped.
void pousse_texte(const char* utf8, int premier) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s) {
        char32_t c = *s;
        int suite = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
        ++s;
        if (suite < 0) continue;
        if (suite > 0) c &= 0x3F >> suite;
        for (; suite > 0 && (*s & 0xC0) == 0x80; --suite, ++s) c = (c << 6) | (*s & 0x3F);
        if (suite > 0) continue;
        if (const int code = cp437::code_de(c); code >= premier) device::clavier_pousse(code);
    }
}

// Typed text arrives in UTF-8.
void texte(const char* utf8) {
    if (!f.texte_ignore) pousse_texte(utf8, 0);
}

// Ctrl+V or Shift+Insert while a text is typed: the clipboard's text typed at
// the cursor, without the spaces and the control codes, which no field takes
// (a line break would confirm it). The field takes what it can, as from the
// keys.
bool colle(SDL_Keycode k, Uint16 mod, bool ctrl) {
    const bool shift = (mod & KMOD_SHIFT) != 0;
    const bool demande = (k == SDLK_v && ctrl && !shift) || (k == SDLK_INSERT && shift && !ctrl);
    if (!demande || touches_lues_maintenant() != touches_lues::edition) return false;
    if (char* presse_papiers = SDL_GetClipboardText()) {
        pousse_texte(presse_papiers, premier_caractere_champ);
        SDL_free(presse_papiers);
    }
    f.texte_ignore = true;
    return true;
}

void touche(const SDL_KeyboardEvent& ev) {
    const SDL_Keycode k = ev.keysym.sym;
    const Uint16 mod = ev.keysym.mod;
    const bool alt = (mod & KMOD_LALT) != 0;
    const bool ctrl = (mod & KMOD_CTRL) != 0 && (mod & KMOD_RALT) == 0;
    f.texte_ignore = false;
    if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
        if (!ev.repeat) bascule_plein_ecran();
        return;
    }
    switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: device::clavier_pousse(touche_entree); return;
    case SDLK_BACKSPACE: device::clavier_pousse(touche_retour); return;
    case SDLK_TAB: device::clavier_pousse(touche_tab); return;
    case SDLK_ESCAPE: device::clavier_pousse(touche_echap); return;
    default: break;
    }
    if (colle(k, mod, ctrl)) return;
    if (const int scan = scan_etendu(k, mod)) {
        device::clavier_pousse_etendue(scan);
        return;
    }
    if (k >= SDLK_a && k <= SDLK_z && (alt || ctrl)) {
        const char lettre = static_cast<char>('A' + (k - SDLK_a));
        if (alt) device::clavier_pousse_etendue(scan_alt(lettre));
        else device::clavier_pousse(touche_ctrl(lettre));
        f.texte_ignore = true;
    }
}

// Whether the window event leaves the window without its picture (shown,
// exposed, resized, restored): the pointer entering or leaving it, a change
// of focus or a move keep what the window shows.
bool perd_l_image(Uint8 evenement) {
    switch (evenement) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: return true;
    default: return false;
    }
}

void traite(const SDL_Event& ev) {
    switch (ev.type) {
    case SDL_QUIT: device::ferme_fenetre(); break;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) device::souris_boutons(0);
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) place_ecran(ev.window.data1, ev.window.data2);
        if (perd_l_image(ev.window.event)) {
            f.a_reafficher = true;
            f.bords = true;
        }
        break;
    case SDL_MOUSEMOTION:  // a move alone lets the loop rest: only its cursor is shown
        device::souris_bouge(ecran_x(ev.motion.x), ecran_y(ev.motion.y));
        return;
    case SDL_MOUSEBUTTONDOWN:
        device::souris_bouge(ecran_x(ev.button.x), ecran_y(ev.button.y));
        device::souris_boutons(device::pointeur.boutons | bit_bouton(ev.button.button));
        f.polls_a_tenir = cadence::POLLS_PAR_BOUTON;
        break;
    case SDL_MOUSEBUTTONUP:
        device::souris_bouge(ecran_x(ev.button.x), ecran_y(ev.button.y));
        device::souris_boutons(device::pointeur.boutons & ~bit_bouton(ev.button.button));
        f.polls_a_tenir = cadence::POLLS_PAR_BOUTON;
        break;
    case SDL_MOUSEWHEEL:
        device::souris_molette(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y);
        break;
    case SDL_KEYDOWN: touche(ev.key); break;
    case SDL_TEXTINPUT: texte(ev.text.text); break;
    default: return;
    }
    f.rythme.active(instant_du_poll());
}

// A drawing polls at every point: the events are fetched at most once in
// ENTRE_RELEVES, and in between the polls read what was already fetched.
void va_chercher_evenements() {
    if (f.maintenant - f.derniere_releve < ENTRE_RELEVES) return;
    f.derniere_releve = f.maintenant;
    SDL_PumpEvents();
}

// Reads the waiting events, stopping after a change of the buttons.
void lit_evenements() {
    va_chercher_evenements();
    if (f.polls_a_tenir > 0) {
        --f.polls_a_tenir;
        return;
    }
    SDL_Event ev;
    while (f.polls_a_tenir == 0 && SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) traite(ev);
}

// Takes what changed on the screen since the previous poll into the frame in
// waiting; true when the picture did, not only the cursor.
bool prend_changements() {
    const bool image = device::affichage.sale || device::couleurs.changee || f.a_reafficher;
    const bool nouveau = image || device::pointeur.curseur_change;
    f.tout_composer = f.tout_composer || device::couleurs.changee;
    f.pixels_changes = f.pixels_changes || device::affichage.sale;
    device::affichage.sale = false;
    device::couleurs.changee = false;
    device::pointeur.curseur_change = false;
    f.a_reafficher = false;
    if (nouveau) f.rythme.change(instant_du_poll());
    return image;
}

// A part of the screen that a frame rewrites.
using zone = device::rectangle;

// Rows of the screen, by number.
using marques_de_rangees = std::array<bool, ECRAN_H>;

// Composes into `image` the rows whose pixels differ from those it shows, and
// those the cursor leaves or enters; every row after a change of the
// palette. A frame of a key, of a read-out or of the cursor alone then
// composes a few rows instead of the whole screen. Marks the rows composed.
void compose_changements(marques_de_rangees& composees) {
    const zone curseur = device::rectangle_du_curseur();
    const uint8_t* pixels = device::affichage.pixels.data();
    composees.fill(f.tout_composer);
    if (f.tout_composer) std::memcpy(f.vus.data(), pixels, f.vus.size());
    for (int y = 0; y < ECRAN_H && f.pixels_changes && !f.tout_composer; ++y) {
        const size_t debut = static_cast<size_t>(y) * ECRAN_L;
        if (std::memcmp(pixels + debut, f.vus.data() + debut, ECRAN_L) == 0) continue;
        std::memcpy(f.vus.data() + debut, pixels + debut, ECRAN_L);
        composees[static_cast<size_t>(y)] = true;
    }
    for (const zone& r : {f.curseur_montre, curseur})
        for (int y = r.y1; y <= r.y2 && !r.vide(); ++y) composees[static_cast<size_t>(y)] = true;
    for (int y = 0; y < ECRAN_H; ++y) {
        if (!composees[static_cast<size_t>(y)]) continue;
        int fin = y;
        while (fin + 1 < ECRAN_H && composees[static_cast<size_t>(fin + 1)]) ++fin;
        device::compose_zone(f.image.data(), {0, y, ECRAN_L - 1, fin});
        y = fin;
    }
    f.tout_composer = false;
    f.pixels_changes = false;
    f.curseur_montre = curseur;
}

// The parts of a frame: bands of rows, top to bottom.
struct zones {
    std::array<zone, ZONES_PAR_CADRE> bandes;
    int nombre = 0;
};

// Where the new image differs from the one the framebuffer holds: a drawing
// changes the graph area and the Cancel button below it, a key one field, and
// only that much is scaled and sent to the window system. Rows that changed
// join the band above them when it ends less than RANGEES_DE_COUTURE rows
// higher and is not RANGEES_PAR_BANDE rows high yet (or when there are bands
// enough); otherwise they start a band. Only the rows composed are looked at.
zones zones_changees(const marques_de_rangees& composees) {
    zones z;
    for (int y = 0; y < ECRAN_H; ++y) {
        if (!composees[static_cast<size_t>(y)]) continue;
        const uint32_t* neuve = f.image.data() + static_cast<size_t>(y) * ECRAN_L;
        const uint32_t* vieille = f.montree.data() + static_cast<size_t>(y) * ECRAN_L;
        if (std::memcmp(neuve, vieille, ECRAN_L * sizeof(uint32_t)) == 0) continue;
        int g = 0, d = ECRAN_L - 1;
        while (neuve[g] == vieille[g]) ++g;
        while (neuve[d] == vieille[d]) --d;
        zone* derniere = z.nombre > 0 ? &z.bandes[static_cast<size_t>(z.nombre - 1)] : nullptr;
        const bool rejoint = derniere && y - derniere->y2 <= RANGEES_DE_COUTURE && y - derniere->y1 < RANGEES_PAR_BANDE;
        if (derniere && (rejoint || z.nombre == ZONES_PAR_CADRE)) {
            derniere->x1 = std::min(derniere->x1, g);
            derniere->x2 = std::max(derniere->x2, d);
            derniere->y2 = y;
        } else {
            z.bandes[static_cast<size_t>(z.nombre++)] = {g, y, d, y};
        }
    }
    return z;
}

// One screen row's columns x1..x2 into the framebuffer row, each pixel k times.
void etire_rangee(uint32_t* cible, const uint32_t* source, int x1, int x2, uint32_t opaque, int k) {
    for (int x = x1; x <= x2; ++x) std::fill_n(cible + static_cast<size_t>(x) * k, k, source[x] | opaque);
}

// The same for a scale known at compile time (the usual ones), so that the
// repeat unrolls.
template <int K>
void etire_rangee(uint32_t* cible, const uint32_t* source, int x1, int x2, uint32_t opaque) {
    for (int x = x1; x <= x2; ++x) {
        const uint32_t c = source[x] | opaque;
        uint32_t* p = cible + static_cast<size_t>(x) * K;
        for (int i = 0; i < K; ++i) p[i] = c;
    }
}

// Writes band z of the screen into the usual 32-bit framebuffer at its whole
// scale: each pixel repeated and each row copied, several times faster than a
// general scaled blit.
void copie_bande(SDL_Surface* surface, zone z) {
    const int k = f.facteur;
    const int colonnes = std::min(ECRAN_L, (surface->w - f.ox) / k);
    const int rangees = std::min(ECRAN_H, (surface->h - f.oy) / k);
    z.x2 = std::min(z.x2, colonnes - 1);
    z.y2 = std::min(z.y2, rangees - 1);
    if (z.vide() || z.y2 < z.y1) return;
    const uint32_t opaque = surface->format->Amask;  // a framebuffer with alpha shows the screen opaque
    auto* base = static_cast<uint8_t*>(surface->pixels);
    const size_t largeur = static_cast<size_t>(z.x2 - z.x1 + 1) * k * sizeof(uint32_t);
    for (int y = z.y1; y <= z.y2; ++y) {
        uint8_t* premiere = base + static_cast<size_t>(f.oy + y * k) * surface->pitch;
        auto* ligne = reinterpret_cast<uint32_t*>(premiere) + f.ox;
        const uint32_t* source = f.image.data() + static_cast<size_t>(y) * ECRAN_L;
        switch (k) {
        case 1: etire_rangee<1>(ligne, source, z.x1, z.x2, opaque); break;
        case 2: etire_rangee<2>(ligne, source, z.x1, z.x2, opaque); break;
        case 3: etire_rangee<3>(ligne, source, z.x1, z.x2, opaque); break;
        case 4: etire_rangee<4>(ligne, source, z.x1, z.x2, opaque); break;
        default: etire_rangee(ligne, source, z.x1, z.x2, opaque, k); break;
        }
        const uint8_t* debut = reinterpret_cast<const uint8_t*>(ligne + static_cast<size_t>(z.x1) * k);
        for (int j = 1; j < k && f.oy + y * k + j < surface->h; ++j)
            std::memcpy(base + static_cast<size_t>(f.oy + y * k + j) * surface->pitch + (debut - premiere), debut,
                        largeur);
    }
}

// Writes the bands of the screen into the window's framebuffer at its whole
// scale; a framebuffer of another format gets SDL's scaled blit of the whole
// screen.
void copie_a_l_echelle(SDL_Surface* surface, const zones& z) {
    const SDL_PixelFormat* format = surface->format;
    const bool xrgb =
        format->BytesPerPixel == 4 && format->Rmask == 0xFF0000 && format->Gmask == 0xFF00 && format->Bmask == 0xFF;
    if (!xrgb) {
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(f.image.data(), ECRAN_L, ECRAN_H, 32, ECRAN_L * 4,
                                                                 SDL_PIXELFORMAT_RGB888);
        if (!source) return;
        SDL_Rect cible{f.ox, f.oy, ECRAN_L * f.facteur, ECRAN_H * f.facteur};
        SDL_BlitScaled(source, nullptr, surface, &cible);
        SDL_FreeSurface(source);
        return;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    for (int n = 0; n < z.nombre; ++n) copie_bande(surface, z.bandes[static_cast<size_t>(n)]);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

// Shows the frame in waiting when the cadence says it is due; `tout_de_suite`
// when nothing more can be drawn before the next event.
void presente(bool tout_de_suite) {
    if (!f.rythme.a_montrer(instant_du_poll(), tout_de_suite)) return;
    // Without a framebuffer (the window being changed) the frame is dropped;
    // the window's next event asks for it again.
    SDL_Surface* surface = SDL_GetWindowSurface(f.sdl);
    if (!surface) return;
    marques_de_rangees composees;
    compose_changements(composees);
    place_ecran(surface->w, surface->h);
    const bool tout = f.bords || surface != f.surface || surface->w != f.surface_l || surface->h != f.surface_h;
    f.surface = surface;
    f.surface_l = surface->w;
    f.surface_h = surface->h;
    if (tout) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    f.bords = false;
    zones z;
    if (tout) z.bandes[static_cast<size_t>(z.nombre++)] = {0, 0, ECRAN_L - 1, ECRAN_H - 1};
    else z = zones_changees(composees);
    if (z.nombre == 0) return;
    copie_a_l_echelle(surface, z);
    const int k = f.facteur;
    std::array<SDL_Rect, ZONES_PAR_CADRE> rects;
    for (int n = 0; n < z.nombre; ++n) {
        const zone& b = z.bandes[static_cast<size_t>(n)];
        for (int y = b.y1; y <= b.y2; ++y)
            std::memcpy(f.montree.data() + static_cast<size_t>(y) * ECRAN_L + b.x1,
                        f.image.data() + static_cast<size_t>(y) * ECRAN_L + b.x1,
                        static_cast<size_t>(b.x2 - b.x1 + 1) * sizeof(uint32_t));
        rects[static_cast<size_t>(n)] = {f.ox + b.x1 * k, f.oy + b.y1 * k, (b.x2 - b.x1 + 1) * k,
                                         (b.y2 - b.y1 + 1) * k};
    }
    if (tout) SDL_UpdateWindowSurface(f.sdl);
    else SDL_UpdateWindowSurfaceRects(f.sdl, rects.data(), z.nombre);
}

// Waits for the next event, or until the frame in waiting is due and shows
// it; an event is handled as one read by the poll. `calme` when nothing more
// is drawn before the next event.
void attend_au_plus(bool calme) {
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, f.rythme.ms_de_repos(instant_du_poll(), calme))) {
        f.maintenant = horloge::now();
        traite(ev);
        lit_evenements();
    } else if (f.rythme.en_attente()) {
        f.maintenant = horloge::now();
        presente(calme);
    }
}

}  // namespace

namespace device {
namespace {

void hote_ouvre() {
    actif = frontal::hote;
    if (f.sdl) return;
    // Only the drivers of the displays that the environment names are tried:
    // SDL would otherwise fall back on one that shows nothing. A driver asked
    // for by name is taken as it is.
    const bool pilote_choisi = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    const char* const pilotes = pilotes_des_ecrans();
    if (!pilote_choisi && pilotes == nullptr) {
        std::fprintf(stderr, "plovix: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)\n");
        std::exit(1);
    }
    if (!pilote_choisi) SDL_SetHint(SDL_HINT_VIDEODRIVER, pilotes);
    // The stopping signals are the platform's own; SDL would make them a close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!demarre_video()) {
        if (pilote_choisi) echec();
        std::fprintf(stderr, "plovix: cannot open a window: no display can be reached (%s)\n", ecrans_nommes().c_str());
        std::exit(1);
    }
    // The largest whole factor that fits the display, then the same with the
    // window's frame.
    int facteur = 1;
    SDL_Rect utile;
    const bool zone_connue = SDL_GetDisplayUsableBounds(0, &utile) == 0;
    if (zone_connue) facteur = echelle_qui_tient(utile, 0, 0, 0, 0);
    f.sdl = SDL_CreateWindow("PLOVIX 1.5", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ECRAN_L * facteur,
                             ECRAN_H * facteur, SDL_WINDOW_RESIZABLE);
    if (!f.sdl) echec();
    f.zone_utile = utile;
    f.cadre_attendu = zone_connue;
    f.ouverture = horloge::now();
    pose_icone(f.sdl);
    SDL_SetWindowMinimumSize(f.sdl, ECRAN_L, ECRAN_H);
    // A 640 x 480 picture needs no graphics driver: the frames are written
    // straight into the window's framebuffer, and SDL is told not to back that
    // framebuffer with OpenGL. That starts some 100 ms sooner and leaves out
    // the driver's tens of megabytes.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(f.sdl)) echec();
    int largeur = 0, hauteur = 0;
    SDL_GetWindowSize(f.sdl, &largeur, &hauteur);
    place_ecran(largeur, hauteur);
    f.image.assign(static_cast<size_t>(ECRAN_L) * ECRAN_H, 0);
    f.montree.assign(static_cast<size_t>(ECRAN_L) * ECRAN_H, 0);
    f.vus.assign(static_cast<size_t>(ECRAN_L) * ECRAN_H, 0);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    f.a_reafficher = true;
    f.maintenant = horloge::now();
    f.rythme.ouvre(instant_du_poll());
}

// SDL's video is left running: the process ends right after, and shutting it
// down made SDL (2.26) read back the failure of a wake-up it had sent to the
// window being destroyed, which Xlib's default handler turns into exit status 1.
void hote_ferme() {
    if (!f.sdl) return;
    SDL_DestroyWindow(f.sdl);
    f = hote_sdl{};
}

void hote_poll() {
    if (!f.sdl) return;
    f.maintenant = horloge::now();
    lit_evenements();
    prend_le_cadre();
    if (prend_changements()) f.rythme.active(instant_du_poll());
    presente(false);
    // A button change still held for the coming polls is not waited past.
    if (!f.rythme.au_repos(instant_du_poll()) || f.polls_a_tenir > 0) return;
    attend_au_plus(false);
}

// The loop waits for input: nothing more is drawn before the next event, so
// what is in waiting is shown as soon as the last frame is old enough.
void hote_attend_evenement() {
    if (!f.sdl || f.polls_a_tenir > 0) return;
    f.maintenant = horloge::now();
    if (prend_changements()) f.rythme.active(instant_du_poll());
    presente(true);
    attend_au_plus(true);
}

void hote_attend_touche() {
    while (!clavier_attend()) {
        fin_si_signal();
        if (!f.sdl) {
            // The window is closed: the key comes from the terminal.
            const int c = std::getchar();
            fin_si_signal();
            clavier_pousse(c == EOF ? touche_echap : c);
            return;
        }
        f.maintenant = horloge::now();
        prend_changements();
        presente(true);  // nothing draws while a key is awaited
        SDL_Event ev;
        f.polls_a_tenir = 0;  // nobody polls the buttons while a key is awaited
        if (SDL_WaitEventTimeout(&ev, static_cast<int>(cadence::PAR_CADRE.count()))) {
            f.maintenant = horloge::now();
            traite(ev);
            lit_evenements();
        }
    }
}

void hote_deplace_curseur(int x, int y) {
    if (!f.sdl) return;
    SDL_WarpMouseInWindow(f.sdl, f.ox + x * f.facteur + f.facteur / 2, f.oy + y * f.facteur + f.facteur / 2);
}

// The operations that choisit_hote hands to graphique.
constexpr operations_hote operations{
    hote_ouvre, hote_ferme, hote_poll, hote_attend_touche, hote_deplace_curseur, nullptr, hote_attend_evenement,
    nullptr,    nullptr,    nullptr};

}  // namespace
}  // namespace device

void choisit_hote() { device::hote_lie = &device::operations; }

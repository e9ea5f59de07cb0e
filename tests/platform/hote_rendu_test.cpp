// The window front end on SDL's display-less driver, asked for by name: the
// picture is written into the window's own framebuffer at a whole scale,
// centred, with no graphics driver loaded; a quick drawing appears whole in one
// frame once the screen is calm, a long one frame by frame and its end once
// calm; only a window that lost its picture is written whole; an idle poll
// that waits for the next event hands that event on like any other; and
// moves of the pointer alone, or over a loop that waits for input, let the
// program sleep between them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "platform/GRAPH.h"
#include "platform/cadence.h"
#include "platform/device.h"
#include "platform/headless.h"
#include "platform/hote.h"

namespace {

// Beyond the windows that the tests of one run open one after the other.
constexpr Uint32 PLUS_GRAND_NUMERO = 10000;

// A little longer than the screen must stay unchanged for a change to be shown.
void attend_le_calme() { SDL_Delay(static_cast<Uint32>(cadence::CALME.count()) + 1); }

struct HoteRendu : ::testing::Test {
    void SetUp() override {
        headless::demarre();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        choisit_hote();
        device::hote_lie->ouvre();
        device::hote_lie->poll();  // sees the first picture,
        attend_le_calme();
        device::hote_lie->poll();  // then, the screen calm, shows it
    }
    void TearDown() override {
        device::hote_lie->ferme();
        unsetenv("SDL_VIDEODRIVER");
        headless::demarre();
    }
    // The one window open. SDL numbers each new window on from the last, and
    // every test opens its own, so the window of a later test is not number 1.
    static SDL_Window* sdl() {
        for (Uint32 id = 1; id <= PLUS_GRAND_NUMERO; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }
    // The colour of window pixel (x, y) in the last frame shown, 0xRRGGBB.
    static uint32_t dans_l_hote(int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(sdl());
        const auto* ligne = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        return reinterpret_cast<const uint32_t*>(ligne)[x] & 0xFFFFFF;
    }
    // The colour of screen pixel (x, y) in the last frame shown, the window
    // being the screen's size.
    static uint32_t affiche(int x, int y) { return dans_l_hote(x, y); }
    // Long enough since the last frame for the next one to be shown at once.
    static void apres_un_cadre() { SDL_Delay(20); }
    // A frame later, the poll that sees the change and the one that, the
    // screen calm, shows it.
    static void montre_le_changement() {
        apres_un_cadre();
        device::hote_lie->poll();
        attend_le_calme();
        device::hote_lie->poll();
    }
    // Long enough without input for the next poll to wait for an event.
    static void laisse_au_repos() { SDL_Delay(80); }
    // A drawing that changes the screen between every two polls, until the
    // first frame shows its first point: a frame shown in its middle.
    static void dessine_jusqu_au_premier_cadre() {
        apres_un_cadre();
        const Uint32 debut = SDL_GetTicks();
        for (int n = 0; affiche(0, 100) == 0 && SDL_GetTicks() - debut < 1000; ++n) {
            device::pose_pixel(n % ECRAN_L, 100, 1 + n / ECRAN_L % 15);  // row 100 again, in the next colour
            device::hote_lie->poll();
        }
    }
    // Sends the event while the poll is waiting.
    static std::thread envoie_bientot(SDL_Event ev) {
        return std::thread([ev]() mutable {
            SDL_Delay(20);
            SDL_PushEvent(&ev);
        });
    }
};

TEST_F(HoteRendu, DansLeFramebufferSansOpenGL) {
    ASSERT_NE(sdl(), nullptr);
    EXPECT_EQ(SDL_GetRenderer(sdl()), nullptr);
    const char* acceleration = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    ASSERT_NE(acceleration, nullptr);
    EXPECT_STREQ(acceleration, "0");
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
}

// A window of 1300 x 1000 shows the screen at twice its size, 10 pixels from
// the left and 20 from the top; the pointer is read back in screen pixels.
TEST_F(HoteRendu, EchelleEntiereCentreeEtPointeurRamene) {
    SDL_SetWindowSize(sdl(), 1300, 1000);
    device::hote_lie->poll();
    device::pose_pixel(100, 50, 15);
    montre_le_changement();
    ASSERT_EQ(SDL_GetWindowSurface(sdl())->w, 1300);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) EXPECT_EQ(dans_l_hote(10 + 200 + i, 20 + 100 + j), 0xFFFFFFu);
    EXPECT_EQ(dans_l_hote(10 + 202, 20 + 100), 0u);
    EXPECT_EQ(dans_l_hote(10 + 200, 20 + 102), 0u);
    EXPECT_EQ(dans_l_hote(5, 500), 0u);  // the border

    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = 10 + 2 * 300 + 1;
    ev.button.y = 20 + 2 * 200 + 1;
    SDL_PushEvent(&ev);
    while (device::pointeur.boutons == 0) device::hote_lie->poll();
    EXPECT_EQ(device::pointeur.x, 300);
    EXPECT_EQ(device::pointeur.y, 200);
}

// A frame rewrites only what changed: after changes of a few pixels, of a
// rectangle and of its edges, of more bands of rows than a frame hands over
// apart, at every scale (5 past the unrolled ones), each window pixel is still
// the screen pixel it shows.
TEST_F(HoteRendu, ChaqueCadrePartielLaisseLaFenetreEgaleALEcran) {
    std::vector<uint32_t> attendu(static_cast<size_t>(ECRAN_L) * ECRAN_H);
    for (const int k : {1, 2, 3, 5}) {
        SDL_SetWindowSize(sdl(), ECRAN_L * k, ECRAN_H * k);
        const std::function<void()> changements[] = {
            [] { device::pose_pixel(0, 0, 15); },
            [] {
                device::pose_pixel(639, 479, 14);
                device::pose_pixel(320, 3, 2);
            },
            [] {
                setfillstyle(1, 4);
                bar(17, 37, 493, 383);
            },
            [] {
                setfillstyle(1, 9);
                bar(17, 37, 17, 383);
                bar(493, 37, 493, 383);
            },
            [] {
                for (int n = 0; n < 20; ++n) device::pose_pixel(620 - 30 * n, 10 + 23 * n, 1 + n % 15);
                setfillstyle(1, 5);
                bar(571, 401, 629, 429);
            },
            [] {
                setfillstyle(1, 0);
                bar(0, 0, 639, 479);
            },
        };
        for (const auto& change : changements) {
            change();
            montre_le_changement();
            ASSERT_EQ(SDL_GetWindowSurface(sdl())->w, ECRAN_L * k);
            device::compose(attendu.data());
            for (int y = 0; y < ECRAN_H; ++y)
                for (int x = 0; x < ECRAN_L; ++x)
                    ASSERT_EQ(dans_l_hote(x * k + k - 1, y * k + k - 1), attendu[static_cast<size_t>(y) * ECRAN_L + x])
                        << "scale " << k << ", screen pixel (" << x << ", " << y << ")";
        }
    }
}

TEST_F(HoteRendu, UnDessinRapideParaitEntierUneFoisLEcranCalme) {
    apres_un_cadre();
    ASSERT_EQ(affiche(10, 10), 0u);
    device::pose_pixel(10, 10, 15);
    device::hote_lie->poll();  // the screen is still changing: no frame yet
    EXPECT_EQ(affiche(10, 10), 0u);
    device::hote_lie->poll();  // a poll without change, as over a clipped part
    EXPECT_EQ(affiche(10, 10), 0u);
    device::pose_pixel(20, 10, 15);
    device::hote_lie->poll();
    EXPECT_EQ(affiche(10, 10), 0u);
    attend_le_calme();  // the whole drawing is shown
    device::hote_lie->poll();
    EXPECT_EQ(affiche(10, 10), 0xFFFFFFu);
    EXPECT_EQ(affiche(20, 10), 0xFFFFFFu);
}

TEST_F(HoteRendu, UnDessinLongParaitEnCours) {
    dessine_jusqu_au_premier_cadre();
    EXPECT_NE(affiche(0, 100), 0u);
}

// Once a drawing shown as it went is over, its end is shown as soon as the
// screen is calm, not a whole frame after the frame shown in its middle.
TEST_F(HoteRendu, LaFinDUnDessinLongParaitDesLeCalme) {
    dessine_jusqu_au_premier_cadre();
    ASSERT_NE(affiche(0, 100), 0u);
    device::pose_pixel(5, 200, 14);  // the drawing's last point
    device::hote_lie->poll();
    attend_le_calme();
    device::hote_lie->poll();
    EXPECT_NE(affiche(5, 200), 0u);
}

// The pointer entering or leaving the window and a change of focus leave its
// picture as it is; an exposure has the whole window written again, borders
// included.
TEST_F(HoteRendu, SeuleUneFenetreExposeeEstRepeinteEntiere) {
    SDL_SetWindowSize(sdl(), 1300, 1000);
    montre_le_changement();
    SDL_Surface* s = SDL_GetWindowSurface(sdl());
    ASSERT_EQ(s->w, 1300);
    auto* bord = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(500) * s->pitch);
    const struct {
        Uint8 evenement;
        bool repeinte;
    } cas[] = {
        {SDL_WINDOWEVENT_ENTER, false}, {SDL_WINDOWEVENT_LEAVE, false},  {SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT_MOVED, false}, {SDL_WINDOWEVENT_EXPOSED, true}, {SDL_WINDOWEVENT_RESTORED, true},
    };
    for (const auto& c : cas) {
        bord[5] = 0xFF00FF;  // a mark in the left border, which no screen pixel covers
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.windowID = SDL_GetWindowID(sdl());
        ev.window.event = c.evenement;
        SDL_PushEvent(&ev);
        montre_le_changement();
        EXPECT_EQ(bord[5] & 0xFFFFFF, c.repeinte ? 0u : 0xFF00FFu) << "window event " << int(c.evenement);
    }
}

TEST_F(HoteRendu, AuReposUneToucheAttendueEstLue) {
    laisse_au_repos();
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    ev.text.text[0] = 'a';
    std::thread t = envoie_bientot(ev);
    while (!device::clavier_attend()) device::hote_lie->poll();
    t.join();
    EXPECT_EQ(device::clavier_lit(), 'a');
}

TEST_F(HoteRendu, AuReposUnClicAttenduEstVu) {
    laisse_au_repos();
    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = 100;
    ev.button.y = 50;
    std::thread t = envoie_bientot(ev);
    while (device::pointeur.boutons == 0) device::hote_lie->poll();
    t.join();
    EXPECT_EQ(device::pointeur.boutons, 1);
    EXPECT_EQ(device::pointeur.x, 100);
    EXPECT_EQ(device::pointeur.y, 50);
}

// Frames of the cursor alone compose only where it was and where it is: the
// window still shows the screen exactly, the cursor moved, at the edges,
// hidden and shown again, at a scale of 2.
TEST_F(HoteRendu, LesCadresDuSeulCurseurLaissentLaFenetreEgaleALEcran) {
    SDL_SetWindowSize(sdl(), ECRAN_L * 2, ECRAN_H * 2);
    for (int n = 0; n < 300; ++n) device::pose_pixel((n * 37) % ECRAN_L, (n * 91) % ECRAN_H, n % 16);
    mouse_show();
    std::vector<uint32_t> attendu(static_cast<size_t>(ECRAN_L) * ECRAN_H);
    const std::function<void()> changements[] = {
        [] { device::souris_bouge(100, 100); },
        [] { device::souris_bouge(104, 97); },
        [] { device::souris_bouge(300, 400); },
        [] { device::souris_bouge(639, 479); },
        [] { device::souris_bouge(0, 0); },
        [] { mouse_hide(); },
        [] { device::souris_bouge(50, 60); },
        [] { mouse_show(); },
        [] {
            device::souris_bouge(55, 62);
            device::pose_pixel(56, 63, 4);  // the picture under the cursor changes too
        },
    };
    for (const auto& change : changements) {
        change();
        montre_le_changement();
        device::compose(attendu.data());
        for (int y = 0; y < ECRAN_H; ++y)
            for (int x = 0; x < ECRAN_L; ++x)
                ASSERT_EQ(dans_l_hote(2 * x + 1, 2 * y + 1), attendu[static_cast<size_t>(y) * ECRAN_L + x])
                    << "screen pixel (" << x << ", " << y << ") with the cursor at (" << device::pointeur.x << ", "
                    << device::pointeur.y << ")";
    }
}

// Moves of the pointer alone let the loop rest: each poll waits for the next
// move or for its cursor's frame, which still comes without more input.
TEST_F(HoteRendu, AuReposLesMouvementsSeulsLaissentLeCurseurSuivreSansBoucler) {
    mouse_show();
    laisse_au_repos();
    std::thread mouvements([] {
        for (int n = 0; n < 20; ++n) {
            SDL_Delay(10);
            SDL_Event ev{};
            ev.type = SDL_MOUSEMOTION;
            ev.motion.x = 200 + 3 * n;
            ev.motion.y = 150;
            SDL_PushEvent(&ev);
        }
    });
    long polls = 0;
    for (const Uint32 debut = SDL_GetTicks(); SDL_GetTicks() - debut < 260; ++polls) device::hote_lie->poll();
    mouvements.join();
    // A loop that did not rest would poll hundreds of thousands of times.
    EXPECT_LT(polls, 200);
    EXPECT_EQ(device::pointeur.x, 257);
    std::vector<uint32_t> attendu(static_cast<size_t>(ECRAN_L) * ECRAN_H);
    device::compose(attendu.data());
    EXPECT_EQ(affiche(258, 152), attendu[static_cast<size_t>(152) * ECRAN_L + 258]);
    EXPECT_EQ(affiche(258, 152), 0xFFFFFFu) << "the cursor's body at its last place";
}

// A loop that waits for input has what it drew shown at once, without the
// calm a drawing gets; then, while the pointer moves and each move is
// answered by a drawing (as the read-out of the pointer's place is), it sleeps
// between the moves, and the answer to the last one is on screen.
TEST_F(HoteRendu, UneBoucleQuiAttendMontreSonDessinEtDortEntreLesMouvements) {
    apres_un_cadre();
    device::pose_pixel(30, 30, 15);
    device::hote_lie->poll();
    device::hote_lie->attend_evenement();
    EXPECT_EQ(affiche(30, 30), 0xFFFFFFu);

    std::thread mouvements([] {
        for (int n = 0; n < 20; ++n) {
            SDL_Delay(10);
            SDL_Event ev{};
            ev.type = SDL_MOUSEMOTION;
            ev.motion.x = 100 + n;
            ev.motion.y = 300;
            SDL_PushEvent(&ev);
        }
    });
    long tours = 0;
    int x_dessine = -1;
    for (const Uint32 debut = SDL_GetTicks(); SDL_GetTicks() - debut < 260; ++tours) {
        device::hote_lie->poll();
        if (device::pointeur.x != x_dessine) {
            x_dessine = device::pointeur.x;
            device::pose_pixel(x_dessine, 200, 14);
        }
        device::hote_lie->attend_evenement();
    }
    mouvements.join();
    // A loop that did not sleep would turn hundreds of thousands of times.
    EXPECT_LT(tours, 200);
    EXPECT_EQ(x_dessine, 119);
    EXPECT_NE(affiche(119, 200), 0u);
}

// With no input at all, the idle poll still comes back.
TEST_F(HoteRendu, AuReposSansEvenementLePollRevient) {
    laisse_au_repos();
    device::hote_lie->poll();
    EXPECT_FALSE(device::clavier_attend());
    EXPECT_EQ(device::pointeur.boutons, 0);
}

}  // namespace

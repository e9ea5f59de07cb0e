// The window front end on SDL's display-less driver, asked for by name: the
// picture is made by the software renderer in the window's own framebuffer (no
// graphics driver is loaded for a 640 x 480 screen); a quick drawing appears
// whole in one frame once the screen is calm, a long one frame by frame; and
// an idle poll that waits
// for the next event hands that event on like any other.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <thread>

#include "platform/GRAPH.h"
#include "platform/device.h"
#include "platform/headless.h"

namespace {

struct FenetreRendu : ::testing::Test {
    void SetUp() override {
        headless::demarre();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        device::fenetre_ouvre();
        device::fenetre_poll();   // sees the first picture,
        SDL_Delay(3);
        device::fenetre_poll();   // then, the screen calm, shows it
    }
    void TearDown() override {
        device::fenetre_ferme();
        unsetenv("SDL_VIDEODRIVER");
        headless::demarre();
    }
    // The colour of screen pixel (x, y) in the last frame shown, 0xRRGGBB.
    static uint32_t affiche(int x, int y) {
        SDL_Renderer* rendu = SDL_GetRenderer(SDL_GetWindowFromID(1));
        SDL_Rect r{x, y, 1, 1};
        uint32_t p = 0;
        SDL_RenderReadPixels(rendu, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        return p & 0xFFFFFF;
    }
    // Long enough since the last frame for the next one to be shown at once.
    static void apres_un_cadre() { SDL_Delay(20); }
    // Long enough without input for the next poll to wait for an event.
    static void laisse_au_repos() { SDL_Delay(80); }
    // Sends the event while the poll is waiting.
    static std::thread envoie_bientot(SDL_Event ev) {
        return std::thread([ev]() mutable {
            SDL_Delay(20);
            SDL_PushEvent(&ev);
        });
    }
};

TEST_F(FenetreRendu, LogicielSansOpenGL) {
    SDL_Window* fenetre = SDL_GetWindowFromID(1);
    ASSERT_NE(fenetre, nullptr);
    SDL_Renderer* rendu = SDL_GetRenderer(fenetre);
    ASSERT_NE(rendu, nullptr);
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(rendu, &info), 0);
    EXPECT_STREQ(info.name, "software");
    EXPECT_NE(info.flags & SDL_RENDERER_SOFTWARE, 0u);
    const char* acceleration = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    ASSERT_NE(acceleration, nullptr);
    EXPECT_STREQ(acceleration, "0");
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
}

TEST_F(FenetreRendu, UnDessinRapideParaitEntierUneFoisLEcranCalme) {
    apres_un_cadre();
    ASSERT_EQ(affiche(10, 10), 0u);
    device::point(10, 10, 15);
    device::fenetre_poll();   // the screen is still changing: no frame yet
    EXPECT_EQ(affiche(10, 10), 0u);
    device::fenetre_poll();   // a poll without change, as over a clipped part
    EXPECT_EQ(affiche(10, 10), 0u);
    device::point(20, 10, 15);
    device::fenetre_poll();
    EXPECT_EQ(affiche(10, 10), 0u);
    SDL_Delay(3);             // calm: the whole drawing is shown
    device::fenetre_poll();
    EXPECT_EQ(affiche(10, 10), 0xFFFFFFu);
    EXPECT_EQ(affiche(20, 10), 0xFFFFFFu);
}

TEST_F(FenetreRendu, UnDessinLongParaitEnCours) {
    apres_un_cadre();
    const Uint32 debut = SDL_GetTicks();
    int x = 0;
    // A point between every two polls, never a poll without a change.
    while (affiche(0, 100) == 0 && SDL_GetTicks() - debut < 1000) {
        device::point(x++ % ECRAN_L, 100, 15);
        device::fenetre_poll();
    }
    EXPECT_EQ(affiche(0, 100), 0xFFFFFFu);
}

TEST_F(FenetreRendu, AuReposUneToucheAttendueEstLue) {
    laisse_au_repos();
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    ev.text.text[0] = 'a';
    std::thread t = envoie_bientot(ev);
    while (!device::clavier_attend()) device::fenetre_poll();
    t.join();
    EXPECT_EQ(device::clavier_lit(), 'a');
}

TEST_F(FenetreRendu, AuReposUnClicAttenduEstVu) {
    laisse_au_repos();
    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = 100;
    ev.button.y = 50;
    std::thread t = envoie_bientot(ev);
    while (device::m.boutons == 0) device::fenetre_poll();
    t.join();
    EXPECT_EQ(device::m.boutons, 1);
    EXPECT_EQ(device::m.x, 100);
    EXPECT_EQ(device::m.y, 50);
}

// With no input at all, the idle poll still comes back.
TEST_F(FenetreRendu, AuReposSansEvenementLePollRevient) {
    laisse_au_repos();
    device::fenetre_poll();
    EXPECT_FALSE(device::clavier_attend());
    EXPECT_EQ(device::m.boutons, 0);
}

}  // namespace

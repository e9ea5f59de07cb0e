// The window's picture is made by SDL's software renderer in the window's own
// framebuffer: no graphics driver is loaded to show a 640 x 480 screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/device.h"
#include "platform/headless.h"

TEST(FenetreRendu, LogicielSansOpenGL) {
    // The display-less driver, asked for by name, stands in for a display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    device::fenetre_ouvre();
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
    device::fenetre_ferme();
    unsetenv("SDL_VIDEODRIVER");
    headless::demarre();
}

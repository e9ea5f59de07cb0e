// The window front end, driven by synthetic window events on SDL's offscreen
// driver: key and text events become key codes, button events become button
// bits that a polling loop cannot miss, and a closed window ends the program.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/GRAPH.h"
#include "platform/device.h"
#include "platform/headless.h"
#include "platform/hote.h"

namespace {

// Pushes hand-made SDL events into the queue and reads them back through the program's own polling
// calls, kbhit, getch and mouse_state. Each fixture test opens its own window on the offscreen
// driver and closes it again, so no event or button state passes from one test to the next. The
// tests that end the program run in a child process. The last test stays outside the fixture
// because it needs a machine where no window can be opened.
class Hote : public testing::Test {
protected:
    void SetUp() override {
        headless::demarre();  // no button or key left over from an earlier test
        // The driver name must be in the environment before SDL_Init reads it; the last argument
        // replaces a value already set.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // A trial start: without a video driver graphique() would end the whole test program, as
        // the last test shows, so the test is skipped here instead. SDL_Quit then leaves the real
        // start to graphique().
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
        SDL_Quit();
        device::actif = device::frontal::aucun;
        choisit_hote();  // graphique() then opens the window
        graphique();
        mouse_reset();
    }
    void TearDown() override {
        // googletest calls TearDown even after a skip in SetUp, so closegraph can run here without
        // a graphique before it.
        closegraph();
        unsetenv("SDL_VIDEODRIVER");
    }

    // Queues a key press, then the text it types if there is any, as two separate events in the
    // order SDL gives them. Keys that type nothing leave texte null.
    static void touche(SDL_Keycode k, Uint16 mod = KMOD_NONE, const char* texte = nullptr) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.state = SDL_PRESSED;
        ev.key.keysym.sym = k;
        ev.key.keysym.mod = mod;
        SDL_PushEvent(&ev);
        if (texte) tape(texte);
    }
    static void tape(const char* texte) {
        SDL_Event ev{};
        ev.type = SDL_TEXTINPUT;
        std::snprintf(ev.text.text, sizeof ev.text.text, "%s", texte);
        SDL_PushEvent(&ev);
    }
    static void bouton(Uint32 type, Uint8 b, int x, int y) {
        SDL_Event ev{};
        ev.type = type;
        ev.button.button = b;
        ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.button.x = x;
        ev.button.y = y;
        SDL_PushEvent(&ev);
    }
    // Empties the keyboard queue into a list. An extended key takes two entries, 0 and then its
    // scan code, so F1 comes out as {0, 59}.
    static std::vector<int> codes() {
        std::vector<int> v;
        while (kbhit()) v.push_back(getch());
        return v;
    }
};

TEST_F(Hote, KeysAndTypedTextGiveTheKeyboardCodes) {
    struct cas {
        const char* quoi;
        SDL_Keycode k;
        Uint16 mod;
        const char* texte;
        std::vector<int> attendu;
    };
    // The text column is UTF-8, as SDL delivers it, while the expected codes belong to the PC code
    // page: the two bytes c3 a9 become the single code 130. A character with no place there gives
    // no code at all.
    const cas table[] = {
        {"letter", SDLK_a, KMOD_NONE, "a", {97}},
        {"accented letter", SDLK_UNKNOWN, KMOD_NONE, "\xc3\xa9", {130}},
        {"pound sign", SDLK_UNKNOWN, KMOD_NONE, "\xc2\xa3", {156}},
        {"euro sign, not in the code page", SDLK_UNKNOWN, KMOD_NONE, "\xe2\x82\xac", {}},
        {"two characters at once", SDLK_UNKNOWN, KMOD_NONE, "\xc3\xbc!", {129, 33}},
        {"Enter", SDLK_RETURN, KMOD_NONE, nullptr, {13}},
        {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, nullptr, {13}},
        {"Backspace", SDLK_BACKSPACE, KMOD_NONE, nullptr, {8}},
        {"Tab", SDLK_TAB, KMOD_NONE, nullptr, {9}},
        {"Escape", SDLK_ESCAPE, KMOD_NONE, nullptr, {27}},
        {"F1", SDLK_F1, KMOD_NONE, nullptr, {0, 59}},
        {"F2", SDLK_F2, KMOD_NONE, nullptr, {0, 60}},
        {"Left", SDLK_LEFT, KMOD_NONE, nullptr, {0, 75}},
        {"Right", SDLK_RIGHT, KMOD_NONE, nullptr, {0, 77}},
        {"Up", SDLK_UP, KMOD_NONE, nullptr, {0, 72}},
        {"Down", SDLK_DOWN, KMOD_NONE, nullptr, {0, 80}},
        {"Delete", SDLK_DELETE, KMOD_NONE, nullptr, {0, 83}},
        {"Home", SDLK_HOME, KMOD_NONE, nullptr, {0, 71}},
        {"End", SDLK_END, KMOD_NONE, nullptr, {0, 79}},
        {"Alt-X, its text dropped", SDLK_x, KMOD_LALT, "x", {0, 45}},
        {"Ctrl+A", SDLK_a, KMOD_LCTRL, nullptr, {1}},
        {"Ctrl+B", SDLK_b, KMOD_RCTRL, nullptr, {2}},
        {"keypad arrow without Num Lock", SDLK_KP_4, KMOD_NONE, nullptr, {0, 75}},
        {"keypad digit with Num Lock", SDLK_KP_4, KMOD_NUM, "4", {52}},
        {"AltGr character", SDLK_UNKNOWN, KMOD_RALT, "@", {64}},
        {"F11 toggles full screen only", SDLK_F11, KMOD_NONE, nullptr, {}},
        {"Alt+Enter toggles full screen only", SDLK_RETURN, KMOD_LALT, nullptr, {}},
    };
    for (const cas& c : table) {
        // Rows without a key code push a text event alone, so their texte must not be null.
        if (c.k == SDLK_UNKNOWN) tape(c.texte);
        else touche(c.k, c.mod, c.texte);
        // codes() drains the queue, so a surplus code fails in its own row and cannot spill into
        // the next.
        EXPECT_EQ(codes(), c.attendu) << c.quoi;
    }
}

TEST_F(Hote, QuickClickIsSeenByTheNextPolls) {
    // Both events are queued before the first poll. Reading only the latest state would show b ==
    // 0 and lose the click.
    bouton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50);
    bouton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 50);
    int x, y, b;
    mouse_state(x, y, b);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    // The bound of 8 polls makes a button that stays stuck fail the test instead of hanging it.
    for (int k = 0; k < 8 && b != 0; ++k) mouse_state(x, y, b);
    EXPECT_EQ(b, 0);

    bouton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 700, -20);  // confined to the screen
    bouton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 700, -20);
    bouton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 700, -20);
    for (int k = 0; k < 8 && b == 0; ++k) mouse_state(x, y, b);  // the release holds too
    // The three presses come out one at a time in the order pushed: right gives 2, left makes it 2
    // + 1 = 3, middle makes it 3 + 4 = 7.
    EXPECT_EQ(b, 2);
    EXPECT_EQ(x, ECRAN_L - 1);
    EXPECT_EQ(y, 0);
    for (int k = 0; k < 8 && b == 2; ++k) mouse_state(x, y, b);
    EXPECT_EQ(b, 3);
    for (int k = 0; k < 8 && b == 3; ++k) mouse_state(x, y, b);
    EXPECT_EQ(b, 7);
}

TEST_F(Hote, ClosingTheWindowEndsWithStatusZero) {
    // SDL_PushEvent only queues the request; it is the poll inside kbhit that must end the child
    // process.
    EXPECT_EXIT(
        {
            SDL_Event ev{};
            ev.type = SDL_QUIT;
            SDL_PushEvent(&ev);
            kbhit();
        },
        testing::ExitedWithCode(0), "");
}

TEST(HoteSansEcran, NoDisplayEndsWithOneLineAndStatusOne) {
    // The variables are cleared in the child process only, so the environment of the other tests
    // is untouched.
    EXPECT_EXIT(
        {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            device::actif = device::frontal::aucun;
            choisit_hote();
            graphique();
        },
        testing::ExitedWithCode(1), "^plovix: cannot open a window: .*\n$");
}

}  // namespace

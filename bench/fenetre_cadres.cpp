// The cost of one frame of the window at twice and four times the size: the
// screen composed, compared with the frame before, scaled into the window's
// framebuffer and handed to the window system, for a change that covers the
// graph area, one that covers it and the Cancel button below it (a surface
// drawn, its button relabelled), and one that covers the whole screen (what
// every frame cost when each one rewrote the whole window). On SDL's
// display-less driver, whose window system takes the frame at no cost: the
// figure is the program's own work.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <initializer_list>

#include "platform/GRAPH.h"
#include "platform/device.h"
#include "platform/headless.h"
#include "platform/hote.h"

namespace {

// The one window of the run (SDL numbers its first window 1), made
// `facteur` times the screen, a first frame shown at that size.
void ouvre(int facteur) {
    static const bool ouverte = [] {
        headless::demarre();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        choisit_hote();
        device::hote_lie->ouvre();
        return true;
    }();
    (void)ouverte;
    SDL_Window* fenetre = SDL_GetWindowFromID(1);
    SDL_SetWindowSize(fenetre, ECRAN_L * facteur, ECRAN_H * facteur);
    for (int i = 0; i < 3; ++i) {
        SDL_Delay(20);
        device::hote_lie->poll();
    }
}

// A rectangle of the screen, inclusive.
struct rectangle_ecran {
    int x1, y1, x2, y2;
};
constexpr rectangle_ecran zone_graphique{17, 37, 493, 383};
constexpr rectangle_ecran bouton_annuler{571, 401, 629, 429};
constexpr rectangle_ecran ecran_entier{0, 0, ECRAN_L - 1, ECRAN_H - 1};

// Each round changes the rectangles, lets a frame's time pass and the screen
// settle (not timed), then times the poll that shows the frame.
void cadre(benchmark::State& etat, std::initializer_list<rectangle_ecran> changes) {
    const int facteur = static_cast<int>(etat.range(0));
    ouvre(facteur);
    int couleur = 1;
    for (auto _ : etat) {
        etat.PauseTiming();
        setfillstyle(1, couleur);
        for (const rectangle_ecran& r : changes) bar(r.x1, r.y1, r.x2, r.y2);
        couleur = couleur % 15 + 1;
        SDL_Delay(17);
        device::hote_lie->poll();  // takes the change
        SDL_Delay(3);              // the screen calm
        etat.ResumeTiming();
        device::hote_lie->poll();  // shows it
    }
    etat.counters["window_width"] = SDL_GetWindowSurface(SDL_GetWindowFromID(1))->w;
}

void BM_CadreZoneGraphique(benchmark::State& etat) { cadre(etat, {zone_graphique}); }
void BM_CadreDessinEtAnnuler(benchmark::State& etat) { cadre(etat, {zone_graphique, bouton_annuler}); }
void BM_CadreEcranEntier(benchmark::State& etat) { cadre(etat, {ecran_entier}); }

}  // namespace

BENCHMARK(BM_CadreZoneGraphique)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_CadreDessinEtAnnuler)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_CadreEcranEntier)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK_MAIN();

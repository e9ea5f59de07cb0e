// Whole default drawings (80 x 80 facets) in each style, through the headless
// screen: the bounding pass, the keys, the sort and the drawing pass; and
// the shaded torus as DRAW draws it with AutoY on, the window fitted first.
#include <benchmark/benchmark.h>

#include <limits>

#include "platform/headless.h"
#include "plot3d/PLOT3D.h"
#include "reglages/REGLAGES.h"
#include "shell/surface_exemple.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

namespace {

void dessin_entier(benchmark::State& etat, const surface_exemple& s) {
    const short style = static_cast<short>(etat.range(0));
    ecran_3d(s, style);
    // Cancel is polled once per facet and no input ever comes.
    headless::limite_attente(std::numeric_limits<long>::max());
    for (auto _ : etat) {
        restore(widgets.bt, 1);
        dessine_facettes(reglages.x, reglages.y, reglages.z);
        benchmark::DoNotOptimize(surface.count);
    }
    etat.SetLabel(style == 0 ? "Wireframe" : style == 1 ? "Hidden facets" : "Facets");
    etat.counters["facets"] = surface.count;
}

void BM_selle(benchmark::State& etat) { dessin_entier(etat, selle); }
void BM_tore(benchmark::State& etat) { dessin_entier(etat, tore); }

// AutoY on: the z auto-scaling fits the window (and clears the graph area
// with its axes), then the facets take its bounds, as at each DRAW.
void BM_tore_autoy(benchmark::State& etat) {
    ecran_3d(tore, 2);
    headless::limite_attente(std::numeric_limits<long>::max());
    widgets.bt[commun::auto_y].etat = 1;
    for (auto _ : etat) {
        autoz(reglages.x, reglages.y, reglages.z);
        dessine_facettes(reglages.x, reglages.y, reglages.z);
        benchmark::DoNotOptimize(surface.count);
    }
    widgets.bt[commun::auto_y].etat = 0;
    etat.counters["facets"] = surface.count;
}

void BM_autoz(benchmark::State& etat) {
    ecran_3d(selle, 2);
    for (auto _ : etat) autoz(reglages.x, reglages.y, reglages.z);
}

}  // namespace

BENCHMARK(BM_selle)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_tore)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_tore_autoy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_autoz)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// The 2-D DRAW of y(t)=SIN(T), x(t)=T with AutoX and AutoY on, as a whole
// drawing through the headless screen: both fits (each samples its formula
// over the t range), then the window cleared with its axes and the curve;
// the fits alone and the curve alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>

#include "eval/EVAL.h"
#include "platform/headless.h"
#include "plot2d/PLOT2D.h"
#include "shell/SHELL.h"
#include "widgets/FENETRE.h"

namespace {

void ecran_2d() {
    headless::demarre();
    etat_de_depart();
    palette_16();
    init_souris(0, 0, 639, 479);
    initialise();
    std::snprintf(reglages.x, sizeof reglages.x, "x(t)=T");
    std::snprintf(reglages.y, sizeof reglages.y, "y(t)=SIN(T)");
    std::snprintf(widgets.bt[4].txt, sizeof widgets.bt[4].txt, "%s", reglages.x);
    std::snprintf(widgets.bt[5].txt, sizeof widgets.bt[5].txt, "%s", reglages.y);
    montre_souris();
    affiche(widgets.bt);
    fenetre(-10, -10, 10, 10);
    for (unsigned char c = 'a'; c <= 'z'; ++c) setvar(c, 0);
    // Cancel is polled along the curve and no input ever comes.
    headless::limite_attente(std::numeric_limits<long>::max());
}

// What DRAW does with both auto-scalings on.
void BM_draw_auto(benchmark::State& etat) {
    ecran_2d();
    reglages.pas = static_cast<short>(etat.range(0));
    for (auto _ : etat) {
        autoxy(reglages.y, 0, 0);
        autoxy(reglages.x, 1, 0);
        trace_2d(reglages.x, reglages.y);
    }
    etat.counters["divisions"] = reglages.pas;
}

// The two fits alone: each samples its formula 15 000 times over the t range.
void BM_ajustements(benchmark::State& etat) {
    ecran_2d();
    reglages.pas = static_cast<short>(etat.range(0));
    for (auto _ : etat) {
        autoxy(reglages.y, 0, 0);
        autoxy(reglages.x, 1, 0);
    }
    etat.counters["divisions"] = reglages.pas;
}

// The curve alone, in the window the fits chose.
void BM_courbe(benchmark::State& etat) {
    ecran_2d();
    reglages.pas = static_cast<short>(etat.range(0));
    autoxy(reglages.y, 0, 0);
    autoxy(reglages.x, 1, 0);
    for (auto _ : etat) trace_2d(reglages.x, reglages.y);
    etat.counters["divisions"] = reglages.pas;
}

}  // namespace

// 500 divisions is the start-up setting.
BENCHMARK(BM_draw_auto)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ajustements)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_courbe)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// How long the screen device takes for what the plots and panels draw most:
// curve segments, facets, the graph area's clearing, labels, saved rectangles
// and a whole frame seen through the palette with the cursor.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/GRAPH.h"
#include "platform/headless.h"

namespace {

void BM_LineShort(benchmark::State& etat) {
    headless::demarre();
    int k = 0;
    for (auto _ : etat) {
        line(100 + k % 300, 100, 103 + k % 300, 104);
        ++k;
    }
}
BENCHMARK(BM_LineShort);

void BM_LineFarOffScreen(benchmark::State& etat) {
    headless::demarre();
    for (auto _ : etat) line(-30000, -20000, 30000, 21000);
}
BENCHMARK(BM_LineFarOffScreen);

void BM_FillpolyFacet(benchmark::State& etat) {
    headless::demarre();
    setfillstyle(1, 2);
    const int facette[] = {200, 200, 206, 201, 205, 207, 199, 206};
    for (auto _ : etat) fillpoly(4, facette);
}
BENCHMARK(BM_FillpolyFacet);

void BM_BarGraphArea(benchmark::State& etat) {
    headless::demarre();
    setfillstyle(1, 0);
    for (auto _ : etat) bar(17, 37, 493, 383);
}
BENCHMARK(BM_BarGraphArea);

void BM_OuttextLabel(benchmark::State& etat) {
    headless::demarre();
    settextjustify(1, 1);
    for (auto _ : etat) outtextxy(255, 20, "X=2.79   Y=-1.79");
}
BENCHMARK(BM_OuttextLabel);

void BM_SaveAndRestoreMessageBox(benchmark::State& etat) {
    headless::demarre();
    std::vector<unsigned char> tampon(imagesize(120, 150, 390, 270));
    for (auto _ : etat) {
        getimage(120, 150, 390, 270, tampon.data());
        putimage(120, 150, tampon.data(), 0);
    }
}
BENCHMARK(BM_SaveAndRestoreMessageBox);

// ecrit_ppm composes the frame as the window does, then writes it out.
void BM_ComposeAndWriteFrame(benchmark::State& etat) {
    headless::demarre();
    mouse_reset();
    mouse_show();
    for (auto _ : etat) headless::ecrit_ppm("/dev/null");
}
BENCHMARK(BM_ComposeAndWriteFrame);

}  // namespace

BENCHMARK_MAIN();

// The global settings that every subsystem reads and writes, the palette, and
// the shell's hooks with their do-nothing defaults.
#include "reglages/REGLAGES.h"

#include "platform/GRAPH.h"

etat_reglages reglages;

namespace {

// The hooks before the shell sets them: there is no panel to refresh.
void sans_panneau(short) {}

}  // namespace

crochets_shell crochets = {sans_panneau, sans_panneau};

void palette_16() {
    // Red, green, blue of logical colours 1..15 on the 0..63 scale; 5..15 are
    // the grey ramp (k - 4) x 5.8 truncated.
    struct rvb {
        int r, g, b;
    };
    constexpr rvb couleurs[16] = {
        {0, 0, 0},    {0, 0, 50},   {50, 0, 0},   {0, 60, 60},  {60, 60, 0},  {5, 5, 5},    {11, 11, 11}, {17, 17, 17},
        {23, 23, 23}, {28, 28, 28}, {34, 34, 34}, {40, 40, 40}, {46, 46, 46}, {52, 52, 52}, {57, 57, 57}, {63, 63, 63},
    };
    palette_ecran p;
    getpalette(&p);
    for (int k = 1; k < 16; ++k) setrgbpalette(p.colors[k], couleurs[k].r, couleurs[k].g, couleurs[k].b);
    reglages.bleu = 1;
    reglages.rouge = 2;
    reglages.bleu_clair = 3;
    reglages.jaune = 4;
    reglages.noir = 0;
    reglages.gris = 12;
    reglages.gris_fonce = 7;
}

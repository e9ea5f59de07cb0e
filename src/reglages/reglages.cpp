// The global settings that every subsystem reads and writes, the palette, and
// the shell's hooks with their do-nothing defaults.
#include "reglages/REGLAGES.h"

#include "platform/GRAPH.h"

short fen_principale;
short dimension;
short dessin;
short pas;
short pas_2d;
short bleu, rouge, bleu_clair, jaune, noir, gris, gris_fonce, blanc;
short couleur_trace;
char Xmin[80], Xmax[80], Ymin[80], Ymax[80];
char Tmin[80], Tmax[80], Umin[80], Umax[80];
float t_min, t_max, u_min, u_max;
float xm, ym;
const float MAX = 1e25f;
const float MIN = -1e25f;
char x[80], y[80], z[80];
char xsauv[80], ysauv[80], zsauv[80];
char nom_image[20];
const char* const NOM_IMAGE = "PLOVIX.BMP";
char lieu_travail[80];

namespace {

// The hooks before the shell sets them: there is no panel to refresh.
void sans_panneau(short) {}
void sans_shell() {}

// Sets every setting to its start-up value before main runs, so that the
// program starts with them even without calling reglages_depart.
struct Depart {
    Depart() { reglages_depart(); }
} depart;

}  // namespace

crochets_shell crochets = {sans_panneau, sans_panneau, sans_shell, sans_shell};

void reglages_depart() {
    fen_principale = 1;
    dimension = 2;
    dessin = 0;
    pas = 500;
    pas_2d = 500;
    bleu = 1;
    rouge = 2;
    bleu_clair = 3;
    jaune = 4;
    noir = 0;
    gris = 8;
    gris_fonce = 6;
    blanc = 15;
    couleur_trace = jaune;
    copie(Xmin, "Xmin=-10");
    copie(Xmax, "Xmax=10");
    copie(Ymin, "Ymin=-10");
    copie(Ymax, "Ymax=10");
    copie(Tmin, "tmin=-10");
    copie(Tmax, "tmax=10");
    copie(Umin, "umin=-10");
    copie(Umax, "umax=10");
    t_min = -10;
    t_max = 10;
    u_min = -10;
    u_max = 10;
    xm = 0;
    ym = 0;
    copie(x, "x(t)=");
    copie(y, "y(t)=");
    copie(z, "");
    copie(xsauv, "x(t,u)=");
    copie(ysauv, "y(t,u)=");
    copie(zsauv, "z(t,u)=");
    nom_image[0] = '\0';
    lieu_travail[0] = '\0';
}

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
    bleu = 1;
    rouge = 2;
    bleu_clair = 3;
    jaune = 4;
    noir = 0;
    gris = 12;
    gris_fonce = 7;
}

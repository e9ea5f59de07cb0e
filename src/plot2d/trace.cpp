// The caption read-outs of the graph area, the mouse position under the
// cursor, and trace mode: a cross that follows the curve with + and -.
#include <cstdio>

#include "platform/GRAPH.h"
#include "plot2d/PLOT2D.h"
#include "plot2d/parametre.h"
#include "reglages/REGLAGES.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

namespace {

// The caption strip at the top of the graph area's frame, and its text: the
// values with two decimals, or, when that is wider than the strip (a window
// of 1e25), with fewer significant digits, so nothing is drawn past the strip.
void ecrit_legende(const float* valeurs, int n) {
    const elem& g = widgets.bt[commun::graphe];
    const int largeur = (g.x2 - 100) - (g.x1 + 100) + 1;
    constexpr const char* formats[][3] = {
        {"X=%.2f", "   Y=%.2f", "   t=%.2f"},
        {"X=%.3G", "   Y=%.3G", "   t=%.3G"},
        {"X=%.2G", "   Y=%.2G", "   t=%.2G"},
    };
    // Room for three of the widest floats with two decimals.
    char texte[160] = "";
    for (const auto& format : formats) {
        std::size_t longueur = 0;
        for (int k = 0; k < n && longueur < sizeof texte; ++k)
            longueur += static_cast<std::size_t>(
                std::snprintf(texte + longueur, sizeof texte - longueur, format[k], static_cast<double>(valeurs[k])));
        if (textwidth(texte) <= largeur) break;
    }
    settextjustify(1, 1);
    setfillstyle(1, reglages.gris);
    bar(g.x1 + 100, g.y1 + 10, g.x2 - 100, g.y1 + 20);
    setcolor(reglages.rouge);
    outtextxy((g.x1 + g.x2) / 2, g.y1 + 15, texte);
}

// The point of the curve at one t of trace mode.
struct position {
    float t = 0;
    float xc = 0, yc = 0;
    bool valide = false;  // both formulas evaluated
};

// Each sample starts from a clear error code: once a code is set the engine
// returns 0 for everything, which would pin the cross at the origin.
void evalue(position& p) {
    init_erreur();
    setvar('t', p.t);
    p.xc = calcul(arbres.fx);
    p.yc = calcul(arbres.fy);
    p.valide = moteur.eval_erreur == 0;
    init_erreur();
}

bool montre(const position& p) { return p.valide && dans_ecran(p.xc, p.yc) == 1; }

// The plot's step, in double, so that the cross goes through the plot's samples.
double pas_parametre() { return (static_cast<double>(reglages.t_max) - reglages.t_min) / divisions(); }

// Steps t in direction sens (+1 or -1) until the point is on the curve and
// visible, or t reaches the end of the range in that direction.
void cherche(position& p, int sens) {
    do {
        const auto suivant = static_cast<float>(p.t + sens * pas_parametre());
        if (suivant == p.t) return;  // an empty range, or a step lost against t
        p.t = suivant;
        evalue(p);
    } while (!montre(p) && (sens > 0 ? p.t < reglages.t_max : p.t > reglages.t_min));
}

// Past either end the cross comes back at the other. When the curve does not
// exist where the cross lands, it goes round to the other end and on to the
// first point that exists.
void fait_le_tour(position& p, int sens) {
    if (p.t < reglages.t_min) p.t = reglages.t_max;
    if (p.t > reglages.t_max) p.t = reglages.t_min;
    evalue(p);
    if (p.valide) return;
    p.t = sens > 0 ? reglages.t_min : reglages.t_max;
    evalue(p);
    if (!p.valide) cherche(p, sens);
}

void marque(const position& p) {
    if (p.valide) croix(p.xc, p.yc);
}

}  // namespace

void affiche_pos(float vx, float vy) {
    const float valeurs[] = {vx, vy};
    ecrit_legende(valeurs, 2);
}

void affiche_pos_t(float vx, float vy, float t) {
    const float valeurs[] = {vx, vy, t};
    ecrit_legende(valeurs, 3);
}

// Only over the plotting part of the graph area, and only when the position
// changed, so that an idle mouse redraws nothing.
void affiche_pos_souris() {
    short colonne = 0, rangee = 0;
    unsigned char boutons = 0;
    pos_souris(colonne, rangee, boutons);
    if (!dans_le_trace(colonne, rangee)) return;
    const float vx = monde_x(colonne);
    const float vy = monde_y(rangee);
    if (vx != plan.xm || vy != plan.ym) {
        plan.xm = vx;
        plan.ym = vy;
        affiche_pos(vx, vy);
    }
}

short dans_ecran(float vx, float vy) {
    deplace(vx, vy);
    const int colonne = getx();
    const int rangee = gety();
    return 20 < colonne && colonne < 492 && 40 < rangee && rangee < 380;
}

// A plus sign with arms of 4 pixels in XOR: the centre, common to the four
// strokes, is inverted four times and keeps its colour.
void croix(float vx, float vy) {
    setcolor(reglages.blanc);
    if (!dans_ecran(vx, vy)) return;
    const int cx = getx();
    const int cy = gety();
    setwritemode(1);
    linerel(4, 0);
    moveto(cx, cy);
    linerel(0, 4);
    moveto(cx, cy);
    linerel(-4, 0);
    moveto(cx, cy);
    linerel(0, -4);
    setwritemode(0);
}

void trace(char* texte_x, char* texte_y) {
    const lecture_clavier lecture(touches_lues::trace);
    cache_souris();
    restore(widgets.bt, commun::graphe);
    dessine_axes();
    trace_2d(texte_x, texte_y);

    arbres.fx = compile_formule(texte_x, longueur_label_2d);
    arbres.fy = compile_formule(texte_y, longueur_label_2d);

    // The cross starts at the first visible point of the curve, or at t_max.
    position p;
    p.t = reglages.t_min;
    evalue(p);
    if (!montre(p) && p.t < reglages.t_max) cherche(p, +1);
    affiche_pos_t(p.xc, p.yc, p.t);
    marque(p);

    for (;;) {
        const int c = getch();
        if (c == 0) {
            getch();  // an extended key: its scan code is no character of this mode
            continue;
        }
        if (c == touche_entree) break;
        if (c != '+' && c != '-') continue;
        const int sens = c == '+' ? +1 : -1;
        marque(p);
        cherche(p, sens);
        fait_le_tour(p, sens);
        affiche_pos_t(p.xc, p.yc, p.t);
        marque(p);
    }

    marque(p);
    detruit(arbres.fx);
    detruit(arbres.fy);
    arbres.fx = nullptr;
    arbres.fy = nullptr;
    affiche_pos(p.xc, p.yc);
    montre_souris();
}

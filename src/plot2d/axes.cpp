// The two axes of the plane graph, each with its arrow head and one labelled
// graduation at a fifth of the positive end of the window.
#include <cstdio>

#include "platform/GRAPH.h"
#include "plot2d/PLOT2D.h"
#include "reglages/REGLAGES.h"
#include "widgets/FENETRE.h"

namespace {

constexpr int couleur_axes = 15;
constexpr int couleur_etiquettes = 12;
constexpr double part_minimale = 0.05;  // the share of the range a label needs beside its axis

// The positive part of the range is wide enough for a label.
bool assez_de_place(float bas, float haut) {
    return static_cast<double>(haut) / (static_cast<double>(haut) - bas) > part_minimale;
}

void graduation_horizontale() {
    const bool place_x = assez_de_place(plan.fen_x1, plan.fen_x2);
    const bool axe_dedans = plan.fen_y1 < 0 && 0 < plan.fen_y2;
    const bool place_dessous =
        static_cast<double>(plan.fen_y1) / (static_cast<double>(plan.fen_y1) - plan.fen_y2) > part_minimale;
    const bool zero_dedans = plan.fen_x1 <= 0 && 0 < plan.fen_x2;
    if (!(place_x && axe_dedans && place_dessous && zero_dedans)) return;

    const float marque = plan.fen_x2 / 5;
    char etiquette[80];
    std::snprintf(etiquette, sizeof etiquette, "%.3g", static_cast<double>(marque));
    setcolor(couleur_etiquettes);
    deplace(marque, 0);
    moverel(0, 4);
    settextjustify(1, 2);
    outtext(etiquette);
    setcolor(couleur_axes);
    deplace(marque, 0);
    moverel(0, -2);
    linerel(0, 4);
}

void graduation_verticale() {
    const bool zero_x = plan.fen_x1 <= 0 && 0 < plan.fen_x2;
    const bool place_droite = assez_de_place(plan.fen_x1, plan.fen_x2);
    const bool zero_y = plan.fen_y1 <= 0 && 0 < plan.fen_y2;
    const bool place_y = assez_de_place(plan.fen_y1, plan.fen_y2);
    if (!(zero_x && place_droite && zero_y && place_y)) return;

    const float marque = plan.fen_y2 / 5;
    char etiquette[80];
    std::snprintf(etiquette, sizeof etiquette, "%.3g", static_cast<double>(marque));
    setcolor(couleur_etiquettes);
    deplace(0, marque);
    moverel(3, 0);
    settextjustify(0, 1);
    outtext(etiquette);
    setcolor(couleur_axes);
    deplace(0, marque);
    moverel(-2, 0);
    linerel(4, 0);
}

}  // namespace

void dessine_axes() {
    if (reglages.dimension != 2) return;
    setcolor(couleur_axes);
    cache_souris();

    ligne(plan.fen_x1, 0, plan.fen_x2, 0);
    ligne_rel(plan.fen_x2, 0, -5, 4);
    ligne_rel(plan.fen_x2, 0, -5, -4);

    ligne(0, plan.fen_y1, 0, plan.fen_y2);
    ligne_rel(0, plan.fen_y2, 4, -5);
    ligne_rel(0, plan.fen_y2, -4, -5);

    graduation_horizontale();
    graduation_verticale();
    montre_souris();
}

// The fixture of the plane-plotting tests: the headless screen laid out as at
// start-up, with the default window and its axes drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "depart.h"
#include "eval/EVAL.h"
#include "platform/GRAPH.h"
#include "platform/headless.h"
#include "plot2d/PLOT2D.h"
#include "shell/SHELL.h"
#include "widgets/FENETRE.h"

struct pixel_ecran {
    int x, y;
};

class Plan : public Programme {};

inline void formules(const char* fx_texte, const char* fy_texte) {
    std::snprintf(reglages.x, sizeof reglages.x, "x(t)=%s", fx_texte);
    std::snprintf(reglages.y, sizeof reglages.y, "y(t)=%s", fy_texte);
}

// The pixel that the plane mapping gives a world point.
inline pixel_ecran ecran(float wx, float wy) {
    deplace(wx, wy);
    return {getx(), gety()};
}

inline int couleur_en(pixel_ecran p) { return headless::pixel(p.x, p.y); }

// Pixels of one colour within one pixel of p.
inline int autour(pixel_ecran p, int couleur) {
    return headless::compte_couleur(p.x - 1, p.y - 1, p.x + 1, p.y + 1, couleur);
}

// Pixels of one colour inside the black interior of the graph area.
inline int dans_le_graphe(int couleur) { return headless::compte_couleur(17, 37, 493, 383, couleur); }

inline std::vector<uint8_t> image() {
    return std::vector<uint8_t>(headless::framebuffer(), headless::framebuffer() + ECRAN_L * ECRAN_H);
}

// Whether text in `couleur` is shown at (x, y) with this justification:
// drawing it once more changes nothing, and some of its pixels are there.
inline bool texte_affiche(int px, int py, int jh, int jv, const char* texte, int couleur) {
    const std::vector<uint8_t> avant = image();
    settextjustify(jh, jv);
    setcolor(couleur);
    outtextxy(px, py, texte);
    const bool inchange = image() == avant;
    const int l = textwidth(texte);
    const int h = textheight(texte);
    const int x0 = jh == 0 ? px : jh == 1 ? px - l / 2 : px - l;
    const int y0 = jv == 2 ? py : jv == 1 ? py - h / 2 : py - h;
    return inchange && headless::compte_couleur(x0, y0, x0 + l - 1, y0 + h - 1, couleur) > 0;
}

// The caption strip of the graph area reads exactly this text.
inline bool legende(const char* texte) {
    const std::vector<uint8_t> avant = image();
    setfillstyle(1, reglages.gris);
    bar(110, 20, 400, 30);
    settextjustify(1, 1);
    setcolor(reglages.rouge);
    outtextxy(255, 25, texte);
    return image() == avant;
}

// A fresh 3-D screen for the surface tests: main panel in 3-D mode, the
// default window -10..10 set directly (so no axes cross the graph area), an
// empty graph area and the formulas of a surface.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "depart.h"
#include "eval/EVAL.h"
#include "platform/GRAPH.h"
#include "platform/headless.h"
#include "plot2d/PLOT2D.h"
#include "plot3d/PLOT3D.h"
#include "shell/SHELL.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

// The program's start-up screen in 3-D, the graph area empty.
class Surface : public Depart {
protected:
    void SetUp() override {
        Depart::SetUp();
        reglages.dimension = mode_3d;
        montre_depart();
        restore(widgets.bt, commun::graphe);
    }

    // The three formula texts, each behind its 7-character prefix.
    static void formules(const char* fx_texte, const char* fy_texte, const char* fz_texte) {
        std::snprintf(reglages.x, sizeof reglages.x, "x(t,u)=%s", fx_texte);
        std::snprintf(reglages.y, sizeof reglages.y, "y(t,u)=%s", fy_texte);
        std::snprintf(reglages.z, sizeof reglages.z, "z(t,u)=%s", fz_texte);
    }

    static void dessine(short style, short divisions) {
        reglages.dessin = style;
        reglages.pas = divisions;
        dessine_facettes(reglages.x, reglages.y, reglages.z);
    }

    static std::vector<uint8_t> ecran() {
        const uint8_t* fb = headless::framebuffer();
        return std::vector<uint8_t>(fb, fb + ECRAN_L * ECRAN_H);
    }

    // Pixels inside the graph area's dark grey inner outline that are not black.
    static int traces() { return (492 - 18 + 1) * (382 - 38 + 1) - headless::compte_couleur(18, 38, 492, 382, 0); }
};

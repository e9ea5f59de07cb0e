// The screen of a fresh program in 3-D mode, ready for DRAW: the start-up
// sequence on the headless front end, then the formulas of a surface.
#pragma once

#include <cstdio>

#include "eval/EVAL.h"
#include "platform/headless.h"
#include "plot2d/PLOT2D.h"
#include "plot3d/PLOT3D.h"
#include "shell/SHELL.h"
#include "widgets/FENETRE.h"

struct surface_exemple {
    const char* nom;
    const char* fx;
    const char* fy;
    const char* fz;
    float debut, fin;  // both parameter ranges
};

// The saddle of the comparison with gnuplot, and a torus that hides itself.
constexpr surface_exemple selle{"saddle", "T", "U", "T*U/10", -10, 10};
constexpr surface_exemple tore{"torus", "(3+COS(U))*COS(T)", "(3+COS(U))*SIN(T)", "SIN(U)", 0, 6.2831855f};

inline void ecran_3d(const surface_exemple& s, short style) {
    headless::demarre();
    reglages = {};
    plan = {};
    palette_16();
    init_souris(0, 0, 639, 479);
    reglages.dimension = 3;
    reglages.pas = 80;
    reglages.dessin = style;
    reglages.t_min = reglages.u_min = s.debut;
    reglages.t_max = reglages.u_max = s.fin;
    std::snprintf(reglages.x, sizeof reglages.x, "x(t,u)=%s", s.fx);
    std::snprintf(reglages.y, sizeof reglages.y, "y(t,u)=%s", s.fy);
    std::snprintf(reglages.z, sizeof reglages.z, "z(t,u)=%s", s.fz);
    initialise();
    std::snprintf(widgets.bt[4].txt, sizeof widgets.bt[4].txt, "%s", reglages.x);
    std::snprintf(widgets.bt[5].txt, sizeof widgets.bt[5].txt, "%s", reglages.y);
    std::snprintf(widgets.bt[6].txt, sizeof widgets.bt[6].txt, "%s", reglages.z);
    std::snprintf(widgets.bt[17].txt, sizeof widgets.bt[17].txt, "3-D");
    montre_souris();
    affiche(widgets.bt);
    fenetre(-10, -10, 10, 10);
    for (unsigned char c = 'a'; c <= 'z'; ++c) setvar(c, 0);
}

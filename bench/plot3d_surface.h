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
    reglages_depart();
    palette_16();
    init_souris(0, 0, 639, 479);
    dimension = 3;
    pas = 80;
    dessin = style;
    t_min = u_min = s.debut;
    t_max = u_max = s.fin;
    std::snprintf(x, sizeof x, "x(t,u)=%s", s.fx);
    std::snprintf(y, sizeof y, "y(t,u)=%s", s.fy);
    std::snprintf(z, sizeof z, "z(t,u)=%s", s.fz);
    initialise();
    std::snprintf(bt[4].txt, sizeof bt[4].txt, "%s", x);
    std::snprintf(bt[5].txt, sizeof bt[5].txt, "%s", y);
    std::snprintf(bt[6].txt, sizeof bt[6].txt, "%s", z);
    std::snprintf(bt[17].txt, sizeof bt[17].txt, "3-D");
    montre_souris();
    affiche(bt);
    fenetre(-10, -10, 10, 10);
    for (unsigned char c = 'a'; c <= 'z'; ++c) setvar(c, 0);
}

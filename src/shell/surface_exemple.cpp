// A fresh program's screen showing a surface, on the headless front end.
#include "shell/surface_exemple.h"

#include <cstdio>

#include "eval/EVAL.h"
#include "platform/headless.h"
#include "plot2d/PLOT2D.h"
#include "shell/SHELL.h"
#include "widgets/FENETRE.h"

namespace {

constexpr short divisions_exemple = 80;

}  // namespace

// Needs the headless front end (platform), the panels (shell) and the window (plot2d).
void ecran_3d(const surface_exemple& s, short style) {
    headless::demarre();
    etat_de_depart();
    palette_16();
    init_souris(0, 0, 639, 479);
    reglages.dimension = mode_3d;
    reglages.pas = divisions_exemple;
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

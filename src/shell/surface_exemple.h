// Surfaces of the grid DRAW starts with, and a fresh program's screen showing
// one in 3-D mode on the headless front end, ready for DRAW: what the
// benchmarks time and what the web page's warm-up draws.
#pragma once

// ---- The surfaces ----------------------------------------------------------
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

// ---- The screen ------------------------------------------------------------
// Starts the headless front end afresh and shows s in 3-D mode at 80
// divisions, in the 3-D style `style`, with AutoY off, the window at -10..10
// and every variable at 0.
void ecran_3d(const surface_exemple& s, short style);

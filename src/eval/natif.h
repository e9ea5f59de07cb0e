// The walk of a whole tree compiled to the processor's own instructions, for
// calcul: the engine's fastest path for one sample. The compiled code does
// only what a sample without a fault does: it computes every node as the walk
// does, in the same precision and order of roundings, so a sample that
// computes without a fault gets the same value bit for bit. At the first sign
// of a fault (a result beyond the float range, an argument the library would
// report, a code the power set) it leaves, and the walk by patterns computes
// the sample from the start, which gives the value and the code. An
// evaluation changes nothing but the code, so that second walk sees what the
// first one saw.
//
// Index
//   appels_natifs      what the compiled code calls of the walk
//   compile_natif      a tree's code, or null where there is none
//   libere_natif       frees it
#pragma once

#include "eval/EVAL.h"

// A compiled walk; calcul calls calcule for the tree's value.
struct code_natif {
    float (*calcule)() = nullptr;  // the tree's value for the current variables, entered with the code at 0
};

// The engine's own steps that the compiled code calls (calcul.cpp): the same
// code that the walk runs, so that their values and codes are the walk's.
struct appels_natifs {
    float (*puissance)(double g, double d);  // g ^ d stored as a float; a fault sets the code
    float (*reprise)(const noeud* f);        // the tree's value and code by the walk, the code cleared first
};

// Whether this build and this processor have compiled walks.
bool natif_disponible();
// The compiled walk of tree f, which must stay as it is while the code
// lives; null where the build or the processor has none, or when the memory
// for it cannot be had.
code_natif* compile_natif(const noeud* f, const appels_natifs& appels);
void libere_natif(code_natif* c);  // null does nothing

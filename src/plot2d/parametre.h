// What the curve, the integral, the derivative, trace mode and the surfaces
// share: the division count as a step count, the t range put in order, and the
// tree of a formula text's expression.
#pragma once

#include <cstddef>

#include "eval/EVAL.h"

int divisions();   // the Div. setting as a number of steps: its magnitude, at least 1
void ordonne_t();  // exchanges reversed t bounds, their texts and labels
// The tree of the expression after a label of `prefixe` characters ("y(t)=",
// "z(t,u)="); a text no longer than its label compiles as empty.
noeud* compile_formule(const char* texte, std::size_t prefixe);

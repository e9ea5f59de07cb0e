// What the curve, the integral, the derivative and trace mode share: the
// division count as a step count, the t range put in order, and the
// expression part of a formula text.
#pragma once

#include <cstddef>

int divisions();   // the Div. setting as a number of steps: its magnitude, at least 1
void ordonne_t();  // exchanges reversed t bounds, their texts and labels
void copie_expression(char (&dest)[80], const char* texte, std::size_t prefixe);  // text after its label

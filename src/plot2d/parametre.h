// What the curve, the integral, the derivative, trace mode and the surfaces
// share: the division count as a step count and a parameter range put in
// order with its texts.
#pragma once

int divisions();  // the Div. setting as a number of steps: its magnitude, at least 1
// Exchanges a reversed range and the number texts after its labels, which
// become label_bas and label_haut, and has the parameters panel show them.
void ordonne_plage(float& bas, float& haut, char (&texte_bas)[80], char (&texte_haut)[80], const char* label_bas,
                   const char* label_haut);
void ordonne_t();  // ordonne_plage of t_min, t_max with "tmin=", "tmax="

// What the renderer and the z auto-scaling share about the surface: the
// values of t and u at a grid node, and the accumulated sweep of a parameter
// range.
#pragma once

#include <array>

#include "plot3d/PLOT3D.h"

// Sets the evaluator's u and t to node (i along u, j along t) of the nbr x nbr grid.
void pose_noeud(short i, short j);

using valeurs_balayees = std::array<float, nbr_max + 1>;

// The values debut, debut + d, debut + 2d ... (d = (fin - debut) / n, added to
// a float) that do not pass fin, at most n + 1 of them and n at most nbr_max;
// returns how many. An empty range, n below 1, or a step too small to move
// the float gives the start value alone.
int balaye(float debut, float fin, short n, valeurs_balayees& valeurs);

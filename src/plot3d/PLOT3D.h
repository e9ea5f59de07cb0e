// 3-D surfaces: the oblique projection, sampling of the grid, the facet table
// with its depth sort, the three drawing styles, and the z auto-scaling.
#pragma once

#include <cstdint>

// ---- Projection ------------------------------------------------------------
constexpr short nbr_max = 80;
// The projection fills the graph area but for margins of marge_3d pixels on
// three sides and marge_haute_3d at the top, 3 narrower than the plane's.
constexpr int marge_3d = 9;
constexpr int marge_haute_3d = 29;
// The oblique projection of a world point onto the plane of the world window:
// h = 0.866 (y - x) across, v = z - (x + y) / 2 upwards.
float projete_h(float vx, float vy);
float projete_v(float vx, float vy, float vz);
short xecran(float vx, float vy);            // screen column of a world point
short yecran(float vx, float vy, float vz);  // screen row of a world point

// ---- Rendering -------------------------------------------------------------
struct facette {
    uint16_t x;  // depth key: larger is nearer
    uint8_t i;   // index along u of the corner with the higher indices
    uint8_t j;   // index along t of that corner
};
constexpr int nbr_facettes_max = 6404;
// The surface being drawn: its grid, its bounds and its facet table, filled
// by each drawing and each z fitting. `surface = {}` empties it.
struct etat_surface {
    short nbr = 0;                                                     // grid divisions
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0, zmin = 0, zmax = 0;  // the surface's bounds on the grid
    facette tab[nbr_facettes_max] = {};                                // the facet table
    uint16_t count = 0;                                                // valid records of tab
};
extern etat_surface surface;
void dessine_facettes(char* xx, char* yy, char* zz);  // draws the surface in the style dessin
void sort(uint16_t l, uint16_t r);                    // quicksort of tab[l..r] by ascending key
void verif();                                         // makes each pair of surface bounds non-degenerate

// ---- Z auto-scaling --------------------------------------------------------
void autoz(char* texte_x, char* texte_y, char* texte_z);  // window fitted to the projected surface

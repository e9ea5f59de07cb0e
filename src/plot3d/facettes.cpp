// The surface renderer: the facet table with its depth keys, the bounding
// pass, and the drawing of the facets in one of three styles while the Quit
// button serves as progress label and Cancel.
#include <algorithm>
#include <cmath>

#include "eval/EVAL.h"
#include "platform/GRAPH.h"
#include "plot2d/PLOT2D.h"
#include "plot2d/parametre.h"
#include "plot3d/PLOT3D.h"
#include "plot3d/surface.h"
#include "reglages/REGLAGES.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

facette tab[nbr_facettes_max];
uint16_t count;

namespace {

// One sample of a coordinate: a failure is cleared and leaves the bounds alone.
void borne_coordonnee(noeud* f, float& bas, float& haut) {
    const float v = calcul(f);
    if (eval_erreur != 0) {
        init_erreur();
        return;
    }
    if (v < bas) bas = v;
    if (v > haut) haut = v;
}

// Smallest and largest value of each coordinate over the swept grid.
void passe_bornes() {
    xmin = ymin = zmin = MAX;
    xmax = ymax = zmax = MIN;
    valeurs_balayees tv, uv;
    const int nt = balaye(t_min, t_max, nbr, tv);
    const int nu = balaye(u_min, u_max, nbr, uv);
    for (int a = 0; a < nt; ++a) {
        for (int b = 0; b < nu; ++b) {
            setvar('t', tv[a]);
            setvar('u', uv[b]);
            borne_coordonnee(fx, xmin, xmax);
            borne_coordonnee(fy, ymin, ymax);
            borne_coordonnee(fz, zmin, zmax);
        }
    }
}

float somme_coin(short i, short j) {
    const float sx = xf(i, j);
    const float sy = yf(i, j);
    const float sz = zf(i, j);
    return static_cast<float>(static_cast<double>(sx) + sy + sz);
}

// 5460 x the sum of the twelve normalised coordinates: 0..65 520 for corners
// inside the bounds; a sum outside 0..12 (a node missed by the bounding
// pass) is held to the 16-bit range.
uint16_t cle(double somme) {
    const double k = std::trunc(5460 * somme);
    if (!(k > 0)) return 0;
    if (k > 65535) return 65535;
    return static_cast<uint16_t>(k);
}

void passe_cles() {
    count = 0;
    for (short i = 1; i <= nbr; ++i) {
        for (short j = 1; j <= nbr; ++j) {
            const float s0 = somme_coin(i, j);
            const float s1 = somme_coin(i - 1, j);
            const float s2 = somme_coin(i - 1, j - 1);
            const float s3 = somme_coin(i, j - 1);
            if (eval_erreur != 0) {
                init_erreur();
                continue;
            }
            const double somme = static_cast<double>(s0) + s1 + s2 + s3;
            tab[count++] = facette{cle(somme), static_cast<uint8_t>(i), static_cast<uint8_t>(j)};
        }
    }
}

// Screen point of node (i, j) from the raw coordinates, moved into the black
// interior of the graph area.
void point_ecran(short i, short j, int* p) {
    pose_noeud(i, j);
    const float vx = calcul(fx);
    const float vy = calcul(fy);
    const float vz = calcul(fz);
    const elem& g = bt[commun::graphe];
    p[0] = std::clamp<int>(xecran(vx, vy), g.x1 + 7, g.x2 - 7);
    p[1] = std::clamp<int>(yecran(vx, vy, vz), g.y1 + 27, g.y2 - 7);
}

short teinte(short i, short j) {
    const double c = std::trunc(3.33 * somme_coin(i, j) + 5);
    if (!(c >= 5)) return 5;
    if (c > 15) return 15;
    return static_cast<short>(c);
}

void dessine_poly(int* poly, short color) {
    switch (dessin) {
    case 1:
        setcolor(color);
        setfillstyle(1, noir);
        fillpoly(4, poly);
        break;
    case 2:
        setcolor(color == 10 ? 11 : 20 - color);
        setfillstyle(1, color);
        fillpoly(4, poly);
        break;
    default:  // 0, and any other value the style button shows as "Wireframe"
        poly[8] = poly[0];
        poly[9] = poly[1];
        setcolor(color);
        drawpoly(5, poly);
        break;
    }
}

// Draws the facets in table order until Cancel is clicked.
void passe_dessin() {
    int poly[10];
    for (uint16_t k = 0; k < count; ++k) {
        init_erreur();
        const short i = tab[k].i;
        const short j = tab[k].j;
        // Corners evaluated in the order V0, V2, V1, V3; stored as points 0 to 3.
        point_ecran(i, j, &poly[0]);
        point_ecran(i - 1, j - 1, &poly[4]);
        point_ecran(i - 1, j, &poly[2]);
        point_ecran(i, j - 1, &poly[6]);
        if (eval_erreur != 0) continue;
        dessine_poly(poly, teinte(i, j));
        if (num_bout(bt) == commun::quitter) {
            montre_souris();
            change(bt, commun::quitter);
            break;
        }
    }
}

}  // namespace

// A constant coordinate gets a range around its value, so it normalises to 0.5.
void verif() {
    elargit(xmin, xmax);
    elargit(ymin, ymax);
    elargit(zmin, zmax);
}

void dessine_facettes(char* xx, char* yy, char* zz) {
    libelle_quitter("Sorting...");
    init_erreur();
    // Below 1 the grid is empty: nothing is sampled into the facet table.
    nbr = std::clamp<short>(pas, 0, nbr_max);
    ordonne_plage(t_min, t_max, Tmin, Tmax, "tmin=", "tmax=");
    ordonne_plage(u_min, u_max, Umin, Umax, "umin=", "umax=");
    fx = compile_formule(xx, longueur_label_3d);
    fy = compile_formule(yy, longueur_label_3d);
    fz = compile_formule(zz, longueur_label_3d);

    if (bt[commun::auto_y].etat == 0) passe_bornes();
    if (bt[commun::ortho].etat != 0) orthonorme(0);
    verif();
    passe_cles();
    if ((dessin == 1 || dessin == 2) && count >= 2) sort(0, count - 1);

    libelle_quitter("Cancel");
    exclusion_souris(10, 10, 500, 390);
    passe_dessin();

    montre_souris();
    libelle_quitter("Quit");
    note_fin_annulable();
    detruit(fx);
    detruit(fy);
    detruit(fz);
    fx = fy = fz = nullptr;
}

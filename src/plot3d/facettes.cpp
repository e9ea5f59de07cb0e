// The surface renderer: the facet table with its depth keys, the bounding
// pass, and the drawing of the facets in one of three styles while the Quit
// button serves as progress label and Cancel.
#include <algorithm>
#include <array>
#include <cassert>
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

etat_surface surface;

namespace {

// The corners of a facet (i, j) in polygon order, as offsets of its indices.
constexpr std::array<std::array<short, 2>, 4> coins{{{0, 0}, {-1, 0}, {-1, -1}, {0, -1}}};

// Smallest and largest value of each coordinate over the swept grid; a
// sample that fails leaves that coordinate's bounds alone. A code left set
// by the parse fails the first sample of x, as a first evaluation returns at
// once while a code is set.
void passe_bornes() {
    surface.xmin = surface.ymin = surface.zmin = MAX;
    surface.xmax = surface.ymax = surface.zmax = MIN;
    valeurs_balayees tv, uv;
    const int nt = balaye(reglages.t_min, reglages.t_max, surface.nbr, tv);
    const int nu = balaye(reglages.u_min, reglages.u_max, surface.nbr, uv);
    const bool code_reporte = moteur.eval_erreur != 0;
    parcourt_balayage(tv, nt, uv, nu, [&](const echantillons& e, int k, bool premier) {
        if (e.cx[k] == 0 && !(premier && code_reporte)) etend(e.x[k], surface.xmin, surface.xmax);
        if (e.cy[k] == 0) etend(e.y[k], surface.ymin, surface.ymax);
        if (e.cz[k] == 0) etend(e.z[k], surface.zmin, surface.zmax);
    });
}

// Point k's coordinates normalised to the surface bounds, and their sum.
float somme_normalisee(const echantillons& e, int k) {
    const float sx = normalise(e.x[k], surface.xmin, surface.xmax);
    const float sy = normalise(e.y[k], surface.ymin, surface.ymax);
    const float sz = normalise(e.z[k], surface.zmin, surface.zmax);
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

// The facets of a lot of corners: four points each, in polygon order.
struct facettes_du_lot {
    static constexpr int points = 4;
    static constexpr int max = taille_lot / points;
    int n = 0;
    std::array<std::array<short, 2>, max> ij;

    void ajoute(echantillons& e, const grille& g, short i, short j) {
        for (const auto& c : coins) e.ajoute_noeud(g, i + c[0], j + c[1]);
        ij[n++] = {i, j};
    }
};

// The keys of a lot of facets, entered once a lot: a function of its own so
// that a compiler that optimises a function once it has been entered often
// (the browser's) gives the first drawing of a page its quick code as well.
[[gnu::noinline]] void cles_du_lot(echantillons& e, facettes_du_lot& lot, bool& code_reporte) {
    e.evalue();
    for (int f = 0; f < lot.n; ++f) {
        const int k = f * facettes_du_lot::points;
        bool echec = code_reporte;
        code_reporte = false;
        for (int c = 0; c < facettes_du_lot::points; ++c) echec |= e.code(k + c) != 0;
        if (echec) continue;
        const double somme = static_cast<double>(somme_normalisee(e, k)) + somme_normalisee(e, k + 1) +
                             somme_normalisee(e, k + 2) + somme_normalisee(e, k + 3);
        assert(surface.count < nbr_facettes_max);
        surface.tab[surface.count++] =
            facette{cle(somme), static_cast<uint8_t>(lot.ij[f][0]), static_cast<uint8_t>(lot.ij[f][1])};
    }
    e.n = 0;
    lot.n = 0;
}

// Each facet's depth key from the twelve coordinates of its corners, computed
// for that facet; a facet where one fails gets no record. A code left set by
// the parse fails the first facet.
void passe_cles() {
    surface.count = 0;
    if (surface.nbr < 1) return;
    bool code_reporte = moteur.eval_erreur != 0;
    init_erreur();
    echantillons e;
    facettes_du_lot lot;
    const grille g;
    for (short i = 1; i <= surface.nbr; ++i) {
        for (short j = 1; j <= surface.nbr; ++j) {
            lot.ajoute(e, g, i, j);
            if (lot.n == facettes_du_lot::max) cles_du_lot(e, lot, code_reporte);
        }
    }
    cles_du_lot(e, lot, code_reporte);
    pose_noeud(surface.nbr, surface.nbr - 1);  // the variables as the last corner leaves them
}

// Screen point of sample k from its raw coordinates, moved into the black
// interior of the graph area.
void point_ecran(const echantillons& e, int k, int* p) {
    const elem& g = widgets.bt[commun::graphe];
    p[0] = std::clamp<int>(xecran(e.x[k], e.y[k]), g.x1 + 7, g.x2 - 7);
    p[1] = std::clamp<int>(yecran(e.x[k], e.y[k], e.z[k]), g.y1 + 27, g.y2 - 7);
}

short teinte(const echantillons& e, int k) {
    const double c = std::trunc(3.33 * somme_normalisee(e, k) + 5);
    if (!(c >= 5)) return 5;
    if (c > 15) return 15;
    return static_cast<short>(c);
}

void dessine_poly(int* poly, short color) {
    switch (reglages.dessin) {
    case 1:
        setcolor(color);
        setfillstyle(1, reglages.noir);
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

// The facets of a lot of the drawing pass: for each, its corners in the
// order V0, V2, V1, V3, then V0 again for its shade.
struct facettes_a_dessiner {
    static constexpr int points = 5;
    static constexpr int max = taille_lot / points;
    static constexpr std::array<int, 5> ordre{0, 2, 1, 3, 0};  // the corner of each point
    int n = 0;

    void ajoute(echantillons& e, const grille& g, const facette& f) {
        for (const int c : ordre) e.ajoute_noeud(g, f.i + coins[c][0], f.j + coins[c][1]);
        ++n;
    }
};

// The facets of one lot of the drawing pass, from debut on: false when
// Cancel was clicked. A function of its own, entered once a lot, for the
// same reason as cles_du_lot.
[[gnu::noinline]] bool dessine_lot(uint16_t debut, facettes_a_dessiner& lot, const grille& g) {
    int poly[10];
    echantillons e;
    lot.n = 0;
    while (lot.n < facettes_a_dessiner::max && debut + lot.n < surface.count)
        lot.ajoute(e, g, surface.tab[debut + lot.n]);
    e.evalue();
    for (int f = 0; f < lot.n; ++f) {
        const facette& fa = surface.tab[debut + f];
        const int k = f * facettes_a_dessiner::points;
        short code = 0;
        for (int c = 0; c < 4 && code == 0; ++c) code = e.code(k + c);
        moteur.eval_erreur = code;
        if (code != 0) {
            pose_noeud(fa.i, fa.j - 1);  // its last corner, V3
            continue;
        }
        // Points 0 to 3 are the corners V0 to V3.
        for (int c = 0; c < 4; ++c) point_ecran(e, k + c, &poly[2 * facettes_a_dessiner::ordre[c]]);
        pose_noeud(fa.i, fa.j);  // its shade's corner, V0
        dessine_poly(poly, teinte(e, k + 4));
        if (num_bout(widgets.bt) == commun::quitter) {
            montre_souris();
            change(widgets.bt, commun::quitter);
            return false;
        }
    }
    return true;
}

// Draws the facets in table order until Cancel is clicked. A facet one of
// whose corners fails is skipped; the code and the variables are left as the
// last facet taken leaves them.
void passe_dessin() {
    facettes_a_dessiner lot;
    const grille g;
    for (uint16_t debut = 0; debut < surface.count; debut = static_cast<uint16_t>(debut + lot.n))
        if (!dessine_lot(debut, lot, g)) return;
}

}  // namespace

// A constant coordinate gets a range around its value, so it normalises to 0.5.
void verif() {
    elargit(surface.xmin, surface.xmax);
    elargit(surface.ymin, surface.ymax);
    elargit(surface.zmin, surface.zmax);
}

void dessine_facettes(char* xx, char* yy, char* zz) {
    libelle_quitter("Sorting...");
    init_erreur();
    // Below 1 the grid is empty: nothing is sampled into the facet table.
    surface.nbr = std::clamp<short>(reglages.pas, 0, nbr_max);
    ordonne_plage(reglages.t_min, reglages.t_max, reglages.Tmin, reglages.Tmax, "tmin=", "tmax=");
    ordonne_plage(reglages.u_min, reglages.u_max, reglages.Umin, reglages.Umax, "umin=", "umax=");
    arbres.fx = compile_formule(xx, longueur_label_3d);
    arbres.fy = compile_formule(yy, longueur_label_3d);
    arbres.fz = compile_formule(zz, longueur_label_3d);

    if (widgets.bt[commun::auto_y].etat == 0) passe_bornes();
    if (widgets.bt[commun::ortho].etat != 0) orthonorme(0);
    verif();
    passe_cles();
    if ((reglages.dessin == 1 || reglages.dessin == 2) && surface.count >= 2) sort(0, surface.count - 1);

    libelle_quitter("Cancel");
    exclusion_souris(10, 10, 500, 390);
    passe_dessin();

    montre_souris();
    libelle_quitter("Quit");
    note_fin_annulable();
    detruit(arbres.fx);
    detruit(arbres.fy);
    detruit(arbres.fz);
    arbres.fx = arbres.fy = arbres.fz = nullptr;
}

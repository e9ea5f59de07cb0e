// The main module: start-up, the polling loop with its dispatch table, the keys
// of the loop and shut-down.
#include "shell/SHELL.h"

#include <array>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "eval/EVAL.h"
#include "platform/GRAPH.h"
#include "plot2d/PLOT2D.h"
#include "plot3d/PLOT3D.h"
#include "storage/STORAGE.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

namespace {

// Compiles the expression part of an edited formula to report a syntax error
// at once; the text itself stays as typed.
void verifie_formule(const char* texte, std::size_t debut) {
    // The tree is freed on every way out, also when the program ends inside the box.
    const struct arbre {
        noeud* racine;
        ~arbre() { detruit(racine); }
    } arbre{compile_formule(texte, debut)};
    if (code_montre(moteur.eval_erreur)) MSG_BOX(erreur_msg[moteur.eval_erreur], 0);
}

// Where the expression starts in a formula text of the mode shown.
std::size_t debut_expression() { return reglages.dimension == mode_2d ? longueur_label_2d : longueur_label_3d; }

// Draws the plot when every expression part is non-empty.
void redessine() {
    if (reglages.dimension == mode_2d) {
        if (std::strlen(reglages.x) > longueur_label_2d && std::strlen(reglages.y) > longueur_label_2d)
            trace_2d(reglages.x, reglages.y);
    } else if (std::strlen(reglages.x) > longueur_label_3d && std::strlen(reglages.y) > longueur_label_3d &&
               std::strlen(reglages.z) > longueur_label_3d) {
        dessine_facettes(reglages.x, reglages.y, reglages.z);
    }
}

// A range that Z- can still widen: finite, and wider than a millionth of its
// bounds (some eight steps of single precision), so that rounding cannot
// swallow the zoom.
bool etendue_utilisable(float bas, float haut) {
    const double marge = 1e-6 * std::fmax(std::fabs(bas), std::fabs(haut));
    return std::isfinite(bas) && std::isfinite(haut) && haut - static_cast<double>(bas) > marge &&
           haut - static_cast<double>(bas) > 1e-30;
}

// Pan and zoom: the new bounds are stored directly, without fenetre. A window
// that single precision could no longer zoom back (after many Z+) or that
// overflows (after many Z-) is refused and the former window stays.
void pose_fenetre(double x1, double x2, double y1, double y2) {
    restore(widgets.bt, commun::graphe);
    const float nx1 = static_cast<float>(x1);
    const float nx2 = static_cast<float>(x2);
    const float ny1 = static_cast<float>(y1);
    const float ny2 = static_cast<float>(y2);
    if (etendue_utilisable(nx1, nx2) && etendue_utilisable(ny1, ny2)) {
        plan.fen_x1 = nx1;
        plan.fen_x2 = nx2;
        plan.fen_y1 = ny1;
        plan.fen_y2 = ny2;
    }
    MAJ_FEN_REEL(1);
    dessine_axes();
    redessine();
}

// The same after the press of button c.
void nouvelle_fenetre(short c, double x1, double x2, double y1, double y2) {
    change(widgets.bt, c);
    pose_fenetre(x1, x2, y1, y2);
}

// A pan: both bounds of each axis moved by the same step.
void decale(short c, double dx, double dy) {
    nouvelle_fenetre(c, plan.fen_x1 + dx, plan.fen_x2 + dx, plan.fen_y1 + dy, plan.fen_y2 + dy);
}

// What one step of Z- and of Z+ makes of the width and the height.
constexpr double zoom_moins = 1.2;
constexpr double zoom_plus = 0.8;

// Zoom about the centre: out to zoom_moins times the width and height, or in
// to zoom_plus.
double demi_etendue(double etendue, bool agrandit) {
    return agrandit ? etendue * (zoom_moins / 2) : etendue / (2 / zoom_plus);
}

// A zoom about the window's centre.
void zoome(short c, bool agrandit) {
    const double mx = (static_cast<double>(plan.fen_x2) + plan.fen_x1) * 0.5;
    const double hx = demi_etendue(static_cast<double>(plan.fen_x2) - plan.fen_x1, agrandit);
    const double my = (static_cast<double>(plan.fen_y2) + plan.fen_y1) * 0.5;
    const double hy = demi_etendue(static_cast<double>(plan.fen_y2) - plan.fen_y1, agrandit);
    nouvelle_fenetre(c, mx - hx, mx + hx, my - hy, my + hy);
}

// Where a pixel lies in the plotting rectangle of the mode shown, as the parts
// of the width from the left edge and of the height from the bottom edge: its
// centre, so that the world point there keeps its pixel through a zoom about it.
struct place {
    double gauche, bas;
};
place place_dans_le_trace(int colonne, int rangee) {
    const elem& g = widgets.bt[commun::graphe];
    const bool plan = reglages.dimension == mode_2d;
    const int gauche = g.x1 + (plan ? marge_gauche : marge_3d);
    const int droite = g.x2 - (plan ? marge_droite : marge_3d);
    const int haut = g.y1 + (plan ? marge_haute : marge_haute_3d);
    const int bas = g.y2 - (plan ? marge_basse : marge_3d);
    return {(colonne + 0.5 - gauche) / (droite - gauche), (bas - rangee - 0.5) / (bas - haut)};
}

// The wheel over the graph area: each notch away from the user zooms in as Z+
// does, each one towards the user out as Z- does, about the point under the
// pointer, which stays where it is.
void zoome_molette() {
    const int crans = mouse_wheel();
    if (crans == 0) return;
    short sx = 0, sy = 0;
    unsigned char boutons = 0;
    pos_souris(sx, sy, boutons);
    const elem& g = widgets.bt[commun::graphe];
    if (sx < g.x1 || sx > g.x2 || sy < g.y1 || sy > g.y2) return;
    const double facteur = std::pow(crans > 0 ? zoom_plus : zoom_moins, std::abs(crans));
    const place p = place_dans_le_trace(sx, sy);
    const double largeur = static_cast<double>(plan.fen_x2) - plan.fen_x1;
    const double hauteur = static_cast<double>(plan.fen_y2) - plan.fen_y1;
    const double x1 = plan.fen_x1 + p.gauche * largeur * (1 - facteur);
    const double y1 = plan.fen_y1 + p.bas * hauteur * (1 - facteur);
    pose_fenetre(x1, x1 + largeur * facteur, y1, y1 + hauteur * facteur);
}

// The pan steps: a tenth of the window.
double pas_horizontal() { return (static_cast<double>(plan.fen_x2) - plan.fen_x1) / 10; }
double pas_vertical() { return (static_cast<double>(plan.fen_y2) - plan.fen_y1) / 10; }

// Integrate and Derivate ask for x(t)=t, letter case ignored.
bool x_est_t() {
    constexpr char attendu[] = "x(t)=t";
    for (std::size_t i = 0; i < sizeof attendu; ++i)
        if (std::tolower(static_cast<unsigned char>(reglages.x[i])) != attendu[i]) return false;
    return true;
}

// The mode switch: each mode keeps its own formula texts and the 2-D its divisions.
void bascule_mode() {
    widgets.bt[commun::champ_z].coul = static_cast<unsigned char>(reglages.bleu);
    change(widgets.bt, commun::mode);
    if (reglages.dimension != mode_2d) {
        passe_au_mode(mode_2d, reglages.xsauv, reglages.ysauv, "");
        reglages.pas = reglages.pas_2d;
        efface(widgets.bt, commun::champ_z);
        if (reglages.fen_principale == panneau_principal) {
            efface(widgets.bt, principal::style);
            for (short i : {principal::trace, principal::derivee, principal::integrale}) restore(widgets.bt, i);
        }
    } else {
        passe_au_mode(mode_3d, reglages.xsauv, reglages.ysauv, reglages.zsauv);
        restore(widgets.bt, commun::champ_z);
        restore(widgets.bt, principal::style);
        if (reglages.fen_principale == panneau_principal)
            for (short i : {principal::trace, principal::derivee, principal::integrale}) efface(widgets.bt, i);
    }
    for (short i : {commun::mode, commun::graphe, commun::champ_x, commun::champ_y}) restore(widgets.bt, i);
    dessine_axes();
    if (reglages.fen_principale == panneau_parametres) {
        DESS_PAS(0);  // "Div.=%d" in the parameters panel
        restore(widgets.bt, parametres::div);
    }
}

// The panel layout resets the buttons common to both panels; the switch does
// not redraw them, so they keep their latches and labels to match the screen.
void bascule_panneau() {
    change(widgets.bt, commun::panneau);
    cache_souris();
    setfillstyle(1, reglages.gris);
    bar(510, 55, 630, 390);
    montre_souris();
    reglages.fen_principale = reglages.fen_principale == panneau_principal ? panneau_parametres : panneau_principal;

    constexpr std::array<short, 7> communs = {commun::champ_x, commun::champ_y, commun::champ_z, commun::auto_x,
                                              commun::auto_y,  commun::mode,    commun::ortho};
    std::array<elem, communs.size()> gardes;
    for (std::size_t k = 0; k < communs.size(); ++k) gardes[k] = widgets.bt[communs[k]];
    initialise();
    for (std::size_t k = 0; k < communs.size(); ++k) widgets.bt[communs[k]] = gardes[k];

    dess_fen_principale();
}

// Integrate and Derivate run on y, or say why not.
void analyse(short c, void (*operation)(char*)) {
    change(widgets.bt, c);
    if (x_est_t()) operation(reglages.y);
    else MSG_BOX("You must have 'x(t)=t'.", 0);
}

// The keys of the loop: Alt-X ends at once, F1 and F2 export the graph area.
void touches() {
    if (!kbhit()) return;
    if (getch() != 0) return;  // ordinary characters are dropped
    const int scan = getch();
    if (scan == scan_alt_x) {
        cache_souris();
        closegraph();
        plat_exit(1);
    }
    if (scan == scan_f1 || scan == scan_f2) {
        std::snprintf(reglages.nom_image, sizeof reglages.nom_image, "%s", FICHIER_EXPORT);
        sauve_BMP(reglages.nom_image, static_cast<unsigned char>(scan - scan_f1));
    }
}

// ---- The dispatch table: one row per line, in the order of the tests --------

// A formula field: the text edited in place, then checked.
void edite_formule(short c) {
    char(&texte)[80] = c == commun::champ_x ? reglages.x : c == commun::champ_y ? reglages.y : reglages.z;
    saisie(texte, c, debut_expression());
    verifie_formule(texte, debut_expression());
}

// AutoX latched on fits the x range at once.
void bascule_auto_x(short c) {
    inverse(widgets.bt, c);
    if (widgets.bt[commun::auto_x].etat) autoxy(reglages.x, 1, 1);
}

// AutoY latched on fits the y range at once, or in 3-D the window to the surface.
void bascule_auto_y(short c) {
    inverse(widgets.bt, c);
    if (!widgets.bt[commun::auto_y].etat) return;
    if (reglages.dimension == mode_2d) autoxy(reglages.y, 0, 1);
    else if (reglages.dimension == mode_3d) autoz(reglages.x, reglages.y, reglages.z);
}

// The 3-D style goes Wireframe, Hidden facets, Facets and round again.
void change_style(short c) {
    change(widgets.bt, c);
    reglages.dessin = static_cast<short>((reglages.dessin + 1) % 3);
    DESS_PAS(1);
}

// Div.: the count typed, kept within what drawing takes.
void entre_divisions(short c) {
    saisie_nb(c);
    tient_divisions();
    DESS_PAS(0);  // "Div.=%d" in the parameters panel
    restore(widgets.bt, c);
}

// Erase: the graph area empty but for the axes.
void efface_graphe(short c) {
    change(widgets.bt, c);
    restore(widgets.bt, commun::graphe);
    dessine_axes();
}

// DRAW: the button pressed, then its drawing.
void dessine(short c) {
    change(widgets.bt, c);
    dessine_graphe();
}

// Closing the about box draws as DRAW does.
void a_propos(short c) {
    inverse(widgets.bt, c);
    info();
    inverse(widgets.bt, c);
    dessine_axes();
    dessine(commun::dessiner);
}

// 2-D / 3-D, and the panel switch.
void change_mode(short) { bascule_mode(); }

// Disk: the library panel, then the parameters panel drawn again from the settings.
void ouvre_bibliotheque(short c) {
    change(widgets.bt, c);
    consulte_bibliotheque();
    MAJ_FEN(0);
    MAJ_TU(0);
    DESS_PAS(0);
    affiche(widgets.bt);
    dessine_axes();
}

// "O" latched on makes the scales equal at once.
void bascule_ortho(short c) {
    inverse(widgets.bt, c);
    if (widgets.bt[commun::ortho].etat) orthonorme(1);
}

// The arrows pan by a tenth of the window; Z- and Z+ zoom about its centre.
void monte(short c) { decale(c, 0, pas_vertical()); }
void descend(short c) { decale(c, 0, -pas_vertical()); }
void va_a_droite(short c) { decale(c, pas_horizontal(), 0); }
void va_a_gauche(short c) { decale(c, -pas_horizontal(), 0); }
void agrandit(short c) { zoome(c, true); }
void retrecit(short c) { zoome(c, false); }
void change_panneau(short) { bascule_panneau(); }

// ZoomBox and Trace are shown pressed while their modes run; a box that
// became the window has the plot drawn again at the new scale.
void boite_zoom(short c) {
    inverse(widgets.bt, c);
    if (ZoomBox()) redessine();
    inverse(widgets.bt, c);
}

void mode_trace(short c) {
    inverse(widgets.bt, c);
    trace(reglages.x, reglages.y);
    inverse(widgets.bt, c);
}

// Integrate and Derivate, for x(t)=t only.
void integrale(short c) { analyse(c, integre); }
void derivee(short c) { analyse(c, derive); }

// A row's action runs when the click is on its button, the panel shown is its
// panel and the plot mode its mode; `tous` accepts either.
struct rangee {
    short bouton;
    short panneau;  // fen_principale, or tous
    short mode;     // dimension, or tous
    void (*action)(short c);
};
constexpr short tous = 0;
constexpr short P1 = panneau_principal;
constexpr short P2 = panneau_parametres;
constexpr short D2 = mode_2d;
constexpr short D3 = mode_3d;

// clang-format off
constexpr rangee distribution[] = {
    {commun::champ_x,       tous, tous, edite_formule},
    {commun::champ_y,       tous, tous, edite_formule},
    {commun::champ_z,       tous, D3,   edite_formule},
    {commun::auto_x,        tous, D2,   bascule_auto_x},
    {commun::auto_y,        tous, tous, bascule_auto_y},
    {parametres::xmin,      P2,   tous, saisie_nb},
    {parametres::xmax,      P2,   tous, saisie_nb},
    {parametres::ymin,      P2,   tous, saisie_nb},
    {parametres::ymax,      P2,   tous, saisie_nb},
    {principal::style,      P1,   D3,   change_style},
    {parametres::div,       P2,   tous, entre_divisions},
    {commun::effacer,       tous, tous, efface_graphe},
    {commun::produit,       tous, tous, a_propos},
    {commun::dessiner,      tous, tous, dessine},
    {commun::mode,          tous, tous, change_mode},
    {parametres::tmin,      P2,   tous, saisie_nb},
    {parametres::tmax,      P2,   tous, saisie_nb},
    {parametres::umin,      P2,   tous, saisie_nb},
    {parametres::umax,      P2,   tous, saisie_nb},
    {parametres::disque,    P2,   tous, ouvre_bibliotheque},
    {commun::ortho,         tous, tous, bascule_ortho},
    {principal::haut,       P1,   tous, monte},
    {principal::bas,        P1,   tous, descend},
    {principal::droite,     P1,   tous, va_a_droite},
    {principal::gauche,     P1,   tous, va_a_gauche},
    {principal::zoom_moins, P1,   tous, agrandit},
    {principal::zoom_plus,  P1,   tous, retrecit},
    {commun::panneau,       tous, tous, change_panneau},
    {principal::zoombox,    P1,   tous, boite_zoom},
    {principal::trace,      P1,   D2,   mode_trace},
    {principal::integrale,  P1,   D2,   integrale},
    {principal::derivee,    P1,   D2,   derivee},
};
// clang-format on

// One click: every row whose button, panel and mode match, in order; each
// row's panel and mode are read when it is reached, after the rows before it.
void distribue(short c) {
    for (const rangee& r : distribution)
        if (r.bouton == c && (r.panneau == tous || r.panneau == reglages.fen_principale) &&
            (r.mode == tous || r.mode == reglages.dimension))
            r.action(c);
}

}  // namespace

void dessine_graphe() {
    if (reglages.dimension == mode_2d) {
        if (widgets.bt[commun::auto_y].etat) autoxy(reglages.y, 0, 0);
        if (widgets.bt[commun::auto_x].etat) autoxy(reglages.x, 1, 0);
    } else if (reglages.dimension == mode_3d) {
        if (widgets.bt[commun::auto_y].etat) autoz(reglages.x, reglages.y, reglages.z);
    }
    redessine();
}

void branche_shell() { crochets = {MAJ_FEN, MAJ_TU}; }

void etat_de_depart() {
    assert(arbres.fx == nullptr && arbres.fy == nullptr && arbres.fz == nullptr);
    moteur = {};
    reglages = {};
    plan = {};
    arbres = {};
    surface = {};
    biblio = {};
    widgets = {};
    branche_shell();
}

void montre_depart() {
    init_souris(0, 0, ECRAN_L - 1, ECRAN_H - 1);
    palette_16();
    initialise();
    montre_souris();
    affiche(widgets.bt);
    fenetre(-10, -10, 10, 10);
}

// The states start at their start-up values, and main may have named the
// folder worked in: nothing is reset here.
int plovix_main() {
    branche_shell();
    // Arithmetic faults are detected by the engine around each operation, so
    // there is no signal handler to install.
    graphique();
    montre_depart();

    for (;;) {
        if (reglages.dimension == mode_2d) affiche_pos_souris();
        const short c = num_bout(widgets.bt);
        distribue(c);
        // Notches turned while a button's action ran are dropped.
        if (c != 0) mouse_wheel();
        else zoome_molette();
        touches();
        // A press meant for the Cancel of a drawing that has just ended does nothing.
        if (num_bout(widgets.bt) == commun::quitter && !annulation_tardive()) break;
        if (c == 0) attend_evenement();
    }

    change(widgets.bt, commun::quitter);
    cache_souris();
    closegraph();
    return 0;
}

// The two control panels of the right-hand column: their button tables, their
// drawing, and the labels that show the window bounds, the parameter ranges,
// the division count and the 3-D drawing style.
#include "shell/SHELL.h"

#include <array>
#include <cstdio>
#include <initializer_list>

#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

namespace {

void copie_label(short slot, const char* texte) { copie(widgets.bt[slot].txt, texte); }

const char* nom_style() {
    constexpr const char* styles[3] = {"Wireframe", "Hidden facets", "Facets"};
    return reglages.dessin >= 0 && reglages.dessin <= 2 ? styles[reglages.dessin] : styles[0];
}

void label_pas() {
    std::snprintf(widgets.bt[parametres::div].txt, sizeof widgets.bt[parametres::div].txt, "Div.=%d", reglages.pas);
}

// Four setting texts become the labels of their parameters-panel buttons,
// redrawn when asked; the main panel has no such buttons.
void montre_textes(const std::array<short, 4>& boutons, const std::array<const char*, 4>& textes, short redess) {
    if (reglages.fen_principale != panneau_parametres) return;
    for (std::size_t k = 0; k < boutons.size(); ++k) copie_label(boutons[k], textes[k]);
    if (redess)
        for (const short i : boutons) restore(widgets.bt, i);
}

// The arrow labels: code page 437 glyphs of the up, left, down and right triangles.
constexpr char fleche_haut[] = {30, 0};
constexpr char fleche_gauche[] = {17, 0};
constexpr char fleche_bas[] = {31, 0};
constexpr char fleche_droite[] = {16, 0};

// One button of a panel's layout: its slot, its rectangle, its look, the
// colour setting of its label (read when the panel is laid out), its label,
// null for one written from a setting afterwards, and whether it is shown in
// 3-D only.
struct place {
    short slot;
    short x1, y1, x2, y2;
    unsigned char etat;
    const short* couleur;
    const char* label;
    bool cache_en_2d = false;
};

// The layouts: the buttons that both panels share, then each panel's own.
constexpr place disposition_commune[] = {
    {commun::graphe, 10, 10, 500, 390, 3, &reglages.bleu, ""},
    {commun::quitter, 10, 400, 120, 430, 0, &reglages.rouge, "Quit"},
    {commun::produit, 10, 440, 120, 470, 0, &reglages.bleu, "PLOVIX 1.5"},
    {commun::champ_x, 130, 400, 500, 420, 0, &reglages.bleu, "x(t)="},
    {commun::champ_y, 130, 425, 500, 445, 0, &reglages.bleu, "y(t)="},
    {commun::champ_z, 130, 450, 500, 470, 0, &reglages.bleu, "", true},  // in 2-D it shows only the integral's result
    {commun::auto_x, 510, 10, 555, 40, 0, &reglages.bleu_clair, "AutoX"},
    {commun::auto_y, 560, 10, 605, 40, 0, &reglages.bleu_clair, "AutoY"},
    {commun::ortho, 610, 10, 630, 40, 0, &reglages.bleu_clair, "O"},
    {commun::effacer, 510, 440, 630, 470, 0, &reglages.bleu, "Erase"},
    {commun::dessiner, 570, 400, 630, 430, 0, &reglages.bleu, "DRAW"},
    {commun::mode, 510, 400, 560, 430, 0, &reglages.rouge, "2-D"},
};

constexpr place disposition_parametres[] = {
    {parametres::disque, 510, 360, 630, 390, 0, &reglages.rouge, "Disk"},
    {parametres::xmin, 510, 55, 630, 75, 0, &reglages.jaune, "Xmin=-10"},
    {parametres::xmax, 510, 80, 630, 100, 0, &reglages.jaune, "Xmax=10"},
    {parametres::ymin, 510, 110, 630, 130, 0, &reglages.jaune, "Ymin=-10"},
    {parametres::ymax, 510, 135, 630, 155, 0, &reglages.jaune, "Ymax=10"},
    {parametres::div, 510, 165, 630, 195, 0, &reglages.bleu, ""},
    {parametres::tmin, 510, 205, 630, 225, 0, &reglages.jaune, "tmin=-10"},
    {parametres::tmax, 510, 230, 630, 250, 0, &reglages.jaune, "tmax=10"},
    {parametres::umin, 510, 260, 630, 280, 0, &reglages.jaune, "umin=-10"},
    {parametres::umax, 510, 285, 630, 305, 0, &reglages.jaune, "umax=10"},
    {commun::panneau, 510, 313, 630, 343, 0, &reglages.rouge, "Back"},
};

// The labels whose colour is ours are drawn in blue, 5.8:1 against the grey
// face, where the yellow of the horizontal arrows and the cyan of Integrate
// give 1.6:1 and 1.4:1: the vertical arrows, as the zoom buttons beside them,
// ZoomBox and Derivate.
constexpr place disposition_principale[] = {
    {principal::style, 510, 360, 630, 390, 0, &reglages.rouge, nullptr, true},
    {principal::zoom_moins, 510, 60, 544, 90, 0, &reglages.bleu, "Z-"},
    {principal::haut, 553, 60, 587, 90, 0, &reglages.bleu, fleche_haut},
    {principal::zoom_plus, 596, 60, 630, 90, 0, &reglages.bleu, "Z+"},
    {principal::gauche, 510, 100, 544, 130, 0, &reglages.jaune, fleche_gauche},
    {principal::bas, 553, 100, 587, 130, 0, &reglages.bleu, fleche_bas},
    {principal::droite, 596, 100, 630, 130, 0, &reglages.jaune, fleche_droite},
    {principal::zoombox, 510, 150, 630, 180, 0, &reglages.bleu, "ZoomBox"},
    {principal::trace, 510, 185, 630, 215, 0, &reglages.bleu, "Trace"},
    {principal::derivee, 510, 230, 630, 260, 0, &reglages.bleu, "Derivate"},
    {principal::integrale, 510, 265, 630, 295, 0, &reglages.bleu_clair, "Integrate"},
    {commun::panneau, 510, 313, 630, 343, 0, &reglages.rouge, "Parameters"},
};

// Fills the button records of one layout.
template <std::size_t n>
void pose(const place (&disposition)[n]) {
    for (const place& p : disposition) {
        pose_bouton(p.slot, p.x1, p.y1, p.x2, p.y2, p.etat, *p.couleur, p.label != nullptr ? p.label : "");
        widgets.bt[p.slot].cache_en_2d = p.cache_en_2d;
    }
}

}  // namespace

void initialise() {
    widgets.bt[0].x1 = reglages.fen_principale == panneau_parametres ? parametres::nombre : principal::nombre;
    pose(disposition_commune);
    if (reglages.fen_principale == panneau_parametres) {
        pose(disposition_parametres);
        label_pas();
    } else {
        pose(disposition_principale);
        copie_label(principal::style, nom_style());
    }
}

void dess_fen_principale() {
    // Slot 22 is Disk in the parameters panel and the style in the main one.
    if (reglages.fen_principale == panneau_parametres || reglages.dimension == mode_3d)
        restore(widgets.bt, parametres::disque);

    if (reglages.fen_principale == panneau_parametres) {
        MAJ_TU(1);
        MAJ_FEN(1);
        restore(widgets.bt, commun::panneau);
        restore(widgets.bt, parametres::div);
        return;
    }

    // In 3-D the column hides Trace, Derivate and Integrate.
    for (short i : {principal::droite, principal::zoombox}) restore(widgets.bt, i);
    if (reglages.dimension == mode_2d)
        for (short i : {principal::trace, principal::derivee}) restore(widgets.bt, i);
    for (short i : {principal::zoom_moins, principal::haut, principal::zoom_plus, principal::gauche, commun::panneau,
                    principal::bas})
        restore(widgets.bt, i);
    if (reglages.dimension == mode_2d) restore(widgets.bt, principal::integrale);
}

void MAJ_FEN(short redess) {
    montre_textes({parametres::xmin, parametres::xmax, parametres::ymin, parametres::ymax},
                  {reglages.Xmin, reglages.Xmax, reglages.Ymin, reglages.Ymax}, redess);
}

void MAJ_TU(short redess) {
    montre_textes({parametres::tmin, parametres::tmax, parametres::umin, parametres::umax},
                  {reglages.Tmin, reglages.Tmax, reglages.Umin, reglages.Umax}, redess);
}

void DESS_PAS(short redess) {
    if (reglages.fen_principale == panneau_parametres) {
        label_pas();
        return;
    }
    copie_label(principal::style, nom_style());
    if (redess) restore(widgets.bt, principal::style);
}

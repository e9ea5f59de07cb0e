// Number entry into the parameters panel: the number on a window-bound,
// division or range button is edited in place, computed as a formula, and put
// where the button says.
#include <cmath>
#include <cstdio>

#include "eval/EVAL.h"
#include "plot2d/PLOT2D.h"
#include "plot3d/PLOT3D.h"
#include "shell/SHELL.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

namespace {

// Whether the window bound that button nm_bt names holds the value typed: not
// so when the window had to exchange reversed bounds or widen an empty range.
bool borne_en_place(short nm_bt, float valeur) {
    switch (nm_bt) {
    case parametres::xmin: return plan.fen_x1 == valeur;
    case parametres::xmax: return plan.fen_x2 == valeur;
    case parametres::ymin: return plan.fen_y1 == valeur;
    case parametres::ymax: return plan.fen_y2 == valeur;
    default: return true;
    }
}

// Puts the value of an edited number where its button says.
void applique(short nm_bt, float valeur) {
    switch (nm_bt) {
    case parametres::xmin: fenetre(valeur, plan.fen_y1, plan.fen_x2, plan.fen_y2); break;
    case parametres::xmax: fenetre(plan.fen_x1, plan.fen_y1, valeur, plan.fen_y2); break;
    case parametres::ymin: fenetre(plan.fen_x1, valeur, plan.fen_x2, plan.fen_y2); break;
    case parametres::ymax: fenetre(plan.fen_x1, plan.fen_y1, plan.fen_x2, valeur); break;
    case parametres::div:
        // A count outside the 16-bit range is held at its end; a value that is
        // not a number gives the smallest count the panel allows.
        if (std::isnan(valeur)) reglages.pas = pas_minimal;
        else if (valeur >= 32767.0f) reglages.pas = 32767;
        else if (valeur <= -32768.0f) reglages.pas = -32768;
        else reglages.pas = static_cast<short>(valeur);
        break;
    case parametres::tmin: reglages.t_min = valeur; break;
    case parametres::tmax: reglages.t_max = valeur; break;
    case parametres::umin: reglages.u_min = valeur; break;
    case parametres::umax: reglages.u_max = valeur; break;
    default: break;
    }
}

}  // namespace

void tient_divisions() {
    if (reglages.pas < pas_minimal) reglages.pas = pas_minimal;
    if (reglages.dimension == mode_3d && reglages.pas > nbr_max) reglages.pas = nbr_max;
}

short valeur_nombre(const char* texte, float& valeur) {
    // The tree is gone before anything else is done.
    noeud* f = compile_formule(texte, longueur_label_reglage);
    const short code = moteur.eval_erreur;
    valeur = 0;
    if (!code_montre(code)) {
        setvar('t', 1);
        setvar('u', 1);
        valeur = calcul(f);
    }
    detruit(f);
    return code;
}

short prend_nombre(short nm_bt) {
    float valeur = 0;
    const short code = valeur_nombre(widgets.bt[nm_bt].txt, valeur);
    if (!code_montre(code)) {
        applique(nm_bt, valeur);
        // The four bound fields then show the window in force rather than
        // the texts it was made from.
        if (!borne_en_place(nm_bt, valeur)) MAJ_FEN_REEL(1);
    }

    if (reglages.fen_principale == panneau_parametres) {
        copie(reglages.Xmin, widgets.bt[parametres::xmin].txt);
        copie(reglages.Xmax, widgets.bt[parametres::xmax].txt);
        copie(reglages.Ymin, widgets.bt[parametres::ymin].txt);
        copie(reglages.Ymax, widgets.bt[parametres::ymax].txt);
        copie(reglages.Tmin, widgets.bt[parametres::tmin].txt);
        copie(reglages.Tmax, widgets.bt[parametres::tmax].txt);
        copie(reglages.Umin, widgets.bt[parametres::umin].txt);
        copie(reglages.Umax, widgets.bt[parametres::umax].txt);
    }
    return code;
}

void saisie_nb(short nm_bt) {
    char texte[80];
    std::snprintf(texte, sizeof texte, "%s", widgets.bt[nm_bt].txt);
    saisie(texte, nm_bt, longueur_label_reglage);
    const short code = prend_nombre(nm_bt);
    if (code_montre(code)) MSG_BOX(erreur_msg[code], 0);
}

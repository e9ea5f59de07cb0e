// The main module: start-up, the polling loop with its dispatch table, the keys
// of the loop and shut-down.
#include "shell/SHELL.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "eval/EVAL.h"
#include "platform/GRAPH.h"
#include "plot2d/PLOT2D.h"
#include "plot3d/PLOT3D.h"
#include "storage/STORAGE.h"
#include "widgets/FENETRE.h"

namespace {

constexpr int SCAN_F1 = 0x3B;
constexpr int SCAN_F2 = 0x3C;

// Compiles the expression part of an edited formula to report a syntax error
// at once; the text itself stays as typed.
void verifie_formule(const char* texte, std::size_t debut) {
    char expression[80];
    const std::size_t longueur = std::strlen(texte);
    copie(expression, texte + (debut < longueur ? debut : longueur));
    // The tree is freed on every way out, also when the program ends inside the box.
    const struct arbre {
        noeud* racine;
        ~arbre() { detruit(racine); }
    } arbre{construit(expression)};
    if (eval_erreur > 2 && eval_erreur <= 8) MSG_BOX(erreur_msg[eval_erreur], 0);
}

std::size_t debut_expression() { return dimension == 2 ? 5 : 7; }

// Draws the plot when every expression part is non-empty.
void redessine() {
    if (dimension == 2) {
        if (std::strlen(x) > 5 && std::strlen(y) > 5) trace_2d(x, y);
    } else if (std::strlen(x) > 7 && std::strlen(y) > 7 && std::strlen(z) > 7) {
        dessine_facettes(x, y, z);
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
void nouvelle_fenetre(short c, double x1, double x2, double y1, double y2) {
    change(bt, c);
    restore(bt, 1);
    const float nx1 = static_cast<float>(x1);
    const float nx2 = static_cast<float>(x2);
    const float ny1 = static_cast<float>(y1);
    const float ny2 = static_cast<float>(y2);
    if (etendue_utilisable(nx1, nx2) && etendue_utilisable(ny1, ny2)) {
        fen_x1 = nx1;
        fen_x2 = nx2;
        fen_y1 = ny1;
        fen_y2 = ny2;
    }
    MAJ_FEN_REEL(1);
    dessine_axes();
    redessine();
}

void decale(short c, double dx, double dy) {
    nouvelle_fenetre(c, fen_x1 + dx, fen_x2 + dx, fen_y1 + dy, fen_y2 + dy);
}

// Zoom about the centre: out to 1.2 times the width and height, or in to 0.8.
double demi_etendue(double etendue, bool agrandit) { return agrandit ? etendue * 0.6 : etendue / 2.5; }

void zoome(short c, bool agrandit) {
    const double mx = (static_cast<double>(fen_x2) + fen_x1) * 0.5;
    const double hx = demi_etendue(static_cast<double>(fen_x2) - fen_x1, agrandit);
    const double my = (static_cast<double>(fen_y2) + fen_y1) * 0.5;
    const double hy = demi_etendue(static_cast<double>(fen_y2) - fen_y1, agrandit);
    nouvelle_fenetre(c, mx - hx, mx + hx, my - hy, my + hy);
}

double pas_horizontal() { return (static_cast<double>(fen_x2) - fen_x1) / 10; }
double pas_vertical() { return (static_cast<double>(fen_y2) - fen_y1) / 10; }

bool x_est_t() {
    constexpr char attendu[] = "x(t)=t";
    for (std::size_t i = 0; i < sizeof attendu; ++i)
        if (std::tolower(static_cast<unsigned char>(x[i])) != attendu[i]) return false;
    return true;
}

void bascule_mode() {
    bt[6].coul = static_cast<unsigned char>(bleu);
    change(bt, 17);
    dimension = dimension == 2 ? 3 : 2;
    if (dimension == 2) {
        pas = pas_2d;
        copie(bt[17].txt, "2-D");
        copie(bt[4].txt, xsauv);
        copie(bt[5].txt, ysauv);
        copie(bt[6].txt, "");
        copie(xsauv, x);
        copie(ysauv, y);
        copie(zsauv, z);
        copie(x, bt[4].txt);
        copie(y, bt[5].txt);
        copie(z, "");
        efface(bt, 6);
        if (fen_principale == 1) {
            efface(bt, 22);
            for (short i : {20, 21, 24}) restore(bt, i);
        }
    } else {
        pas_2d = pas;
        copie(bt[17].txt, "3-D");
        copie(bt[4].txt, xsauv);
        copie(bt[5].txt, ysauv);
        copie(bt[6].txt, zsauv);
        copie(xsauv, x);
        copie(ysauv, y);
        copie(zsauv, z);
        copie(x, bt[4].txt);
        copie(y, bt[5].txt);
        copie(z, bt[6].txt);
        restore(bt, 6);
        restore(bt, 22);
        if (fen_principale == 1)
            for (short i : {20, 21, 24}) efface(bt, i);
    }
    for (short i : {17, 1, 4, 5}) restore(bt, i);
    dessine_axes();
    if (dimension == 3 && pas > 80) pas = 80;
    if (fen_principale == 2) {
        DESS_PAS(0);   // "Div.=%d" in the parameters panel
        restore(bt, 14);
    }
}

// The panel layout resets the buttons common to both panels; the switch does
// not redraw them, so they keep their latches and labels to match the screen.
void bascule_panneau() {
    change(bt, 13);
    cache_souris();
    setfillstyle(1, gris);
    bar(510, 55, 630, 390);
    montre_souris();
    fen_principale = fen_principale == 1 ? 2 : 1;

    constexpr std::array<short, 7> communs = {4, 5, 6, 7, 8, 17, 23};
    std::array<elem, communs.size()> gardes;
    for (std::size_t k = 0; k < communs.size(); ++k) gardes[k] = bt[communs[k]];
    initialise();
    for (std::size_t k = 0; k < communs.size(); ++k) bt[communs[k]] = gardes[k];

    dess_fen_principale();
}

void analyse(short c, void (*operation)(char*)) {
    change(bt, c);
    if (x_est_t())
        operation(y);
    else
        MSG_BOX("You must have 'x(t)=t'.", 0);
}

void touches() {
    if (!kbhit()) return;
    if (getch() != 0) return;  // ordinary characters are dropped
    const int scan = getch();
    if (scan == SCAN_ALT_X) {
        cache_souris();
        closegraph();
        plat_exit(1);
    }
    if (scan == SCAN_F1 || scan == SCAN_F2) {
        std::snprintf(nom_image, sizeof nom_image, "%s", NOM_IMAGE);
        sauve_BMP(nom_image, static_cast<unsigned char>(scan - SCAN_F1));
    }
}

bool panneau1() { return fen_principale == 1; }
bool panneau2() { return fen_principale == 2; }
bool en_2d() { return dimension == 2; }
bool en_3d() { return dimension == 3; }

// One click: every row of the table whose button, panel and mode match, in order.
void distribue(short c) {
    if (c == 4) {
        saisie(x, 4);
        verifie_formule(x, debut_expression());
    }
    if (c == 5) {
        saisie(y, 5);
        verifie_formule(y, debut_expression());
    }
    if (c == 6 && en_3d()) {
        saisie(z, 6);
        verifie_formule(z, 7);
    }
    if (c == 7 && en_2d()) {
        inverse(bt, 7);
        if (bt[7].etat) autoxy(x, 1, 1);
    }
    if (c == 8) {
        inverse(bt, 8);
        if (bt[8].etat) {
            if (en_2d())
                autoxy(y, 0, 1);
            else if (en_3d())
                autoz(x, y, z);
        }
    }
    if (c >= 9 && c <= 12 && panneau2()) saisie_nb(c);
    if (c == 22 && panneau1() && en_3d()) {
        change(bt, 22);
        dessin = static_cast<short>((dessin + 1) % 3);
        DESS_PAS(1);
    }
    if (c == 14 && panneau2()) {
        saisie_nb(14);
        if (pas < 5) pas = 5;
        if (en_3d() && pas > 80) pas = 80;
        DESS_PAS(0);   // "Div.=%d" in the parameters panel
        restore(bt, 14);
    }
    if (c == 15) {
        change(bt, 15);
        restore(bt, 1);
        dessine_axes();
    }
    if (c == 3) {
        inverse(bt, 3);
        info();
        inverse(bt, 3);
        dessine_axes();
        c = 16;  // closing the about box draws as DRAW does
    }
    if (c == 16) {
        change(bt, 16);
        if (en_2d()) {
            if (bt[8].etat) autoxy(y, 0, 0);
            if (bt[7].etat) autoxy(x, 1, 0);
        } else if (en_3d()) {
            if (bt[8].etat) autoz(x, y, z);
        }
        redessine();
    }
    if (c == 17) bascule_mode();
    if (c >= 18 && c <= 21 && panneau2()) saisie_nb(c);
    if (c == 22 && panneau2()) {
        change(bt, 22);
        disque();
        MAJ_FEN(0);
        MAJ_TU(0);
        DESS_PAS(0);
        affiche(bt);
        dessine_axes();
    }
    if (c == 23) {
        inverse(bt, 23);
        if (bt[23].etat) orthonorme(1);
    }
    if (c == 10 && panneau1()) decale(10, 0, pas_vertical());
    if (c == 14 && panneau1()) decale(14, 0, -pas_vertical());
    if (c == 18 && panneau1()) decale(18, pas_horizontal(), 0);
    if (c == 12 && panneau1()) decale(12, -pas_horizontal(), 0);
    if (c == 9 && panneau1()) zoome(9, true);
    if (c == 11 && panneau1()) zoome(11, false);
    if (c == 13) bascule_panneau();
    if (c == 19 && panneau1()) {
        inverse(bt, 19);
        ZoomBox();
        inverse(bt, 19);
    }
    if (c == 20 && panneau1() && en_2d()) {
        inverse(bt, 20);
        trace(x, y);
        inverse(bt, 20);
    }
    if (c == 24 && panneau1() && en_2d()) analyse(24, integre);
    if (c == 21 && panneau1() && en_2d()) analyse(21, derive);
}

}  // namespace

void branche_shell() { crochets = {MAJ_FEN, MAJ_TU, initialise, redessine}; }

int plovix_main() {
    branche_shell();
    // Arithmetic faults are detected by the engine around each operation, so
    // there is no signal handler to install.
    graphique();
    init_souris(0, 0, 639, 479);
    palette_16();
    initialise();
    montre_souris();
    affiche(bt);
    fenetre(-10, -10, 10, 10);
    for (unsigned char v = 'a'; v <= 'z'; ++v) setvar(v, 0);
    oublie_fin_annulable();

    for (;;) {
        if (dimension == 2) affiche_pos_souris();
        distribue(num_bout(bt));
        touches();
        // A press meant for the Cancel of a drawing that has just ended does nothing.
        if (num_bout(bt) == 2 && !annulation_tardive()) break;
    }

    change(bt, 2);
    cache_souris();
    closegraph();
    return 0;
}

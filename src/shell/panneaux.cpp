// The two control panels of the right-hand column: their button tables, their
// drawing, and the labels that show the window bounds, the parameter ranges,
// the division count and the 3-D drawing style.
#include "shell/SHELL.h"

#include <cstdio>
#include <initializer_list>

#include "widgets/FENETRE.h"

namespace {

void copie_label(short slot, const char* texte) { copie(bt[slot].txt, texte); }

const char* nom_style() {
    constexpr const char* styles[3] = {"Wireframe", "Hidden facets", "Facets"};
    return dessin >= 0 && dessin <= 2 ? styles[dessin] : styles[0];
}

void label_pas() {
    std::snprintf(bt[14].txt, sizeof bt[14].txt, "Div.=%d", pas);
}

// The arrow labels: code page 437 glyphs of the up, left, down and right triangles.
constexpr char fleche_haut[] = {30, 0};
constexpr char fleche_gauche[] = {17, 0};
constexpr char fleche_bas[] = {31, 0};
constexpr char fleche_droite[] = {16, 0};

}  // namespace

void initialise() {
    bt[0].x1 = fen_principale == 2 ? 23 : 24;

    pose_bouton(1, 10, 10, 500, 390, 3, bleu, "");
    pose_bouton(2, 10, 400, 120, 430, 0, rouge, "Quit");
    pose_bouton(3, 10, 440, 120, 470, 0, bleu, "PLOVIX 1.5");
    pose_bouton(4, 130, 400, 500, 420, 0, bleu, "x(t)=");
    pose_bouton(5, 130, 425, 500, 445, 0, bleu, "y(t)=");
    pose_bouton(6, 130, 450, 500, 470, 0, bleu, "");
    pose_bouton(7, 510, 10, 555, 40, 0, bleu_clair, "AutoX");
    pose_bouton(8, 560, 10, 605, 40, 0, bleu_clair, "AutoY");
    pose_bouton(23, 610, 10, 630, 40, 0, bleu_clair, "O");
    pose_bouton(15, 510, 440, 630, 470, 0, bleu, "Erase");
    pose_bouton(16, 570, 400, 630, 430, 0, bleu, "DRAW");
    pose_bouton(17, 510, 400, 560, 430, 0, rouge, "2-D");

    if (fen_principale == 2) {
        pose_bouton(22, 510, 360, 630, 390, 0, rouge, "Disk");
        pose_bouton(9, 510, 55, 630, 75, 0, jaune, "Xmin=-10");
        pose_bouton(10, 510, 80, 630, 100, 0, jaune, "Xmax=10");
        pose_bouton(11, 510, 110, 630, 130, 0, jaune, "Ymin=-10");
        pose_bouton(12, 510, 135, 630, 155, 0, jaune, "Ymax=10");
        pose_bouton(14, 510, 165, 630, 195, 0, bleu, "");
        label_pas();
        pose_bouton(18, 510, 205, 630, 225, 0, jaune, "tmin=-10");
        pose_bouton(19, 510, 230, 630, 250, 0, jaune, "tmax=10");
        pose_bouton(20, 510, 260, 630, 280, 0, jaune, "umin=-10");
        pose_bouton(21, 510, 285, 630, 305, 0, jaune, "umax=10");
        pose_bouton(13, 510, 313, 630, 343, 0, rouge, "Back");
    } else {
        // The vertical arrows take the yellow of their horizontal neighbours,
        // ZoomBox the blue of the zoom buttons, Derivate the cyan of Integrate.
        pose_bouton(22, 510, 360, 630, 390, 0, rouge, nom_style());
        pose_bouton(9, 510, 60, 544, 90, 0, bleu, "Z-");
        pose_bouton(10, 553, 60, 587, 90, 0, jaune, fleche_haut);
        pose_bouton(11, 596, 60, 630, 90, 0, bleu, "Z+");
        pose_bouton(12, 510, 100, 544, 130, 0, jaune, fleche_gauche);
        pose_bouton(14, 553, 100, 587, 130, 0, jaune, fleche_bas);
        pose_bouton(18, 596, 100, 630, 130, 0, jaune, fleche_droite);
        pose_bouton(19, 510, 150, 630, 180, 0, bleu, "ZoomBox");
        pose_bouton(20, 510, 185, 630, 215, 0, bleu, "Trace");
        pose_bouton(21, 510, 230, 630, 260, 0, bleu_clair, "Derivate");
        pose_bouton(24, 510, 265, 630, 295, 0, bleu_clair, "Integrate");
        pose_bouton(13, 510, 313, 630, 343, 0, rouge, "Parameters");
    }
}

void dess_fen_principale() {
    if (fen_principale == 2 || dimension == 3) restore(bt, 22);

    if (fen_principale == 2) {
        MAJ_TU(1);
        MAJ_FEN(1);
        restore(bt, 13);
        restore(bt, 14);
        return;
    }

    // In 3-D the column hides Trace, Derivate and Integrate.
    for (short i = 18; i <= 21; ++i)
        if (dimension == 2 || i <= 19) restore(bt, i);
    for (short i : {9, 10, 11, 12, 13, 14}) restore(bt, i);
    if (dimension == 2) restore(bt, 24);
}

void MAJ_FEN(short redess) {
    if (fen_principale != 2) return;
    copie_label(9, Xmin);
    copie_label(10, Xmax);
    copie_label(11, Ymin);
    copie_label(12, Ymax);
    if (redess)
        for (short i = 9; i <= 12; ++i) restore(bt, i);
}

void MAJ_TU(short redess) {
    if (fen_principale != 2) return;
    copie_label(18, Tmin);
    copie_label(19, Tmax);
    copie_label(20, Umin);
    copie_label(21, Umax);
    if (redess)
        for (short i = 18; i <= 21; ++i) restore(bt, i);
}

void DESS_PAS(short redess) {
    if (fen_principale == 2) {
        label_pas();
        return;
    }
    copie_label(22, nom_style());
    if (redess) restore(bt, 22);
}

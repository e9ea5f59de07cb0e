// The about box, shown in the graph area until a left click or a key, and the
// wait for the release of every mouse button.
#include "shell/SHELL.h"

#include "platform/GRAPH.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

namespace {

struct ligne_texte {
    short y;
    short* couleur;
    const char* texte;
};

const ligne_texte lignes[] = {
    {100, &reglages.blanc, "PLOVIX v1.5  2D and 3D functions grapher"},
    {200, &reglages.jaune, "Please, read the documentation"},
    {230, &reglages.jaune, "for more informations."},
    {290, &reglages.blanc, "Press a key..."},
};

}  // namespace

void info() {
    const int centre = (widgets.bt[commun::graphe].x1 + widgets.bt[commun::graphe].x2) / 2;
    restore(widgets.bt, commun::graphe);

    cache_souris();
    settextjustify(1, 1);
    settextstyle(6, 0, 2);
    for (const ligne_texte& l : lignes) {
        setcolor(*l.couleur);
        outtextxy(centre, l.y, l.texte);
    }
    settextstyle(0, 0, 0);
    montre_souris();

    // The left button alone closes the box; a key closes it too and stays in
    // the buffer for the main loop to act upon.
    const lecture_clavier lecture(touches_lues::une_touche);
    for (;;) {
        short sx, sy;
        unsigned char b;
        pos_souris(sx, sy, b);
        if (b == 1 || kbhit()) break;
    }

    restore(widgets.bt, commun::graphe);
    attend();
}

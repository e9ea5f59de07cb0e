// The message box: one line in a small modal box over the middle of the graph
// area, closed by its OK button, which borrows slot 0 of the button table.
#include <cstdio>
#include <memory>
#include <new>

#include "platform/GRAPH.h"
#include "reglages/REGLAGES.h"
#include "widgets/FENETRE.h"

namespace {

constexpr int boite_x1 = 140, boite_y1 = 180, boite_x2 = 370, boite_y2 = 240;
constexpr short ok_x1 = 230, ok_x2 = 280, ok_y1 = 218, ok_y2 = 235;
constexpr int centre_x = 255;
constexpr int largeur_message = 28;  // characters of the 8-pixel font that fit across the box

bool sur_ok(short x, short y) { return ok_x1 <= x && x <= ok_x2 && ok_y1 <= y && y <= ok_y2; }

}  // namespace

void MSG_BOX(const char* mess, short code_msg) {
    const short nombre = bt[0].x1;
    pose_bouton(0, ok_x1, ok_y1, ok_x2, ok_y2, 0, rouge, "OK");

    cache_souris();
    std::unique_ptr<unsigned char[]> image(
        new (std::nothrow) unsigned char[imagesize(boite_x1, boite_y1, boite_x2, boite_y2)]);
    if (image) getimage(boite_x1, boite_y1, boite_x2, boite_y2, image.get());

    settextjustify(1, 1);
    settextstyle(0, 0, 0);
    setfillstyle(1, blanc);
    bar(boite_x1, boite_y1, boite_x2, boite_y2);
    setcolor(rouge);
    rectangle(boite_x1, boite_y1, boite_x2, boite_y2);
    outtextxy(centre_x, 191, code_msg == 0 ? "ERROR !" : "INFO !");

    // A longer text is cut to what fits: drawn whole it would spill past the
    // box, outside the part of the screen that is put back afterwards.
    char ligne[largeur_message + 1];
    std::snprintf(ligne, sizeof ligne, "%s", mess);
    setcolor(bleu);
    outtextxy(centre_x, 206, ligne);
    restore(bt, 0);
    montre_souris();

    short sx = 0;
    short sy = 0;
    unsigned char b = 0;
    do {
        pos_souris(sx, sy, b);
    } while (b == 0 || !sur_ok(sx, sy));
    change(bt, 0);
    bt[0].x1 = nombre;

    cache_souris();
    if (image) {
        putimage(boite_x1, boite_y1, image.get(), 0);
    } else {
        // Without a saved image the box is wiped to the graph area's black
        // interior, which is all it can cover.
        setfillstyle(1, noir);
        bar(boite_x1, boite_y1, boite_x2, boite_y2);
        setfillstyle(1, gris);
    }
    montre_souris();
    image.reset();
    flushall();
}

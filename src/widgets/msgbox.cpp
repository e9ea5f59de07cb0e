// The message box: one line, or two for a long message, in a small modal box
// over the middle of the graph area, closed by its OK button, which borrows
// slot 0 of the button table.
#include <cstdio>
#include <memory>
#include <new>
#include <string_view>

#include "platform/GRAPH.h"
#include "reglages/REGLAGES.h"
#include "widgets/FENETRE.h"

namespace {

constexpr int boite_x1 = 140, boite_y1 = 180, boite_x2 = 370, boite_y2 = 240;
constexpr short ok_x1 = 230, ok_x2 = 280, ok_y1 = 218, ok_y2 = 235;
constexpr int centre_x = 255;
constexpr int message_y = 206;
constexpr int largeur_message = 28;  // characters of the 8-pixel font that fit across the box
constexpr short interligne = 10;     // a second line lowers the OK button and the box's bottom by this

// The message as the box shows it: the first line, and the second (empty for
// a short message).
struct lignes {
    char premiere[largeur_message + 1] = "";
    char seconde[largeur_message + 1] = "";
};

// A message that fits is one line; a longer one breaks at its last space
// that leaves a first line that fits, or else at the width; each line is cut
// to what fits.
lignes coupe(std::string_view mess) {
    lignes l;
    std::size_t fin = mess.size(), reprise = mess.size();
    if (mess.size() > largeur_message) {
        const std::size_t espace = mess.rfind(' ', largeur_message);
        fin = espace != std::string_view::npos && espace > 0 ? espace : largeur_message;
        reprise = fin < mess.size() && mess[fin] == ' ' ? fin + 1 : fin;
    }
    const std::string_view premiere = mess.substr(0, fin), seconde = mess.substr(reprise);
    std::snprintf(l.premiere, sizeof l.premiere, "%.*s", static_cast<int>(premiere.size()), premiere.data());
    std::snprintf(l.seconde, sizeof l.seconde, "%.*s", static_cast<int>(seconde.size()), seconde.data());
    return l;
}

}  // namespace

void MSG_BOX(const char* mess, short code_msg) {
    // A longer text is cut to what fits: drawn whole it would spill past the
    // box, outside the part of the screen that is put back afterwards.
    const lignes texte = coupe(mess);
    const short baisse = texte.seconde[0] != '\0' ? interligne : 0;
    const int bas = boite_y2 + baisse;
    const short nombre = bt[0].x1;
    pose_bouton(0, ok_x1, static_cast<short>(ok_y1 + baisse), ok_x2, static_cast<short>(ok_y2 + baisse), 0, rouge,
                "OK");

    cache_souris();
    std::unique_ptr<unsigned char[]> image(
        new (std::nothrow) unsigned char[imagesize(boite_x1, boite_y1, boite_x2, bas)]);
    if (image) getimage(boite_x1, boite_y1, boite_x2, bas, image.get());

    settextjustify(1, 1);
    settextstyle(0, 0, 0);
    setfillstyle(1, blanc);
    bar(boite_x1, boite_y1, boite_x2, bas);
    setcolor(rouge);
    rectangle(boite_x1, boite_y1, boite_x2, bas);
    outtextxy(centre_x, 191, code_msg == 0 ? "ERROR !" : "INFO !");

    setcolor(bleu);
    outtextxy(centre_x, message_y, texte.premiere);
    if (baisse != 0) outtextxy(centre_x, message_y + interligne, texte.seconde);
    restore(bt, 0);
    montre_souris();

    const auto sur_ok = [baisse](short px, short py) {
        return ok_x1 <= px && px <= ok_x2 && ok_y1 + baisse <= py && py <= ok_y2 + baisse;
    };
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
        bar(boite_x1, boite_y1, boite_x2, bas);
        setfillstyle(1, gris);
    }
    montre_souris();
    image.reset();
    flushall();
}

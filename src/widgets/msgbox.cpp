// The message box: one line, or two for a long message, in a small modal box
// over the middle of the graph area, closed by its OK button, which borrows
// slot 0 of the button table; and the question box, the same box with three
// answers.
#include <array>
#include <cstdio>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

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

// The three answers of the question box, side by side where OK stands alone.
constexpr std::array<short, 3> reponse_x1 = {150, 218, 296};
constexpr std::array<short, 3> reponse_x2 = {210, 288, 360};

// Saves what the box down to row `bas` covers and draws it with its title and
// its lines, which it says; the image is null when the free store had no room
// for it.
std::unique_ptr<unsigned char[]> ouvre_boite(const char* titre, const lignes& texte, int bas) {
    cache_souris();
    std::unique_ptr<unsigned char[]> image(
        new (std::nothrow) unsigned char[imagesize(boite_x1, boite_y1, boite_x2, bas)]);
    if (image) getimage(boite_x1, boite_y1, boite_x2, bas, image.get());

    settextjustify(1, 1);
    settextstyle(0, 0, 0);
    setfillstyle(1, reglages.blanc);
    bar(boite_x1, boite_y1, boite_x2, bas);
    setcolor(reglages.rouge);
    rectangle(boite_x1, boite_y1, boite_x2, bas);
    outtextxy(centre_x, 191, titre);

    setcolor(reglages.bleu);
    outtextxy(centre_x, message_y, texte.premiere);
    if (texte.seconde[0] != '\0') outtextxy(centre_x, message_y + interligne, texte.seconde);
    char dite[sizeof "INFO !" + sizeof texte.premiere + sizeof texte.seconde + 2];
    std::snprintf(dite, sizeof dite, "%s %s%s%s", titre, texte.premiere, texte.seconde[0] != '\0' ? " " : "",
                  texte.seconde);
    annonce_ecran(annonce::message, dite);
    return image;
}

// Puts back what the box down to row `bas` covered.
void ferme_boite(std::unique_ptr<unsigned char[]> image, int bas) {
    annonce_ecran(annonce::message, "");
    cache_souris();
    if (image) {
        putimage(boite_x1, boite_y1, image.get(), 0);
    } else {
        // Without a saved image the box is wiped to the graph area's black
        // interior, which is all it can cover.
        setfillstyle(1, reglages.noir);
        bar(boite_x1, boite_y1, boite_x2, bas);
        setfillstyle(1, reglages.gris);
    }
    montre_souris();
    image.reset();
    flushall();
}

}  // namespace

void MSG_BOX(const char* mess, short code_msg) {
    // A longer text is cut to what fits: drawn whole it would spill past the
    // box, outside the part of the screen that is put back afterwards.
    const lignes texte = coupe(mess);
    const short baisse = texte.seconde[0] != '\0' ? interligne : 0;
    const int bas = boite_y2 + baisse;
    const short nombre = widgets.bt[0].x1;
    pose_bouton(0, ok_x1, static_cast<short>(ok_y1 + baisse), ok_x2, static_cast<short>(ok_y2 + baisse), 0,
                reglages.rouge, "OK");
    std::unique_ptr<unsigned char[]> image = ouvre_boite(code_msg == 0 ? "ERROR !" : "INFO !", texte, bas);
    restore(widgets.bt, 0);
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
    change(widgets.bt, 0);
    widgets.bt[0].x1 = nombre;
    ferme_boite(std::move(image), bas);
}

int QUESTION_BOX(const char* mess, const std::array<const char*, 3>& reponses) {
    // The answers are a table of their own: the panel's stays as it is.
    std::array<elem, 4> boite{};
    boite[0].x1 = 3;
    for (size_t k = 0; k < reponses.size(); ++k) {
        elem& r = boite[k + 1];
        // Blue, 5.8:1 against the buttons' grey face.
        r = {reponse_x1[k], reponse_x2[k], ok_y1, ok_y2, 0, static_cast<unsigned char>(reglages.bleu), {}, false};
        copie(r.txt, reponses[k]);
    }
    // The question is one line: a second would run into the answers.
    lignes texte = coupe(mess);
    texte.seconde[0] = '\0';
    std::unique_ptr<unsigned char[]> image = ouvre_boite("INFO !", texte, boite_y2);
    for (short k = 1; k <= 3; ++k) restore(boite.data(), k);
    montre_souris();

    short choisie = 0;
    while (choisie == 0) choisie = num_bout(boite.data());
    change(boite.data(), choisie);
    ferme_boite(std::move(image), boite_y2);
    return choisie - 1;
}

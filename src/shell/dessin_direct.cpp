// --draw: a library entry drawn without a window. The real program runs on
// the headless screen and is given the clicks of a user who has just started
// it: Parameters, Disk, the entry, Export, DRAW. So the picture is the one the
// window shows then, and F1's bytes of it are written to the file.
// Needs the library reader and the BMP and PNG files of the storage, the
// formula compiler of the plots, and the headless front end.
#include "shell/commande.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "eval/EVAL.h"
#include "platform/GRAPH.h"
#include "platform/headless.h"
#include "shell/SHELL.h"
#include "storage/STORAGE.h"
#include "storage/fichiers.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

namespace {

// The buttons clicked on the way, in the panel each is clicked in.

// A drawing polls the Cancel button once a step, at most some 33 000 steps of
// a curve or 6 400 facets; a box waiting for a click polls without end. This
// many polls after the last click mean that the program waits for input.
constexpr long polls_avant_abandon = 20'000'000;

struct point_ecran {
    int x, y;
};

point_ecran centre(short slot) { return {(bt[slot].x1 + bt[slot].x2) / 2, (bt[slot].y1 + bt[slot].y2) / 2}; }

// Where the clicks land, read from the layouts of the panels themselves. The
// first entry is selected when the library panel opens, and a click on the
// selected entry would rename it, so it is not clicked.
std::vector<point_ecran> clics_jusqu_au_dessin(int k) {
    std::vector<point_ecran> clics;
    fen_principale = panneau_principal;
    initialise();
    clics.push_back(centre(commun::panneau));
    const point_ecran dessine = centre(commun::dessiner);
    fen_principale = panneau_parametres;
    initialise();
    clics.push_back(centre(parametres::disque));
    boutons_disque();
    if (k > 0) clics.push_back(centre(static_cast<short>(bibliotheque::premiere_entree + k)));
    clics.push_back(centre(bibliotheque::exporter));
    clics.push_back(dessine);
    reglages_depart();
    return clics;
}

// The library as the panel will read it. The window creates a missing file or
// stops on an unreadable one; here both are faults, and nothing is created.
std::string lit_la_bibliotheque() {
    const int fd = ouvre_en_lecture(NOM_BIBLIOTHEQUE);
    std::FILE* f = fd >= 0 ? fdopen(fd, "rb") : nullptr;
    if (f == nullptr) {
        const bool absente = errno == ENOENT;
        if (fd >= 0) close(fd);
        if (absente) return std::string("cannot read ") + NOM_BIBLIOTHEQUE + ": " + std::strerror(ENOENT);
        return std::string(NOM_BIBLIOTHEQUE) + " is not a regular file that can be read";
    }
    lit_bibliotheque(f);
    std::fclose(f);
    return "";
}

// ENTRY is a number from 1 to 15, or else the name of an entry, the first
// that bears it; -1 when it is neither.
int numero_entree(const std::string& entree) {
    const bool chiffres = !entree.empty() && entree.size() <= 2 &&
                          std::isdigit(static_cast<unsigned char>(entree[0])) &&
                          std::isdigit(static_cast<unsigned char>(entree.back()));
    if (chiffres) {
        const int n = std::stoi(entree);
        if (n >= 1 && n <= nbr_entrees) return n - 1;
    }
    for (int k = 0; k < nbr_entrees; ++k)
        if (entree == nom[k]) return k;
    return -1;
}

// Each formula of the entry's mode must compile: the window would draw nothing
// of it and say nothing. The fault is the engine's message for it.
std::string verifie_formules(int k) {
    const bool surface = entree_3d(k);
    const std::size_t label = surface ? longueur_label_3d : longueur_label_2d;
    for (const char* formule : {xx[k], yy[k], surface ? zz[k] : nullptr}) {
        if (formule == nullptr) break;
        init_erreur();
        noeud* arbre = compile_formule(formule, label);
        const short code = eval_erreur;
        detruit(arbre);
        init_erreur();
        if (code > 2 && code <= 8) return std::string(formule) + ": " + erreur_msg[code];
    }
    return "";
}

// The program from its start to the end of DRAW. Alt-X, typed last, ends it
// there: a key waits in the buffer until the main loop reads it, and the main
// loop reads keys only between its actions, so after the drawing.
std::string dessine_sur_ecran(int k) {
    const std::vector<point_ecran> clics = clics_jusqu_au_dessin(k);
    headless::demarre();
    headless::limite_attente(polls_avant_abandon);
    for (const point_ecran p : clics) headless::clic(p.x, p.y);
    headless::touche_etendue(scan_alt_x);
    try {
        plovix_main();
    } catch (const headless::Sortie& sortie) {
        if (sortie.status == 1) return "";
        return "the program ended with status " + std::to_string(sortie.status) + " before drawing";
    } catch (const headless::Bloque&) {
        return "the drawing stopped, waiting for input";
    }
    return "the program ended before drawing";
}

// The picture never takes the place of the library it was drawn from, under
// whatever name or link it is reached.
bool est_la_bibliotheque(const std::string& chemin) {
    struct stat sortie {
    }, bibliotheque{};
    return stat(chemin.c_str(), &sortie) == 0 && stat(NOM_BIBLIOTHEQUE, &bibliotheque) == 0 &&
           sortie.st_dev == bibliotheque.st_dev && sortie.st_ino == bibliotheque.st_ino;
}

bool nom_png(const std::string& chemin) {
    if (chemin.size() < 4) return false;
    std::string fin = chemin.substr(chemin.size() - 4);
    for (char& c : fin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return fin == ".png";
}

// The steps in order; the first fault ends them, before anything is written.
std::string dessine(const options& o) {
    std::string faute = lit_la_bibliotheque();
    if (!faute.empty()) return faute;
    const int k = numero_entree(o.entree);
    if (k < 0) return "no entry '" + o.entree + "' in " + NOM_BIBLIOTHEQUE + " (give 1 to 15 or a name)";
    const std::string entree = "entry " + std::to_string(k + 1) + " of " + NOM_BIBLIOTHEQUE;
    if (!entree_definie(k)) return entree + " is empty";
    faute = verifie_formules(k);
    if (!faute.empty()) return entree + ": " + faute;
    faute = dessine_sur_ecran(k);
    if (!faute.empty()) return entree + ": " + faute;

    std::vector<uint8_t> octets = image_BMP(o.inverse);
    if (nom_png(o.sortie)) {
        octets = png_de_BMP(octets);
        if (octets.empty()) return "cannot make the PNG image";
    }
    if (est_la_bibliotheque(o.sortie)) return "cannot write " + o.sortie + ": it is the function library";
    faute = ecrit_fichier_entier(o.sortie.c_str(), octets);
    if (!faute.empty()) return "cannot write " + o.sortie + ": " + faute;
    return "";
}

}  // namespace

int dessine_entree(const options& o) {
    const std::string faute = dessine(o);
    if (faute.empty()) return 0;
    std::fprintf(stderr, "plovix: %s\n", faute.c_str());
    return SORTIE_FAUTE;
}

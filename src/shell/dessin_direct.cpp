// --draw: a picture drawn without a window. The program's own screen is set
// up on the headless front end as the window shows it after start-up, the
// parameters panel, Export of the entry (when one is named) and the fields
// typed as the command line says; then DRAW's drawing runs, and the graph
// area is written as F1 writes it, or as a PNG or an SVG picture of it.
// Needs the library reader, the export and the picture files of the storage,
// the number entry and DRAW of the shell, the formula engine, and the
// headless front end.
#include "shell/commande.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "eval/EVAL.h"
#include "platform/GRAPH.h"
#include "platform/headless.h"
#include "plot2d/PLOT2D.h"
#include "plot3d/PLOT3D.h"
#include "shell/SHELL.h"
#include "shell/terminal.h"
#include "storage/STORAGE.h"
#include "storage/fichiers.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

namespace {

// A drawing polls the Cancel button once a step, at most some 33 000 steps of
// a curve or 6 400 facets; a box waiting for a click polls without end. This
// many polls with no input mean that the program waits for some.
constexpr long polls_avant_abandon = 20'000'000;

// The most steps of a curve's range tried for a value before it is refused.
constexpr int pas_essayes_max = 10'000;

// What the drawing has to say besides its fault: the engine's messages for
// formulas that it draws all the same, as the window draws them.
using remarques = std::vector<std::string>;

// ---- The screen as the window shows it ---------------------------------------

// Start-up as the main loop does it, then the parameters panel, whose number
// fields the command line types into.
void ecran_de_depart() {
    etat_de_depart();
    headless::demarre();
    headless::limite_attente(polls_avant_abandon);
    graphique();
    init_souris(0, 0, 639, 479);
    palette_16();
    reglages.fen_principale = panneau_parametres;
    initialise();
    fenetre(-10, -10, 10, 10);
}

// ---- The library entry -------------------------------------------------------

std::string nom_bibliotheque(const options& o) { return o.bibliotheque.empty() ? NOM_BIBLIOTHEQUE : o.bibliotheque; }

// The library as the panel would read it. The window creates a missing file or
// stops on an unreadable one; here both are faults, and nothing is created. A
// missing PLX-15.DAT says where the installed examples are.
std::string lit_la_bibliotheque(const std::string& chemin, bool par_defaut) {
    const int fd = ouvre_en_lecture(chemin.c_str());
    std::FILE* f = fd >= 0 ? fdopen(fd, "rb") : nullptr;
    if (f == nullptr) {
        const bool absente = errno == ENOENT;
        if (fd >= 0) close(fd);
        if (!absente) return chemin + " is not a regular file that can be read";
        std::string faute = "cannot read " + chemin + ": " + std::strerror(ENOENT);
        const std::string exemples = bibliotheque_exemples();
        if (par_defaut && !exemples.empty()) faute += " (the examples: --library " + exemples + ")";
        return faute;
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
        if (entree == biblio.nom[k]) return k;
    return -1;
}

// The entry named, read and put on screen as Export does; "" or the fault.
// `source` names it for the faults that follow.
std::string exporte_la_demande(const options& o, std::string& source) {
    const std::string chemin = nom_bibliotheque(o);
    std::string faute = lit_la_bibliotheque(chemin, o.bibliotheque.empty());
    if (!faute.empty()) return faute;
    const int k = numero_entree(o.entree);
    if (k < 0) return "no entry '" + o.entree + "' in " + chemin + " (give 1 to 15 or a name)";
    source = "entry " + std::to_string(k + 1) + " of " + chemin;
    if (!entree_definie(k)) return source + " is empty";
    source += ": ";
    charge_entree(k);
    return "";
}

// ---- The fields typed --------------------------------------------------------

// A formula field's text: its label, then the expression given or the one it
// holds, which may come from the other mode's label.
std::string texte_champ(const char* label, const std::optional<std::string>& donnee, const char* actuel) {
    if (donnee) return label + *donnee;
    const char* egal = std::strchr(actuel, '=');
    return label + std::string(egal != nullptr ? egal + 1 : "");
}

// Rule: --z makes a surface; the fields then hold what the line gives, or
// what the entry put there, under the labels of the mode.
std::string pose_formules(const options& o) {
    const bool surface = o.z.has_value() || reglages.dimension == mode_3d;
    const std::string tx = texte_champ(surface ? "x(t,u)=" : "x(t)=", o.x, reglages.x);
    const std::string ty = texte_champ(surface ? "y(t,u)=" : "y(t)=", o.y, reglages.y);
    const std::string tz = surface ? texte_champ("z(t,u)=", o.z, reglages.z) : "";
    for (const std::string* t : {&tx, &ty, &tz})
        if (t->size() >= sizeof reglages.x)
            return "the formula " + *t + " is longer than the field's " + std::to_string(sizeof reglages.x - 1) +
                   " characters";
    passe_au_mode(surface ? mode_3d : mode_2d, tx.c_str(), ty.c_str(), tz.c_str());
    return "";
}

// A number field typed: its label, then the text; "" or the engine's message.
std::string tape_nombre(short slot, const char* label, const std::string& texte) {
    const std::string champ = label + texte;
    if (champ.size() >= sizeof widgets.bt[slot].txt) return "the value " + champ + " is too long";
    copie(widgets.bt[slot].txt, champ.c_str());
    const short code = prend_nombre(slot);
    if (code_montre(code)) return champ + ": " + erreur_msg[code];
    return "";
}

// Rule: the window's four bounds are computed first, then set at once, so that
// no bound given is exchanged with one of the former window.
std::string pose_fenetre(const std::array<std::string, 4>& bornes) {
    static constexpr const char* labels[] = {"Xmin=", "Xmax=", "Ymin=", "Ymax="};
    std::array<float, 4> v{};
    for (std::size_t k = 0; k < bornes.size(); ++k) {
        const std::string champ = labels[k] + bornes[k];
        const short code = valeur_nombre(champ.c_str(), v[k]);
        if (code_montre(code)) return champ + ": " + erreur_msg[code];
    }
    fenetre(v[0], v[2], v[1], v[3]);
    MAJ_FEN_REEL(0);
    return "";
}

// Rule: ranges, window and divisions go through the panel's own number entry.
std::string pose_nombres(const options& o) {
    MAJ_FEN(0);
    MAJ_TU(0);
    std::string faute;
    if (o.t) faute = tape_nombre(parametres::tmin, "tmin=", (*o.t)[0]);
    if (o.t && faute.empty()) faute = tape_nombre(parametres::tmax, "tmax=", (*o.t)[1]);
    if (o.u && faute.empty()) faute = tape_nombre(parametres::umin, "umin=", (*o.u)[0]);
    if (o.u && faute.empty()) faute = tape_nombre(parametres::umax, "umax=", (*o.u)[1]);
    if (o.fenetre && faute.empty()) faute = pose_fenetre(*o.fenetre);
    if (o.divisions && faute.empty()) faute = tape_nombre(parametres::div, "Div.=", *o.divisions);
    if (o.divisions && faute.empty()) tient_divisions();
    return faute;
}

// Rule: the style is a setting; AutoX fits curves only, AutoY both.
std::string pose_reglages(const options& o) {
    if (o.auto_x && reglages.dimension == mode_3d)
        return "option '--auto x' fits curves only: a surface takes '--auto y'";
    if (o.dessin) reglages.dessin = *o.dessin;
    widgets.bt[commun::auto_x].etat = o.auto_x ? 1 : 0;
    widgets.bt[commun::auto_y].etat = o.auto_y ? 1 : 0;
    return "";
}

// ---- Whether the window would draw anything ------------------------------------

// The formulas of the mode, each behind its label.
std::vector<const char*> formules() {
    if (reglages.dimension == mode_3d) return {reglages.x, reglages.y, reglages.z};
    return {reglages.x, reglages.y};
}

// Rule: a formula with an error of syntax is drawn as far as its tree goes,
// with the engine's message, as the window shows it in a box.
void lit_formules(remarques& r) {
    const std::size_t label = reglages.dimension == mode_3d ? longueur_label_3d : longueur_label_2d;
    for (const char* f : formules()) {
        init_erreur();
        detruit(compile_formule(f, label));
        if (code_montre(moteur.eval_erreur)) r.push_back(std::string(f) + ": " + erreur_msg[moteur.eval_erreur]);
        init_erreur();
    }
}

// The values of a range at n + 1 steps, as the drawing steps through it.
float pas_de(float bas, float haut, int n, int i) { return bas + (haut - bas) * static_cast<float>(i) / n; }

// Rule: the window draws nothing for an empty formula, nor for formulas that
// have no value together at any step of the ranges; "" or the fault.
std::string verifie_dessinable(const remarques& r) {
    const std::size_t label = reglages.dimension == mode_3d ? longueur_label_3d : longueur_label_2d;
    std::vector<noeud*> arbres;
    std::string vide;
    for (const char* f : formules()) {
        if (std::strlen(f) <= label && vide.empty()) vide = f;
        init_erreur();
        arbres.push_back(compile_formule(f, label));
    }
    const int n =
        std::max(1, std::min<int>(std::abs(reglages.pas), reglages.dimension == mode_3d ? nbr_max : pas_essayes_max));
    const int nu = reglages.dimension == mode_3d ? n : 0;
    bool un_point = false;
    for (int i = 0; i <= n && !un_point; ++i) {
        for (int j = 0; j <= nu && !un_point; ++j) {
            setvar('t', pas_de(reglages.t_min, reglages.t_max, n, i));
            setvar('u', pas_de(reglages.u_min, reglages.u_max, std::max(nu, 1), j));
            init_erreur();
            for (noeud* a : arbres) calcul(a);
            un_point = moteur.eval_erreur == 0;
        }
    }
    init_erreur();
    for (noeud* a : arbres) detruit(a);
    if (!vide.empty()) return "nothing to draw: the formula " + vide + " is empty";
    if (!un_point) return "nothing to draw: " + (r.empty() ? std::string("the formulas have no value") : r.front());
    return "";
}

// ---- The drawing -------------------------------------------------------------

// Rule: the parameters panel is shown again from the settings, as after
// Export, and DRAW runs; a drawing that waits for input stops.
std::string dessine_sur_ecran() {
    DESS_PAS(0);
    affiche(widgets.bt);
    dessine_axes();
    try {
        dessine_graphe();
    } catch (const headless::Sortie& sortie) {
        return "the program ended with status " + std::to_string(sortie.status) + " while drawing";
    } catch (const headless::Bloque&) {
        return "the drawing stopped, waiting for input";
    }
    return "";
}

// The whole screen set up and drawn; "" or the fault, with the remarks made.
std::string dessine(const options& o, remarques& r) {
    ecran_de_depart();
    std::string source;
    if (!o.entree.empty()) {
        const std::string faute = exporte_la_demande(o, source);
        if (!faute.empty()) return faute;
    }
    std::string faute = pose_formules(o);
    if (faute.empty()) faute = pose_nombres(o);
    if (faute.empty()) faute = pose_reglages(o);
    if (faute.empty()) lit_formules(r);
    if (faute.empty()) faute = verifie_dessinable(r);
    if (faute.empty()) faute = dessine_sur_ecran();
    return faute.empty() ? "" : source + faute;
}

// ---- The picture file ----------------------------------------------------------

// The graph area in the format asked for, each pixel an N x N square; an SVG
// from the shapes noted while it was drawn.
std::vector<uint8_t> image(const options& o, const std::vector<forme>& formes) {
    if (o.format == type_image::svg) return svg_du_graphe(formes, o.inverse, o.echelle);
    std::vector<uint8_t> bmp = agrandit_BMP(image_BMP(o.inverse), o.echelle);
    if (o.format == type_image::png) return png_de_BMP(bmp);
    return bmp;
}

// The picture never takes the place of the library it was drawn from, under
// whatever name or link it is reached.
bool est_la_bibliotheque(const std::string& chemin, const std::string& bibliotheque) {
    struct stat sortie {
    }, lue{};
    return stat(chemin.c_str(), &sortie) == 0 && stat(bibliotheque.c_str(), &lue) == 0 && sortie.st_dev == lue.st_dev &&
           sortie.st_ino == lue.st_ino;
}

// Standard output takes the bytes as they come, whatever it is but a terminal.
std::string ecrit_sur_la_sortie(const std::vector<uint8_t>& octets) {
    std::size_t ecrits = 0;
    while (ecrits < octets.size()) {
        const ssize_t n = write(STDOUT_FILENO, octets.data() + ecrits, octets.size() - ecrits);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::string("cannot write to standard output: ") + std::strerror(errno);
        ecrits += static_cast<std::size_t>(n);
    }
    return "";
}

// Rule: nothing is written unless the whole picture is.
std::string ecrit(const options& o, const std::vector<uint8_t>& octets) {
    if (octets.empty()) return "cannot make the picture";
    if (o.sortie == "-") return ecrit_sur_la_sortie(octets);
    if (est_la_bibliotheque(o.sortie, nom_bibliotheque(o)))
        return "cannot write " + o.sortie + ": it is the function library";
    const std::string faute = ecrit_fichier_entier(o.sortie.c_str(), octets);
    return faute.empty() ? "" : "cannot write " + o.sortie + ": " + faute;
}

// The steps in order; the first fault ends them, before anything is written.
std::string dessine_et_ecrit(const options& o, remarques& r) {
    if (o.sortie == "-" && isatty(STDOUT_FILENO))
        return "the picture is not written to a terminal: redirect the standard output";
    std::vector<forme> formes;
    if (o.format == type_image::svg) note_formes(&formes);
    const std::string faute = dessine(o, r);
    note_formes(nullptr);
    if (!faute.empty()) return faute;
    return ecrit(o, image(o, formes));
}

}  // namespace

int dessine_entree(const options& o) {
    remarques r;
    const std::string faute = dessine_et_ecrit(o, r);
    if (faute.empty())
        for (const std::string& remarque : r)
            std::fprintf(stderr, "plovix: warning: %s\n", lisible_au_terminal(remarque).c_str());
    if (faute.empty()) return 0;
    std::fprintf(stderr, "plovix: %s\n", lisible_au_terminal(faute).c_str());
    return SORTIE_FAUTE;
}

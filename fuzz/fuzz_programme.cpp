// The whole program on the headless screen, fed a script made of the input:
// clicks on the centres of the buttons of every panel (the library panel and
// the message box included), clicks and drags anywhere, held or released
// buttons, keys, extended keys, typed text, pauses of the clock and another
// program's Save of one entry into the same folder. An input
// may start with a library file for the working folder, or with special files
// under the names the program writes (a directory, a FIFO, a read-only file,
// a link). Each input runs in a fresh working folder from the settings of a
// fresh start. A crash, a sanitizer report, a run that polls far more than its
// script accounts for (an endless loop), a blocked open (the fuzzer's
// timeout), a file left in the folder besides the library, the image and what
// the input placed (a temporary file not removed), or a change to the file a
// link leads to or to a read-only library, or a library that the programs
// made and is not whole entries in CR LF stops the fuzzer.
//
// Input: ['L', length low, length high, library bytes...] or ['S', flags]
// (see amenagement), then steps, each an opcode byte and its arguments (see
// ajoute_evenement; the opcode AUTRE_SAUVEGARDE and an entry's number: the
// other program's Save).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "eval/EVAL.h"
#include "platform/GRAPH.h"
#include "platform/headless.h"
#include "plot2d/PLOT2D.h"
#include "reglages/REGLAGES.h"
#include "shell/SHELL.h"
#include "storage/STORAGE.h"
#include "widgets/FENETRE.h"

namespace {

constexpr int EVENEMENTS_MAX = 400;              // script steps taken from one input
constexpr std::size_t BIBLIOTHEQUE_MAX = 16384;  // bytes of the library file
// Idle polls once the script has run out: the run has ended, waiting for input.
constexpr long POLLS_AU_REPOS = 3000;
// Polls that one step of the script may account for: a curve of 32 767
// divisions polls once a sample, a surface of 80 x 80 once a facet, and a
// wait holds the mouse for up to 510 events of 4 polls.
constexpr long POLLS_PAR_EVENEMENT = 40000;
constexpr int OK_X = 255, OK_Y = 226;  // the message box's OK
// The opcode of another program's Save: a value of the mouse's step, so that
// the seeds keep their meaning but for it.
constexpr uint8_t AUTRE_SAUVEGARDE = 0xFF;
constexpr int LIGNES_ENTREE = 14;  // the lines of one entry in the library file

// The bytes of the input, read once; past the end every byte reads as 0.
struct lecteur {
    const uint8_t* p;
    std::size_t reste;
    uint8_t octet() {
        if (reste == 0) return 0;
        --reste;
        return *p++;
    }
    int mot() {
        const int bas = octet();
        return bas | octet() << 8;
    }
};

struct point_ecran {
    int x, y;
};

// The centres of the buttons of the main panel, the parameters panel and the
// library panel, and the message box's OK.
std::vector<point_ecran> centres;

// Adds the centre of every button of the table as it is laid out now.
void ajoute_centres() {
    for (short i = 1; i <= widgets.bt[0].x1; ++i)
        centres.push_back({(widgets.bt[i].x1 + widgets.bt[i].x2) / 2, (widgets.bt[i].y1 + widgets.bt[i].y2) / 2});
}

// Lays each panel out once to take its centres, then puts the settings back.
void releve_centres() {
    for (short panneau : {panneau_principal, panneau_parametres}) {
        etat_de_depart();
        reglages.fen_principale = panneau;
        initialise();
        ajoute_centres();
    }
    boutons_disque();
    ajoute_centres();
    centres.push_back({OK_X, OK_Y});
    etat_de_depart();
}

// A point of the screen from two words of the input.
point_ecran n_importe_ou(lecteur& l) { return {l.mot() % ECRAN_L, l.mot() % ECRAN_H}; }

// Characters of formulas and numbers, with a few others.
constexpr char alphabet[] = "0123456789.+-*/^()TUXYZtuABCDEFGHIJKLMNOPQRSVW,E !\"#$%&'=<>?@[]_|~";

// Scan codes the program knows, and one of the input's own.
int scan(lecteur& l) {
    constexpr int connus[] = {0x3B, 0x3C, 0x2D, 75, 77, 72, 80, 83, 71, 79};
    const uint8_t o = l.octet();
    return o < 200 ? connus[o % std::size(connus)] : o;
}

// The mouse as the script last left it.
struct souris_scriptee {
    int x = 0, y = 0, boutons = 0;
    void pose(int nx, int ny, int nb) {
        x = nx;
        y = ny;
        boutons = nb;
        headless::souris(x, y, boutons);
    }
};

// ---- Another program's Save -----------------------------------------------------

// The lines of the library file without their CR LF, if it is a regular file
// of whole entries in CR LF; nothing otherwise.
std::vector<std::string> entrees_sur_disque() {
    struct stat etat {};
    if (lstat(NOM_BIBLIOTHEQUE, &etat) != 0 || !S_ISREG(etat.st_mode)) return {};
    std::ifstream f(NOM_BIBLIOTHEQUE, std::ios::binary);
    std::vector<std::string> lignes;
    for (std::string ligne; std::getline(f, ligne);) {
        if (ligne.empty() || ligne.back() != '\r') return {};
        ligne.pop_back();
        lignes.push_back(ligne);
    }
    if (!f.eof() || lignes.size() != static_cast<std::size_t>(nbr_entrees * LIGNES_ENTREE)) return {};
    return lignes;
}

// The lines of an entry that a new library holds.
std::vector<std::string> entree_neuve() {
    return {"EMPTY",   "EMPTY",    "EMPTY",    "EMPTY",    "tmin=-10", "tmax=10", "umin=-10",
            "umax=10", "0.000000", "0.000000", "0.000000", "0.000000", "0",       "0"};
}

// Rule: the other program saves entry k, a name and a function of its own,
// over what the disk holds, under the lock and through a file of its own that
// then takes the library's name, as a Save does. A missing library is created
// whole; where it is no regular file of whole entries, that Save fails and
// leaves it.
void sauvegarde_autre(int k) {
    struct stat etat {};
    const bool absente = lstat(NOM_BIBLIOTHEQUE, &etat) != 0;
    std::vector<std::string> lignes = entrees_sur_disque();
    if (lignes.empty()) {
        if (!absente) return;
        for (int e = 0; e < nbr_entrees; ++e)
            for (const std::string& ligne : entree_neuve()) lignes.push_back(ligne);
    }
    const std::array<std::string, 3> entree = {"Other" + std::to_string(k), "x(t)=COS(T)", "y(t)=SIN(T)"};
    std::copy(entree.begin(), entree.end(), lignes.begin() + k * LIGNES_ENTREE);
    const int verrou = open(NOM_BIBLIOTHEQUE, O_RDONLY | O_CLOEXEC);
    if (verrou >= 0) flock(verrou, LOCK_EX);
    const std::string temporaire = std::string(NOM_BIBLIOTHEQUE) + ".other";
    {
        std::ofstream f(temporaire, std::ios::binary);
        for (const std::string& ligne : lignes) f << ligne << "\r\n";
    }
    if (std::rename(temporaire.c_str(), NOM_BIBLIOTHEQUE) != 0) std::abort();
    if (verrou >= 0) close(verrou);
}

// ---- The script --------------------------------------------------------------

// One step of the script from the opcode byte and its arguments.
void ajoute_evenement(lecteur& l, souris_scriptee& m) {
    const uint8_t code = l.octet();
    if (code == AUTRE_SAUVEGARDE) {
        const int k = l.octet() % nbr_entrees;
        headless::appel([k] { sauvegarde_autre(k); });
        return;
    }
    switch (code % 8) {
    case 0:
    case 1: {  // a click on a button's centre
        const point_ecran p = centres[l.octet() % centres.size()];
        m.pose(p.x, p.y, 1);
        m.pose(p.x, p.y, 0);
        break;
    }
    case 2: {  // a click anywhere with any mouse button
        const point_ecran p = n_importe_ou(l);
        m.pose(p.x, p.y, 1 + l.octet() % 7);
        m.pose(p.x, p.y, 0);
        break;
    }
    case 3: {  // a drag in four steps
        const point_ecran a = n_importe_ou(l), b = n_importe_ou(l);
        for (int k = 0; k <= 4; ++k) m.pose(a.x + (b.x - a.x) * k / 4, a.y + (b.y - a.y) * k / 4, 1);
        m.pose(b.x, b.y, 0);
        break;
    }
    case 4: headless::touche(l.octet()); break;  // any key, 0 included
    case 5: headless::touche_etendue(scan(l)); break;
    case 6: {  // a text typed and confirmed
        const int n = l.octet() % 24;
        for (int k = 0; k < n; ++k) headless::touche(alphabet[l.octet() % (sizeof alphabet - 1)]);
        headless::touche(13);
        break;
    }
    default: {  // the mouse held or let go somewhere, or a wait
        const uint8_t o = l.octet();
        if (o & 1) {
            // The mouse stays as it is for 2 o events while the clock moves on 4 o ms:
            // time for a drawing to end, or for a late press to be late no more.
            headless::pause(o * 4);
            for (int k = 0; k < 2 * o; ++k) headless::souris(m.x, m.y, m.boutons);
        } else {
            const point_ecran p = n_importe_ou(l);
            m.pose(p.x, p.y, o >> 5);
        }
        break;
    }
    }
}

// A working folder of its own for one input, removed afterwards.
struct dossier_neuf {
    std::filesystem::path avant = std::filesystem::current_path();
    std::filesystem::path chemin;
    dossier_neuf() {
        std::string modele = (std::filesystem::temp_directory_path() / "plovix_fuzz_XXXXXX").string();
        if (mkdtemp(modele.data()) == nullptr) std::abort();
        chemin = modele;
        std::filesystem::current_path(chemin);
    }
    ~dossier_neuf() {
        std::filesystem::current_path(avant);
        std::error_code ignore;
        std::filesystem::remove_all(chemin, ignore);
    }
    dossier_neuf(const dossier_neuf&) = delete;
    dossier_neuf& operator=(const dossier_neuf&) = delete;
};

// Stops the fuzzer on a broken promise about a file of the working folder.
[[noreturn]] void faute(const char* quoi, const std::string& nom) {
    std::fprintf(stderr, "%s: %s\n", quoi, nom.c_str());
    std::abort();
}

// What the input places in the working folder before the run, and what must
// hold of it afterwards.
struct amenagement {
    enum : uint8_t {
        bibliotheque_dossier = 1,
        bibliotheque_fifo = 2,
        image_dossier = 4,
        image_fifo = 8,
        temporaire_dossier = 16,  // a directory named as the old temporary file
        image_lien = 32,          // PLOVIX.BMP a link to a file of the folder
        bibliotheque_lecture_seule = 64,
    };
    static constexpr const char* cible = "cible";  // the file the link leads to
    static constexpr char contenu_cible[] = "not an image";
    uint8_t drapeaux = 0;
    bool bibliotheque_apportee = false;  // the input brought a library file of its own
    std::vector<std::string> places;     // names the input put there

    // Places what the flags ask for; of two kinds asked under one name, the first listed wins.
    void place(uint8_t d) {
        drapeaux = d;
        const std::string temporaire = std::string(NOM_BIBLIOTHEQUE) + ".tmp";
        if (d & bibliotheque_dossier) cree_dossier(NOM_BIBLIOTHEQUE);
        else if (d & bibliotheque_fifo) cree_fifo(NOM_BIBLIOTHEQUE);
        else if (d & bibliotheque_lecture_seule) cree_fichier(NOM_BIBLIOTHEQUE, "", 0444);
        if (d & image_dossier) cree_dossier(FICHIER_EXPORT);
        else if (d & image_fifo) cree_fifo(FICHIER_EXPORT);
        else if (d & image_lien) {
            cree_fichier(cible, contenu_cible, 0644);
            if (symlink(cible, FICHIER_EXPORT) != 0) std::abort();
        }
        if (d & temporaire_dossier) cree_dossier(temporaire);
    }

    // Nothing but the library, the image and what was placed is left (every
    // Save and export removes its temporary file, whatever happened); the
    // file behind the link and a read-only library are as they were; a
    // library that only the programs wrote is whole entries in CR LF.
    void verifie(const std::filesystem::path& dossier) const {
        for (const auto& f : std::filesystem::directory_iterator(dossier)) {
            const std::string nom = f.path().filename().string();
            if (nom == NOM_BIBLIOTHEQUE || nom == FICHIER_EXPORT) continue;
            if (std::find(places.begin(), places.end(), nom) == places.end()) faute("left in the working folder", nom);
        }
        if ((drapeaux & image_lien) && !(drapeaux & (image_dossier | image_fifo)) && lit(cible) != contenu_cible)
            faute("written through the link", cible);
        struct stat etat {};
        if ((drapeaux & bibliotheque_lecture_seule) && !(drapeaux & (bibliotheque_dossier | bibliotheque_fifo)) &&
            (lstat(NOM_BIBLIOTHEQUE, &etat) != 0 || (etat.st_mode & 0777) != 0444 || etat.st_size != 0))
            faute("the read-only library changed", NOM_BIBLIOTHEQUE);
        const bool faite_ici = !bibliotheque_apportee &&
                               !(drapeaux & (bibliotheque_dossier | bibliotheque_fifo | bibliotheque_lecture_seule));
        if (faite_ici && lstat(NOM_BIBLIOTHEQUE, &etat) == 0 && entrees_sur_disque().empty())
            faute("a library of broken entries", NOM_BIBLIOTHEQUE);
    }

private:
    void cree_dossier(const std::string& nom) {
        if (mkdir(nom.c_str(), 0755) != 0) std::abort();
        places.push_back(nom);
    }
    void cree_fifo(const std::string& nom) {
        if (mkfifo(nom.c_str(), 0644) != 0) std::abort();
        places.push_back(nom);
    }
    void cree_fichier(const std::string& nom, const char* texte, mode_t mode) {
        std::FILE* f = std::fopen(nom.c_str(), "wb");
        if (f == nullptr) std::abort();
        std::fputs(texte, f);
        std::fclose(f);
        if (chmod(nom.c_str(), mode) != 0) std::abort();
        places.push_back(nom);
    }
    static std::string lit(const char* nom) {
        std::string texte;
        if (std::FILE* f = std::fopen(nom, "rb")) {
            for (int c; (c = std::fgetc(f)) != EOF;) texte.push_back(static_cast<char>(c));
            std::fclose(f);
        }
        return texte;
    }
};

// A library file or special files at the head of the input go into the
// working folder.
void prepare_dossier(lecteur& l, amenagement& a) {
    if (l.reste == 0) return;
    if (*l.p == 'S') {
        l.octet();
        a.place(l.octet());
        return;
    }
    if (*l.p != 'L') return;
    l.octet();
    a.bibliotheque_apportee = true;
    const std::size_t n = std::min({static_cast<std::size_t>(l.mot()), l.reste, BIBLIOTHEQUE_MAX});
    std::FILE* f = std::fopen(NOM_BIBLIOTHEQUE, "wb");
    if (f == nullptr) std::abort();
    std::fwrite(l.p, 1, n, f);
    std::fclose(f);
    l.p += n;
    l.reste -= n;
}

}  // namespace

// The button centres, once for the whole run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    releve_centres();
    return 0;
}

// One run of the program from a fresh start on the script of the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    const dossier_neuf dossier;
    lecteur l{donnees, taille};
    amenagement a;
    prepare_dossier(l, a);

    headless::demarre();
    etat_de_depart();
    nouvelle_bibliotheque();
    for (changements& c : biblio.entree_changee) c = {};
    souris_scriptee m;
    int n = 0;
    for (; n < EVENEMENTS_MAX && l.reste > 0; ++n) ajoute_evenement(l, m);
    headless::limite_attente(POLLS_AU_REPOS);
    headless::limite_polls(POLLS_AU_REPOS + (n + 1) * POLLS_PAR_EVENEMENT);

    try {
        plovix_main();
    } catch (const headless::Sortie&) {
    } catch (const headless::Bloque&) {
    } catch (const headless::Interminable&) {
        std::fprintf(stderr, "endless run: %ld polls for %d steps of the script\n", headless::polls(), n);
        std::abort();
    }
    // A run that stopped inside trace mode or a drawing leaves its trees.
    for (noeud** arbre : {&arbres.fx, &arbres.fy, &arbres.fz}) {
        detruit(*arbre);
        *arbre = nullptr;
    }
    a.verifie(dossier.chemin);
    return 0;
}

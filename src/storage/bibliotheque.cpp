// The function library file: 15 entries of 14 values, one value a line, read
// back as white-space separated tokens. This file stands on the C library and
// POSIX alone, so that the reader can be exercised on its own.
#include "storage/STORAGE.h"

#include "plot3d/PLOT3D.h"
#include "reglages/REGLAGES.h"
#include "storage/fichiers.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <thread>

etat_bibliotheque biblio;
const char* const NOM_BIBLIOTHEQUE = "PLX-15.DAT";

namespace {

constexpr int longueur_mot = 79;  // what an 80-byte text holds
constexpr char vide[] = "EMPTY";

using texte = char[80];

// Space, every control character and DEL separate tokens: no editor puts
// them into a text, and a NUL inside a token would hide the rest of it.
bool separe(int c) { return c <= ' ' || c == 127; }

// The next token, cut to 79 characters (the rest of it is skipped, so that
// the values after it keep their places); false at the end of the file.
bool lit_mot(std::FILE* f, texte& mot) {
    int c = std::getc(f);
    while (c != EOF && separe(c)) c = std::getc(f);
    if (c == EOF) return false;
    int n = 0;
    while (c != EOF && !separe(c)) {
        if (n < longueur_mot) mot[n++] = static_cast<char>(c);
        c = std::getc(f);
    }
    mot[n] = '\0';
    return true;
}

void lit_texte(std::FILE* f, texte& dest, const char* defaut) {
    texte mot;
    copie(dest, lit_mot(f, mot) ? mot : defaut);
}

// A token that is not a whole finite number gives the default.
float lit_reel(std::FILE* f, float defaut) {
    texte mot;
    if (!lit_mot(f, mot)) return defaut;
    char* fin = nullptr;
    const float v = std::strtof(mot, &fin);
    if (fin == mot || *fin != '\0' || !std::isfinite(v)) return defaut;
    return v;
}

// A whole integer token, held within the 16-bit range; anything else gives the default.
short lit_entier(std::FILE* f, short defaut) {
    texte mot;
    if (!lit_mot(f, mot)) return defaut;
    char* fin = nullptr;
    const long v = std::strtol(mot, &fin, 10);
    if (fin == mot || *fin != '\0') return defaut;
    if (v > SHRT_MAX) return SHRT_MAX;
    if (v < SHRT_MIN) return SHRT_MIN;
    return static_cast<short>(v);
}

// An empty text would leave an empty line, which the reader does not see as a value.
const char* texte_ecrit(const char* t) { return t[0] != '\0' ? t : vide; }

// The library in memory written through a temporary file beside the target,
// which reaches the disk before it takes the target's name: a crash or a full
// disk leaves either the old file or the new one, never a part of it.
bool publie(const std::string& cible, pose p) {
    remplacement r(cible);
    return r.flux() != nullptr && ecrit_entrees(r.flux()) && r.termine(p);
}

// One entry lifted out of the parallel arrays, to be put back whole.
struct entree {
    texte nom, xx, yy, zz, tmi, tma, umi, uma;
    float xmi, xma, ymi, yma;
    short pas, dess;
};
using bibliotheque = std::array<entree, nbr_entrees>;

bibliotheque prend_bibliotheque() {
    bibliotheque b{};
    for (int k = 0; k < nbr_entrees; ++k) {
        entree& e = b[k];
        copie(e.nom, biblio.nom[k]);
        copie(e.xx, biblio.xx[k]);
        copie(e.yy, biblio.yy[k]);
        copie(e.zz, biblio.zz[k]);
        copie(e.tmi, biblio.tmi[k]);
        copie(e.tma, biblio.tma[k]);
        copie(e.umi, biblio.umi[k]);
        copie(e.uma, biblio.uma[k]);
        e.xmi = biblio.xmi[k];
        e.xma = biblio.xma[k];
        e.ymi = biblio.ymi[k];
        e.yma = biblio.yma[k];
        e.pas = biblio.PAS[k];
        e.dess = biblio.DESS[k];
    }
    return b;
}

// Everything of an entry but its name: what Import stores.
void pose_fonction(int k, const entree& e) {
    copie(biblio.xx[k], e.xx);
    copie(biblio.yy[k], e.yy);
    copie(biblio.zz[k], e.zz);
    copie(biblio.tmi[k], e.tmi);
    copie(biblio.tma[k], e.tma);
    copie(biblio.umi[k], e.umi);
    copie(biblio.uma[k], e.uma);
    biblio.xmi[k] = e.xmi;
    biblio.xma[k] = e.xma;
    biblio.ymi[k] = e.ymi;
    biblio.yma[k] = e.yma;
    biblio.PAS[k] = e.pas;
    biblio.DESS[k] = e.dess;
}

void pose_entree(int k, const entree& e) {
    copie(biblio.nom[k], e.nom);
    pose_fonction(k, e);
}

constexpr int essais_verrou = 150;                            // another program's Save holds the lock for milliseconds:
constexpr auto pause_verrou = std::chrono::milliseconds(20);  // 3 s of trying before giving up

// The library file on disk, opened and locked for the length of a Save.
// A Save that held the lock may have put a new file at the name meanwhile:
// the lock is then taken again on that one, the library now.
class verrou {
public:
    enum class etat { pris, absent, occupe, rate };

    explicit verrou(const std::string& cible) {
        for (int essai = 0; essai < essais_verrou; ++essai) {
            const int fd = ouvre_en_lecture(cible.c_str());
            if (fd < 0) {
                etat_ = errno == ENOENT ? etat::absent : etat::rate;
                return;
            }
            // Held by another program: tried again. A file system without
            // locks fails otherwise, and saves as before, unlocked.
            if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
                close(fd);
                std::this_thread::sleep_for(pause_verrou);
                continue;
            }
            if (meme_fichier(fd, cible)) {
                garde(fd);
                return;
            }
            close(fd);
        }
        etat_ = etat::occupe;
    }
    ~verrou() {
        if (fichier_ != nullptr) std::fclose(fichier_);
    }
    verrou(const verrou&) = delete;
    verrou& operator=(const verrou&) = delete;

    etat ou() const { return etat_; }
    std::FILE* fichier() const { return fichier_; }  // the locked file, to be read; nullptr unless pris

private:
    static bool meme_fichier(int fd, const std::string& cible) {
        struct stat ouvert {
        }, nomme{};
        return fstat(fd, &ouvert) == 0 && stat(cible.c_str(), &nomme) == 0 && ouvert.st_dev == nomme.st_dev &&
               ouvert.st_ino == nomme.st_ino;
    }
    void garde(int fd) {
        fichier_ = fdopen(fd, "rb");
        if (fichier_ != nullptr) {
            etat_ = etat::pris;
        } else {
            close(fd);
            etat_ = etat::rate;
        }
    }

    etat etat_ = etat::rate;
    std::FILE* fichier_ = nullptr;
};

}  // namespace

void lit_bibliotheque(std::FILE* f) {
    for (int k = 0; k < nbr_entrees; ++k) {
        lit_texte(f, biblio.nom[k], vide);
        lit_texte(f, biblio.xx[k], vide);
        lit_texte(f, biblio.yy[k], vide);
        lit_texte(f, biblio.zz[k], vide);
        lit_texte(f, biblio.tmi[k], "tmin=-10");
        lit_texte(f, biblio.tma[k], "tmax=10");
        lit_texte(f, biblio.umi[k], "umin=-10");
        lit_texte(f, biblio.uma[k], "umax=10");
        biblio.xmi[k] = lit_reel(f, -10);
        biblio.xma[k] = lit_reel(f, 10);
        biblio.ymi[k] = lit_reel(f, -10);
        biblio.yma[k] = lit_reel(f, 10);
        biblio.PAS[k] = lit_entier(f, 50);
        biblio.DESS[k] = lit_entier(f, 0);
    }
}

void nouvelle_bibliotheque() {
    for (int k = 0; k < nbr_entrees; ++k) {
        copie(biblio.nom[k], vide);
        copie(biblio.xx[k], vide);
        copie(biblio.yy[k], vide);
        copie(biblio.zz[k], vide);
        copie(biblio.tmi[k], "tmin=-10");
        copie(biblio.tma[k], "tmax=10");
        copie(biblio.umi[k], "umin=-10");
        copie(biblio.uma[k], "umax=10");
        biblio.xmi[k] = biblio.xma[k] = biblio.ymi[k] = biblio.yma[k] = 0;
        biblio.PAS[k] = biblio.DESS[k] = 0;
    }
}

bool ecrit_entrees(std::FILE* f) {
    for (int k = 0; k < nbr_entrees; ++k) {
        for (const char* t : {biblio.nom[k], biblio.xx[k], biblio.yy[k], biblio.zz[k], biblio.tmi[k], biblio.tma[k],
                              biblio.umi[k], biblio.uma[k]})
            std::fprintf(f, "%s\r\n", texte_ecrit(t));
        for (const float v : {biblio.xmi[k], biblio.xma[k], biblio.ymi[k], biblio.yma[k]})
            std::fprintf(f, "%f\r\n", static_cast<double>(v));
        std::fprintf(f, "%d\r\n%d\r\n", biblio.PAS[k], biblio.DESS[k]);
    }
    return std::ferror(f) == 0;
}

// Only a missing file is created, and only where no other program created
// one meanwhile: one that exists but cannot be read is the user's, and is
// not replaced. Nothing but a regular file is opened, so a FIFO or a device
// of that name cannot hold the program.
bool charge_bibliotheque(const char* chemin) {
    for (changements& c : biblio.entree_changee) c = {};
    int fd = ouvre_en_lecture(chemin);
    if (fd < 0) {
        if (errno != ENOENT) return false;
        nouvelle_bibliotheque();
        if (!publie(suit_liens(chemin), pose::si_absent)) return false;
        fd = ouvre_en_lecture(chemin);
        if (fd < 0) return false;
    }
    std::FILE* f = fdopen(fd, "rb");
    if (f == nullptr) {
        close(fd);
        return false;
    }
    lit_bibliotheque(f);
    std::fclose(f);
    return true;
}

// Two windows in one folder lose nothing: under the lock, what the disk holds
// is read, what was changed here is put over it (a name, a function, or
// both), and that goes back. On any failure the memory is left as it was. A
// library with hard links is refused: the new file would take one of its
// names and leave the old bytes under the others, and writing it in place
// would give up the whole-or-nothing save.
sauvegarde sauve_bibliotheque(const char* chemin) {
    const std::string cible = suit_liens(chemin);
    if (genre_de(cible.c_str()) == genre::special) return sauvegarde::ratee;
    if (lecture_seule(cible.c_str())) return sauvegarde::protegee;
    if (autres_noms(cible.c_str())) return sauvegarde::liee;
    const verrou v(cible);
    if (v.ou() == verrou::etat::occupe) return sauvegarde::occupee;
    if (v.ou() == verrou::etat::rate) return sauvegarde::ratee;

    const bibliotheque ici = prend_bibliotheque();
    if (v.fichier() != nullptr) {
        lit_bibliotheque(v.fichier());
        for (int k = 0; k < nbr_entrees; ++k) {
            if (biblio.entree_changee[k].nom) copie(biblio.nom[k], ici[k].nom);
            if (biblio.entree_changee[k].fonction) pose_fonction(k, ici[k]);
        }
    }
    if (!publie(cible, pose::remplace)) {
        for (int k = 0; k < nbr_entrees; ++k) pose_entree(k, ici[k]);
        return sauvegarde::ratee;
    }
    for (changements& c : biblio.entree_changee) c = {};
    return sauvegarde::faite;
}

bool entree_definie(int k) {
    assert(k >= 0 && k < nbr_entrees);
    return std::strcmp(biblio.xx[k], "EMPTY") != 0 && std::strcmp(biblio.xx[k], "VIDE") != 0;
}

bool entree_3d(int k) { return entree_definie(k) && std::strcmp(biblio.zz[k], "EMPTY") != 0; }

// A count of 1 to 4 is drawn as it is, coarse as it looks; one below 1 names
// no division at all and gives the fewest that Div. entry gives. A surface
// takes at most 80 divisions.
short pas_entree(int k) {
    assert(k >= 0 && k < nbr_entrees);
    short p = biblio.PAS[k] < 1 ? pas_minimal : biblio.PAS[k];
    if (entree_3d(k) && p > nbr_max) p = nbr_max;
    return p;
}

short dessin_entree(int k) {
    assert(k >= 0 && k < nbr_entrees);
    return biblio.DESS[k] >= 0 && biblio.DESS[k] <= 2 ? biblio.DESS[k] : 0;
}

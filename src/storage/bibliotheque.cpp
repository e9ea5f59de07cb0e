// The function library file: 15 entries of 14 values, one value a line, read
// back as white-space separated tokens. This file stands on the C library and
// POSIX alone, so that the reader can be exercised on its own.
#include "storage/STORAGE.h"
#include "shell/SHELL.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

char nom[nbr_entrees][80];
char xx[nbr_entrees][80], yy[nbr_entrees][80], zz[nbr_entrees][80];
char tmi[nbr_entrees][80], tma[nbr_entrees][80], umi[nbr_entrees][80], uma[nbr_entrees][80];
float xmi[nbr_entrees], xma[nbr_entrees], ymi[nbr_entrees], yma[nbr_entrees];
short PAS[nbr_entrees], DESS[nbr_entrees];
const char* const NOM_BIBLIOTHEQUE = "PLX-15.DAT";

namespace {

constexpr int longueur_mot = 79;   // what an 80-byte text holds
constexpr char vide[] = "EMPTY";
constexpr short pas_min = 5;
constexpr short pas_max_3d = 80;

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

std::string dossier_de(const std::string& chemin) {
    const std::size_t barre = chemin.rfind('/');
    if (barre == std::string::npos) return ".";
    if (barre == 0) return "/";
    return chemin.substr(0, barre);
}

// After the rename, the directory entry itself is flushed to disk; a failure
// here leaves the new file in place, so it is not reported.
void synchronise_dossier(const std::string& dossier) {
    const int fd = open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

void lit_bibliotheque(std::FILE* f) {
    for (int k = 0; k < nbr_entrees; ++k) {
        lit_texte(f, nom[k], vide);
        lit_texte(f, xx[k], vide);
        lit_texte(f, yy[k], vide);
        lit_texte(f, zz[k], vide);
        lit_texte(f, tmi[k], "tmin=-10");
        lit_texte(f, tma[k], "tmax=10");
        lit_texte(f, umi[k], "umin=-10");
        lit_texte(f, uma[k], "umax=10");
        xmi[k] = lit_reel(f, -10);
        xma[k] = lit_reel(f, 10);
        ymi[k] = lit_reel(f, -10);
        yma[k] = lit_reel(f, 10);
        PAS[k] = lit_entier(f, 50);
        DESS[k] = lit_entier(f, 0);
    }
}

void nouvelle_bibliotheque() {
    for (int k = 0; k < nbr_entrees; ++k) {
        copie(nom[k], vide);
        copie(xx[k], vide);
        copie(yy[k], vide);
        copie(zz[k], vide);
        copie(tmi[k], "tmin=-10");
        copie(tma[k], "tmax=10");
        copie(umi[k], "umin=-10");
        copie(uma[k], "umax=10");
        xmi[k] = xma[k] = ymi[k] = yma[k] = 0;
        PAS[k] = DESS[k] = 0;
    }
}

bool ecrit_entrees(std::FILE* f) {
    for (int k = 0; k < nbr_entrees; ++k) {
        for (const char* t : {nom[k], xx[k], yy[k], zz[k], tmi[k], tma[k], umi[k], uma[k]})
            std::fprintf(f, "%s\r\n", texte_ecrit(t));
        for (const float v : {xmi[k], xma[k], ymi[k], yma[k]})
            std::fprintf(f, "%f\r\n", static_cast<double>(v));
        std::fprintf(f, "%d\r\n%d\r\n", PAS[k], DESS[k]);
    }
    return std::ferror(f) == 0;
}

// The new library goes to a temporary file beside the old one, reaches the
// disk, and only then takes the old one's name: a crash or a full disk leaves
// either the old file or the new one, never a part of it.
bool ecrit_bibliotheque(const char* chemin) {
    const std::string temporaire = std::string(chemin) + ".tmp";
    if (unlink(temporaire.c_str()) != 0 && errno != ENOENT) return false;
    const int fd = open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    std::FILE* f = fdopen(fd, "wb");
    if (f == nullptr) {
        close(fd);
        unlink(temporaire.c_str());
        return false;
    }
    bool ecrit = ecrit_entrees(f) && std::fflush(f) == 0 && fsync(fileno(f)) == 0;
    ecrit = std::fclose(f) == 0 && ecrit;
    if (!ecrit || std::rename(temporaire.c_str(), chemin) != 0) {
        unlink(temporaire.c_str());
        return false;
    }
    synchronise_dossier(dossier_de(chemin));
    return true;
}

// Only a missing file is created: one that exists but cannot be read is the
// user's, and is not replaced.
bool charge_bibliotheque(const char* chemin) {
    std::FILE* f = std::fopen(chemin, "rb");
    if (f == nullptr) {
        if (errno != ENOENT) return false;
        nouvelle_bibliotheque();
        if (!ecrit_bibliotheque(chemin)) return false;
        f = std::fopen(chemin, "rb");
        if (f == nullptr) return false;
    }
    struct stat etat {};
    if (fstat(fileno(f), &etat) != 0 || !S_ISREG(etat.st_mode)) {
        std::fclose(f);
        return false;
    }
    lit_bibliotheque(f);
    std::fclose(f);
    return true;
}

bool entree_definie(int k) { return std::strcmp(xx[k], "EMPTY") != 0 && std::strcmp(xx[k], "VIDE") != 0; }

bool entree_3d(int k) { return entree_definie(k) && std::strcmp(zz[k], "EMPTY") != 0; }

// A count below 5 draws nothing useful; a surface takes at most 80 divisions.
short pas_entree(int k) {
    short p = PAS[k] < pas_min ? pas_min : PAS[k];
    if (entree_3d(k) && p > pas_max_3d) p = pas_max_3d;
    return p;
}

short dessin_entree(int k) { return DESS[k] >= 0 && DESS[k] <= 2 ? DESS[k] : 0; }

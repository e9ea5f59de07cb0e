// Files of the storage, opened and replaced without surprises. This file
// stands on the C library and POSIX alone.
#include "storage/fichiers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>
#include <utility>

namespace {

constexpr int liens_max = 40;    // as many links as the system itself follows
constexpr int essais_nom = 100;  // temporary names tried before giving up
constexpr int longueur_suffixe = 6;
constexpr mode_t droits = 0777;    // the permission bits a replaced file keeps
constexpr mode_t ecriture = 0222;  // write permission for anyone
constexpr char fin_temporaire[] = ".tmp";
// A temporary file this old is no save at work (those take milliseconds)
// but one that a killed program left.
constexpr std::time_t age_reste = 10 * 60;

std::string dossier_de(const std::string& chemin) {
    const std::size_t barre = chemin.rfind('/');
    if (barre == std::string::npos) return ".";
    if (barre == 0) return "/";
    return chemin.substr(0, barre);
}

std::string nom_seul(const std::string& chemin) {
    const std::size_t barre = chemin.rfind('/');
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

bool signe_suffixe(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// A name that a temporary file of this target takes: the target's name, a
// dot, six letters or digits, ".tmp".
bool nom_temporaire_de(const std::string& nom, const std::string& cible) {
    const std::size_t debut = cible.size() + 1;
    if (nom.size() != debut + longueur_suffixe + std::strlen(fin_temporaire)) return false;
    if (nom.compare(0, cible.size(), cible) != 0 || nom[cible.size()] != '.') return false;
    for (std::size_t i = debut; i < debut + longueur_suffixe; ++i)
        if (!signe_suffixe(nom[i])) return false;
    return nom.compare(debut + longueur_suffixe, std::string::npos, fin_temporaire) == 0;
}

// The temporary files of this target that killed programs left behind:
// regular files under the target's temporary names, untouched for long.
// What cannot be removed (another user's) stays.
void efface_restes(const std::string& cible) {
    const std::string dossier = dossier_de(cible);
    const std::string nom_cible = nom_seul(cible);
    DIR* d = opendir(dossier.c_str());
    if (d == nullptr) return;
    const std::time_t maintenant = std::time(nullptr);
    while (const dirent* e = readdir(d)) {
        if (!nom_temporaire_de(e->d_name, nom_cible)) continue;
        const std::string chemin = dossier + "/" + e->d_name;
        struct stat etat {};
        if (lstat(chemin.c_str(), &etat) == 0 && S_ISREG(etat.st_mode) && maintenant - etat.st_mtime > age_reste)
            unlink(chemin.c_str());
    }
    closedir(d);
}

// Six letters or digits drawn from the system's entropy at every call, so
// that programs started together, or forked from one, draw different ones.
std::string suffixe_au_hasard() {
    static constexpr char signes[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device hasard;
    std::uniform_int_distribution<std::size_t> choix(0, sizeof signes - 2);
    std::string s;
    for (int i = 0; i < longueur_suffixe; ++i) s += signes[choix(hasard)];
    return s;
}

// After the rename, the directory entry itself is flushed to disk; a failure
// here leaves the new file in place, so it is not reported.
void synchronise_dossier(const std::string& dossier) {
    const int fd = open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The temporary file takes the name only where nothing has it. A folder whose
// file system makes no hard links gets a rename once the name is seen free.
bool pose_si_absent(const std::string& temporaire, const std::string& cible) {
    if (link(temporaire.c_str(), cible.c_str()) == 0 || errno == EEXIST) {
        unlink(temporaire.c_str());
        return true;
    }
    struct stat etat {};
    if (lstat(cible.c_str(), &etat) == 0) {
        unlink(temporaire.c_str());
        return true;
    }
    return std::rename(temporaire.c_str(), cible.c_str()) == 0;
}

}  // namespace

// Only a name that nothing has is absent; one that cannot be looked at is no
// file to use either.
genre genre_de(const char* chemin) {
    struct stat etat {};
    if (stat(chemin, &etat) != 0) return errno == ENOENT ? genre::absent : genre::special;
    return S_ISREG(etat.st_mode) ? genre::ordinaire : genre::special;
}

// The mode bits are the user's way to protect a file: they hold even for the
// super-user, whom the system itself would let write.
bool lecture_seule(const char* chemin) {
    struct stat etat {};
    if (stat(chemin, &etat) != 0 || !S_ISREG(etat.st_mode)) return false;
    return (etat.st_mode & ecriture) == 0 || access(chemin, W_OK) != 0;
}

// Each link read in turn, a relative one from the folder of the link.
std::string suit_liens(const std::string& chemin) {
    std::string courant = chemin;
    for (int n = 0; n < liens_max; ++n) {
        struct stat etat {};
        if (lstat(courant.c_str(), &etat) != 0 || !S_ISLNK(etat.st_mode)) return courant;
        char lien[4096];
        const ssize_t longueur = readlink(courant.c_str(), lien, sizeof lien - 1);
        if (longueur <= 0) return courant;
        const std::string vise(lien, static_cast<std::size_t>(longueur));
        courant = vise[0] == '/' || courant.find('/') == std::string::npos ? vise : dossier_de(courant) + "/" + vise;
    }
    return courant;
}

// The type is looked at before the open, so that no device is ever opened;
// the open does not wait either, for a FIFO put in its place meanwhile, and
// what was opened is looked at again. Reading a regular file never waits, so
// the flag can stay.
int ouvre_en_lecture(const char* chemin) {
    if (genre_de(chemin) == genre::special) {
        errno = EINVAL;
        return -1;
    }
    const int fd = open(chemin, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat etat {};
    if (fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// ---- Replacing a file whole ------------------------------------------------

// O_EXCL makes the name this object's alone: an existing file, link or
// directory of that name is never touched, and another name is drawn.
remplacement::remplacement(std::string cible) : cible_(std::move(cible)) {
    for (int essai = 0; essai < essais_nom; ++essai) {
        const std::string nom = cible_ + "." + suffixe_au_hasard() + fin_temporaire;
        const int fd = open(nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return;
        }
        flux_ = fdopen(fd, "wb");
        if (flux_ == nullptr) {
            close(fd);
            unlink(nom.c_str());
            return;
        }
        temporaire_ = nom;
        return;
    }
}

remplacement::~remplacement() {
    if (flux_ != nullptr) std::fclose(flux_);
    if (!temporaire_.empty()) unlink(temporaire_.c_str());
}

bool remplacement::termine(pose p) {
    if (flux_ == nullptr) return false;
    const int fd = fileno(flux_);
    bool ecrit = std::fflush(flux_) == 0 && std::ferror(flux_) == 0 && fsync(fd) == 0;
    struct stat ancien {};
    if (ecrit && lstat(cible_.c_str(), &ancien) == 0 && S_ISREG(ancien.st_mode))
        ecrit = fchmod(fd, ancien.st_mode & droits) == 0;
    ecrit = std::fclose(flux_) == 0 && ecrit;
    flux_ = nullptr;
    if (!ecrit) return false;
    if (p == pose::si_absent) {
        if (!pose_si_absent(temporaire_, cible_)) return false;
    } else if (std::rename(temporaire_.c_str(), cible_.c_str()) != 0) {
        return false;
    }
    temporaire_.clear();
    synchronise_dossier(dossier_de(cible_));
    efface_restes(cible_);
    return true;
}

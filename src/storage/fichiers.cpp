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
constexpr std::size_t longueur_suffixe = 6;
constexpr mode_t droits = 0777;          // the permission bits a replaced file keeps
constexpr mode_t ecriture = 0222;        // write permission for anyone
constexpr mode_t droits_nouveau = 0666;  // a new file's, before the umask
constexpr mode_t proprietaire_seul = 0600;
// What the temporary names bear between the target's name and the random
// letters: no user's own file is named so, and nothing else is ever removed.
constexpr char marque_temporaire[] = ".plovix-";
constexpr char fin_temporaire[] = ".tmp";
constexpr std::size_t longueur_marques = sizeof marque_temporaire - 1 + longueur_suffixe + sizeof fin_temporaire - 1;
constexpr long nom_max_connu = 255;  // the longest file name, where the system does not say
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

// What the temporary names of a target begin with: its name, or the start of
// a name too long to take the marks within the folder's limit, cut between
// two UTF-8 characters.
std::string tete_temporaire(const std::string& cible) {
    const long limite = pathconf(dossier_de(cible).c_str(), _PC_NAME_MAX);
    const std::size_t nom_max = static_cast<std::size_t>(limite > 0 ? limite : nom_max_connu);
    std::string nom = nom_seul(cible);
    if (nom.size() + longueur_marques <= nom_max) return nom;
    std::size_t n = nom_max > longueur_marques ? nom_max - longueur_marques : 0;
    while (n > 0 && (static_cast<unsigned char>(nom[n]) & 0xC0) == 0x80) --n;
    nom.resize(n);
    return nom;
}

// A name that a temporary file of this target takes: the head of its
// temporary names, ".plovix-", six letters or digits, ".tmp".
bool nom_temporaire_de(const std::string& nom, const std::string& tete) {
    const std::size_t debut = tete.size() + sizeof marque_temporaire - 1;
    if (nom.size() != tete.size() + longueur_marques) return false;
    if (nom.compare(0, tete.size(), tete) != 0 || nom.compare(tete.size(), debut - tete.size(), marque_temporaire) != 0)
        return false;
    for (std::size_t i = debut; i < debut + longueur_suffixe; ++i)
        if (!signe_suffixe(nom[i])) return false;
    return nom.compare(debut + longueur_suffixe, std::string::npos, fin_temporaire) == 0;
}

// The temporary files of this target that killed programs left behind:
// regular files under the target's temporary names, untouched for long.
// What cannot be removed (another user's) stays.
void efface_restes(const std::string& cible) {
    const std::string dossier = dossier_de(cible);
    const std::string tete = tete_temporaire(cible);
    DIR* d = opendir(dossier.c_str());
    if (d == nullptr) return;
    const std::time_t maintenant = std::time(nullptr);
    while (const dirent* e = readdir(d)) {
        if (!nom_temporaire_de(e->d_name, tete)) continue;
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
    for (std::size_t i = 0; i < longueur_suffixe; ++i) s += signes[choix(hasard)];
    return s;
}

// The owner and the group of the file replaced, as far as the system lets
// this user keep them: the super-user keeps both, a member of the group the
// group; where neither can be kept the file is this user's, as any file it
// writes.
void garde_proprietaire(int fd, const struct stat& ancien) {
    if (fchown(fd, ancien.st_uid, ancien.st_gid) != 0) fchown(fd, static_cast<uid_t>(-1), ancien.st_gid);
}

// The temporary file becomes what the target is before a byte goes into it:
// its owner and its mode, or the mode of a new file. So a kill at any moment
// leaves no copy that more people may read than the target, and the replaced
// file stays its owner's.
bool prend_les_droits_de(int fd, const std::string& cible) {
    struct stat ancien {};
    if (lstat(cible.c_str(), &ancien) != 0 || !S_ISREG(ancien.st_mode)) {
        const mode_t masque = umask(0);
        umask(masque);
        return fchmod(fd, droits_nouveau & ~masque) == 0;
    }
    garde_proprietaire(fd, ancien);
    return fchmod(fd, ancien.st_mode & droits) == 0;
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

// Replacing such a file would part its names: the one replaced would hold the
// new bytes, the others the old ones.
bool autres_noms(const char* chemin) {
    struct stat etat {};
    return stat(chemin, &etat) == 0 && S_ISREG(etat.st_mode) && etat.st_nlink > 1;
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
// directory of that name is never touched, and another name is drawn. The
// file is created readable by its owner alone and takes the target's owner
// and mode while still empty.
remplacement::remplacement(std::string cible) : cible_(std::move(cible)) {
    const std::size_t barre = cible_.rfind('/');
    const std::string tete = cible_.substr(0, barre == std::string::npos ? 0 : barre + 1) + tete_temporaire(cible_);
    for (int essai = 0; essai < essais_nom; ++essai) {
        const std::string nom = tete + marque_temporaire + suffixe_au_hasard() + fin_temporaire;
        const int fd = open(nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, proprietaire_seul);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return;
        }
        if (!prend_les_droits_de(fd, cible_)) {
            close(fd);
            unlink(nom.c_str());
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

bool remplacement::termine(pose p, tenue t) {
    if (flux_ == nullptr) return false;
    const int fd = fileno(flux_);
    bool ecrit = std::fflush(flux_) == 0 && std::ferror(flux_) == 0 && (t == tenue::en_cache || fsync(fd) == 0);
    ecrit = std::fclose(flux_) == 0 && ecrit;
    flux_ = nullptr;
    if (!ecrit) return false;
    if (p == pose::si_absent) {
        if (!pose_si_absent(temporaire_, cible_)) return false;
    } else if (std::rename(temporaire_.c_str(), cible_.c_str()) != 0) {
        return false;
    }
    temporaire_.clear();
    if (t == tenue::sur_disque) synchronise_dossier(dossier_de(cible_));
    efface_restes(cible_);
    return true;
}

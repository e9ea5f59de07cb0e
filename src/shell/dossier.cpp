// The folder the program works in: -C, the user's data folder made on the
// first start with a copy of the example library, and its name in messages.
#include "shell/dossier.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "storage/STORAGE.h"
#include "storage/fichiers.h"

namespace {

constexpr mode_t mode_dossier = 0700;  // a data folder of the user's alone, as the base directories ask
constexpr const char* dossier_propre = "plovix";
constexpr const char* points = "...";

// The home folder: $HOME when it is an absolute path, or else the user's entry.
std::string maison() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    const passwd* p = getpwuid(getuid());
    return p != nullptr && p->pw_dir != nullptr && p->pw_dir[0] == '/' ? p->pw_dir : "";
}

// Each folder of the path that is missing is made, from the top down.
bool fait_dossiers(const std::string& chemin) {
    for (std::size_t fin = chemin.find('/', 1);; fin = chemin.find('/', fin + 1)) {
        const std::string partie = chemin.substr(0, fin);
        if (mkdir(partie.c_str(), mode_dossier) != 0 && errno != EEXIST) return false;
        if (fin == std::string::npos) return true;
    }
}

// The example library copied whole into a library file that does not exist
// yet; a failure leaves no library, which the library panel then creates.
void copie_exemples(const std::string& exemples) {
    const int source = ouvre_en_lecture(exemples.c_str());
    if (source < 0) return;
    std::string octets;
    std::array<char, 4096> morceau;
    ssize_t n = 0;
    while ((n = read(source, morceau.data(), morceau.size())) > 0) octets.append(morceau.data(), n);
    close(source);
    if (n < 0) return;
    remplacement copie(NOM_BIBLIOTHEQUE);
    if (copie.flux() == nullptr) return;
    if (std::fwrite(octets.data(), 1, octets.size(), copie.flux()) == octets.size()) copie.termine(pose::si_absent);
}

}  // namespace

std::string entre_dans(const std::string& dossier) {
    struct stat s;
    if (dossier.empty()) return "no folder named";
    if (stat(dossier.c_str(), &s) != 0) return "cannot work in '" + dossier + "': " + std::strerror(errno);
    if (!S_ISDIR(s.st_mode)) return "cannot work in '" + dossier + "': it is not a folder";
    if (access(dossier.c_str(), W_OK | X_OK) != 0)
        return "cannot work in '" + dossier + "': it cannot be written into (" + std::strerror(errno) + ")";
    if (chdir(dossier.c_str()) != 0) return "cannot work in '" + dossier + "': " + std::strerror(errno);
    return "";
}

std::string dossier_de_donnees() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/" + dossier_propre;
    const std::string home = maison();
    return home.empty() ? "" : home + "/.local/share/" + dossier_propre;
}

std::string entre_dans_les_donnees(const std::string& exemples) {
    const std::string dossier = dossier_de_donnees();
    if (dossier.empty()) return "cannot find the home folder: HOME is not set";
    struct stat s;
    const bool nouveau = stat(dossier.c_str(), &s) != 0 && errno == ENOENT;
    if (nouveau && !fait_dossiers(dossier)) return "cannot make '" + dossier + "': " + std::strerror(errno);
    const std::string faute = entre_dans(dossier);
    if (faute.empty() && nouveau && !exemples.empty()) copie_exemples(exemples);
    return faute;
}

std::string dossier_courant() {
    std::array<char, 4096> chemin{};
    return getcwd(chemin.data(), chemin.size()) != nullptr ? chemin.data() : "";
}

std::string lieu_pour_message(const std::string& depart, std::size_t largeur) {
    std::string ici = dossier_courant();
    if (ici.empty() || ici == depart) return "";
    const std::string home = maison();
    if (!home.empty() && home != "/" && ici.compare(0, home.size(), home) == 0 &&
        (ici.size() == home.size() || ici[home.size()] == '/'))
        ici = "~" + ici.substr(home.size());
    const std::size_t trois = std::strlen(points);
    if (ici.size() > largeur && largeur > trois) ici = points + ici.substr(ici.size() - (largeur - trois));
    return ici;
}

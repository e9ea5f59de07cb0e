// Where the running program lies, and the library of worked examples that is
// installed with it, found from there, so that an installation moved as a
// whole still finds its own, and else where the build was configured to put
// it. Needs the file helpers for what a name stands for.
#include <unistd.h>

#include <array>
#include <cstdlib>

#include "storage/STORAGE.h"
#include "storage/fichiers.h"

std::string dossier_du_programme() {
    std::array<char, 4096> chemin{};
    const ssize_t n = readlink("/proc/self/exe", chemin.data(), chemin.size() - 1);
    if (n <= 0) return "";
    const std::string programme(chemin.data(), static_cast<std::size_t>(n));
    const std::size_t barre = programme.rfind('/');
    return barre == std::string::npos ? "" : programme.substr(0, barre);
}

std::string bibliotheque_exemples() {
    const std::string dossier = dossier_du_programme();
    if (!dossier.empty()) {
        // Named without the "bin/.." on the way.
        const std::string voisine = dossier + "/" PLOVIX_EXEMPLES_DEPUIS_LE_PROGRAMME;
        char* entier = genre_de(voisine.c_str()) == genre::ordinaire ? realpath(voisine.c_str(), nullptr) : nullptr;
        if (entier != nullptr) {
            const std::string exemples(entier);
            std::free(entier);
            return exemples;
        }
    }
    if (genre_de(PLOVIX_EXEMPLES) == genre::ordinaire) return PLOVIX_EXEMPLES;
    return "";
}

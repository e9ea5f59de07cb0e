// The program: the command line, then the main loop on the window front end.
#include "platform/hote.h"
#include "shell/SHELL.h"

#ifdef __EMSCRIPTEN__

// The web page starts main itself, with no command line.
int main() {
    choisit_hote();
    return plovix_main();
}

#else

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "shell/commande.h"
#include "shell/dossier.h"
#include "shell/terminal.h"
#include "storage/STORAGE.h"
#include "storage/fichiers.h"

namespace {

// The message box names the folder on its second line, after "in ".
constexpr std::size_t largeur_lieu = 25;

// Works where the line says: the folder -C names, the user's data folder, or
// the current folder. "" done, otherwise the one line that says why not.
std::string travaille_ou(const options& o) {
    if (o.donnees) return entre_dans_les_donnees(bibliotheque_exemples());
    if (!o.dossier.empty()) return entre_dans(o.dossier);
    return "";
}

#ifdef PLOVIX_MODULE_FENETRE

// The window module beside the program (a build tree), else where it is
// installed from the program's folder; "" when neither can be loaded.
void* ouvre_module(std::string& faute) {
    const std::string programme = dossier_du_programme();
    if (programme.empty()) {
        faute = "the program's folder is unknown";
        return nullptr;
    }
    const std::string dossier = programme + "/";
    for (const std::string& module : {dossier + "plovix-sdl.so", dossier + PLOVIX_MODULE_FENETRE}) {
        if (access(module.c_str(), F_OK) != 0) continue;
        if (void* m = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL)) return m;
        faute = dlerror();
        return nullptr;
    }
    faute = "no " + dossier + PLOVIX_MODULE_FENETRE;
    return nullptr;
}

// The window's front end, loaded only now, made the screen that graphique() opens.
bool charge_hote() {
    std::string faute;
    void* module = ouvre_module(faute);
    auto* choisit = module != nullptr ? reinterpret_cast<void (*)()>(dlsym(module, "plovix_choisit_hote")) : nullptr;
    if (choisit == nullptr) {
        std::fprintf(stderr, "plovix: cannot open a window: the window module is missing (%s)\n",
                     module != nullptr ? "no entry" : faute.c_str());
        return false;
    }
    choisit();
    return true;
}

#else

// A program linked with the window's front end (a benchmark's) chooses it at once.
bool charge_hote() {
    choisit_hote();
    return true;
}

#endif

}  // namespace

int main(int argc, char** argv) {
    const options o = lit_options(argc, argv);
    switch (o.quoi) {
    case options::action::aide: std::fputs(TEXTE_AIDE, stdout); return 0;
    case options::action::version: std::fputs(texte_version().c_str(), stdout); return 0;
    case options::action::faute:
        std::fprintf(stderr, "plovix: %s; try 'plovix --help'\n", lisible_au_terminal(o.faute).c_str());
        return SORTIE_FAUTE;
    case options::action::dessin_direct:
    case options::action::fenetre: break;
    }
    const std::string depart = dossier_courant();
    const std::string faute = travaille_ou(o);
    if (!faute.empty()) {
        std::fprintf(stderr, "plovix: %s\n", lisible_au_terminal(faute).c_str());
        return SORTIE_FAUTE;
    }
    if (o.quoi == options::action::dessin_direct) return dessine_entree(o);
    if (!charge_hote()) return 1;
    // Started from the desktop, the INFO box of an export says where the image went.
    copie(reglages.lieu_travail, lieu_pour_message(depart, largeur_lieu).c_str());
    return plovix_main();
}

#endif

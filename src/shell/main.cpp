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

#include <array>
#include <cstdio>
#include <string>

#include "shell/commande.h"

namespace {

#ifdef PLOVIX_MODULE_FENETRE

// The window module beside the program (a build tree), else where it is
// installed from the program's folder; "" when neither can be loaded.
void* ouvre_module(std::string& faute) {
    std::array<char, 4096> programme{};
    const ssize_t n = readlink("/proc/self/exe", programme.data(), programme.size() - 1);
    const std::string chemin(programme.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
    const std::string dossier = chemin.substr(0, chemin.rfind('/') + 1);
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
        std::fprintf(stderr, "plovix: %s; try 'plovix --help'\n", o.faute.c_str());
        return SORTIE_FAUTE;
    case options::action::dessin_direct: return dessine_entree(o);
    case options::action::fenetre: break;
    }
    if (!charge_hote()) return 1;
    return plovix_main();
}

#endif

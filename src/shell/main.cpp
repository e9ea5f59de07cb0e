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

#include <cstdio>

#include "shell/commande.h"

int main(int argc, char** argv) {
    choisit_hote();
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
    return plovix_main();
}

#endif

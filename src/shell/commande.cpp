// The command line read into one request: a few long options, each given as
// "--name value" or "--name=value", in any order.
#include "shell/commande.h"

#include <string_view>

const char* const VERSION = "PLOVIX 1.5";

const char* const TEXTE_AIDE =
    "Usage: plovix [--draw ENTRY [--output FILE] [--inverted]]\n"
    "Draws parametric curves and surfaces from formulas typed in its window.\n"
    "\n"
    "With no option the window opens. --draw opens none: it draws an entry of\n"
    "the function library PLX-15.DAT of the current folder as DRAW does after\n"
    "Export, and saves the graph area as F1 does.\n"
    "\n"
    "  --draw ENTRY    the entry's number, 1 to 15, or its name\n"
    "  --output FILE   the picture's file (default PLOVIX.BMP); a name ending\n"
    "                  in .png gives a PNG image\n"
    "  --inverted      the colours inverted on white, as F2 saves them\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "Exit status: 0 done, 2 a bad command line or a picture not drawn.\n";

namespace {

// One argument split at its first '=': "--output=a.bmp" is "--output" with a value.
struct argument {
    std::string_view nom;
    std::string_view valeur;
    bool a_valeur = false;
};

argument decoupe(std::string_view texte) {
    const std::size_t egal = texte.find('=');
    if (texte.substr(0, 2) != "--" || egal == std::string_view::npos) return {texte, {}, false};
    return {texte.substr(0, egal), texte.substr(egal + 1), true};
}

options faute(std::string texte) {
    options o;
    o.quoi = options::action::faute;
    o.faute = std::move(texte);
    return o;
}

// An option's value is glued to it after '=' or is the next argument, whatever it holds.
bool prend_valeur(const argument& a, int& i, int argc, const char* const* argv, std::string& valeur) {
    if (a.a_valeur) {
        valeur = a.valeur;
    } else if (i + 1 < argc) {
        valeur = argv[++i];
    } else {
        return false;
    }
    return !valeur.empty();
}

// --output and --inverted only qualify a --draw.
options verifie_ensemble(options o, bool sortie_donnee) {
    if (o.quoi == options::action::dessin_direct) return o;
    if (sortie_donnee) return faute("option '--output' needs '--draw'");
    if (o.inverse) return faute("option '--inverted' needs '--draw'");
    return o;
}

}  // namespace

options lit_options(int argc, const char* const* argv) {
    options o;
    bool sortie_donnee = false;
    for (int i = 1; i < argc; ++i) {
        const argument a = decoupe(argv[i]);
        const std::string nom(a.nom);
        if ((nom == "--help" || nom == "--version" || nom == "--inverted") && a.a_valeur)
            return faute("option '" + nom + "' takes no value");
        if (nom == "--help") {
            o.quoi = options::action::aide;
            return o;
        }
        if (nom == "--version") {
            o.quoi = options::action::version;
            return o;
        }
        if (nom == "--inverted") {
            o.inverse = true;
        } else if (nom == "--draw") {
            if (!prend_valeur(a, i, argc, argv, o.entree)) return faute("option '--draw' needs an entry");
            o.quoi = options::action::dessin_direct;
        } else if (nom == "--output") {
            if (!prend_valeur(a, i, argc, argv, o.sortie)) return faute("option '--output' needs a file name");
            sortie_donnee = true;
        } else if (nom.size() > 1 && nom[0] == '-') {
            return faute("unknown option '" + nom + "'");
        } else {
            return faute("unexpected argument '" + nom + "'");
        }
    }
    return verifie_ensemble(o, sortie_donnee);
}

// The command line read into one request, the way GNU programs read theirs:
// long options as "--name value" or "--name=value", the short ones -h, -V, -C
// and -o as "-o value" or "-ovalue", in any order, "--" ending the options.
#include "shell/commande.h"

#include <cctype>
#include <string_view>
#include <vector>

// Reads argv once from left to right into an options value. lit_options sorts each argument into a
// long option, a short one or a fault; the table connues tells what value an option takes and
// stores it through its function. The steps in between hand back a string, empty when all went
// well, and the first non-empty one ends the reading as the fault. A lecture holds the position in
// argv, which moves on when an option takes the next argument as its value. Rules that depend on
// the whole line, such as the need for --draw and the picture's format, wait for verifie_ensemble.
const char* const VERSION = "PLOVIX 1.5";

const char* const TEXTE_AIDE =
    "Usage: plovix [OPTION]...\n"
    "Draws parametric curves and surfaces from formulas typed in its window.\n"
    "\n"
    "With no option the window opens. --draw opens none: it draws as DRAW\n"
    "does, from an entry of a function library (as after Export) or from the\n"
    "formulas given here, and saves the graph area as F1 does.\n"
    "\n"
    "Drawing without a window:\n"
    "      --draw [ENTRY]     draw; ENTRY is a library entry's number, 1 to 15,\n"
    "                         or its name\n"
    "      --library FILE     the library of ENTRY (default PLX-15.DAT of the\n"
    "                         current directory)\n"
    "      --x FORMULA        x(t), or x(t,u) with --z; likewise --y\n"
    "      --z FORMULA        z(t,u): a surface\n"
    "      --style STYLE      wireframe, hidden or facets (surfaces)\n"
    "      --t MIN:MAX        the range of t; likewise --u\n"
    "      --window XMIN:XMAX:YMIN:YMAX   the world window\n"
    "      --auto AXES        x, y or xy: AutoX, AutoY (a surface takes y)\n"
    "      --divisions N      the Div. count\n"
    "      --inverted         the colours inverted on white, as F2 saves them\n"
    "  -o, --output FILE      the picture's file (default PLOVIX.BMP); - is the\n"
    "                         standard output\n"
    "      --format FORMAT    bmp, png or svg (default: from FILE's end; bmp for -)\n"
    "      --scale N          each pixel an N x N square, N from 1 to 8\n"
    "\n"
    "Where the library file and the pictures are (default: the current\n"
    "directory):\n"
    "  -C, --directory DIR    work in DIR, an existing directory; the names\n"
    "                         given here are then taken from DIR\n"
    "      --data-folder      work in $XDG_DATA_HOME/plovix (default\n"
    "                         ~/.local/share/plovix), made on the first start\n"
    "                         with the example library; the desktop entry\n"
    "                         starts plovix so\n"
    "\n"
    "  -h, --help             show this help and exit\n"
    "  -V, --version          show the version and exit\n"
    "\n"
    "Fields not given keep the entry's, or with no entry those of a fresh start.\n"
    "Each value is a formula read as the window's field reads it.\n"
    "\n"
    "Exit status: 0 done, 2 a bad command line or a picture not drawn.\n"
    "\n"
    "Report bugs at: https://plovix.example.org/\n";

std::string texte_version() {
    return std::string(VERSION) +
           "\n"
           "Copyright (C) 2026 The PLOVIX developers.\n"
           "License MIT: <https://opensource.org/licenses/MIT>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

namespace {

// ---- The options known ------------------------------------------------------

enum class valeur { aucune, requise, facultative };  // --inverted; --output FILE; --draw [ENTRY]

// What one option does with its value: "" or the fault, without the option's name.
using prise = std::string (*)(options& o, const std::string& v);

// One row of connues. The text quoi is read only when a value is missing, so rows of sort aucune
// leave it empty. prend runs after valeur_de has accepted the value, and applique puts the
// option's name before whatever fault it returns.
struct option_connue {
    const char* nom;      // "--output"
    char court;           // 'o', or 0 when it has no short name
    valeur sorte;         // whether it takes a value
    const char* quoi;     // what the value is, for the faults: "a file name"
    bool pour_le_dessin;  // it qualifies a --draw
    prise prend;
};

// A text cut at each ':' into exactly n parts, none empty.
bool coupe(const std::string& v, std::size_t n, std::vector<std::string>& parties) {
    parties.clear();
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = v.find(':', debut);
        parties.push_back(v.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
        // "0:2" gives "0", then "2" with no further ':', two parts in all. "0:" puts debut at the
        // text's length, where substr still yields an empty part, so it is refused here, as are
        // ":2" and an empty text.
        if (parties.back().empty()) return false;
        if (fin == std::string::npos) break;
        debut = fin + 1;
    }
    return parties.size() == n;
}

std::string minuscules(std::string v) {
    // The cast to unsigned char comes first because tolower is undefined for a negative char,
    // which a byte above 127 can be.
    for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return v;
}

// A format's name, the same as its files' end.
bool format_nomme(const std::string& nom, type_image& f) {
    // The case is ignored, so "PNG" and "png" name the same format. An unknown name returns false
    // and leaves f as it was.
    const std::string n = minuscules(nom);
    if (n == "bmp") f = type_image::bmp;
    else if (n == "png") f = type_image::png;
    else if (n == "svg") f = type_image::svg;
    else return false;
    return true;
}

// The two bounds stay text: they are neither computed nor compared here. plage is set only once
// the cut has succeeded.
std::string prend_plage(std::optional<std::array<std::string, 2>>& plage, const std::string& v) {
    std::vector<std::string> p;
    if (!coupe(v, 2, p)) return "needs MIN:MAX, not '" + v + "'";
    plage = {p[0], p[1]};
    return "";
}

// clang-format off
const option_connue connues[] = {
    {"--help", 'h', valeur::aucune, "", false, [](options& o, const std::string&) {
         o.quoi = options::action::aide; return std::string(); }},
    {"--version", 'V', valeur::aucune, "", false, [](options& o, const std::string&) {
         o.quoi = options::action::version; return std::string(); }},
    {"--draw", 0, valeur::facultative, "an entry", false, [](options& o, const std::string& v) {
         // A second --draw is refused, whereas a repeated --x or --output simply replaces the
         // earlier value.
         if (o.quoi == options::action::dessin_direct) return std::string("is given twice");
         o.quoi = options::action::dessin_direct;
         // v is empty when --draw came without an entry, and verifie_ensemble relies on that to
         // refuse --library.
         o.entree = v;
         return std::string(); }},
    {"--library", 0, valeur::requise, "a file name", true, [](options& o, const std::string& v) {
         o.bibliotheque = v; return std::string(); }},
    {"--directory", 'C', valeur::requise, "a directory", false, [](options& o, const std::string& v) {
         // Each of the two folder options looks for the other, so the pair is refused in either
         // order. A non-empty dossier is a sure sign of --directory, as valeur_de lets no empty
         // value through.
         if (o.donnees) return std::string("cannot go with '--data-folder'");
         o.dossier = v; return std::string(); }},
    {"--data-folder", 0, valeur::aucune, "", false, [](options& o, const std::string&) {
         if (!o.dossier.empty()) return std::string("cannot go with '--directory'");
         o.donnees = true; return std::string(); }},
    {"--x", 0, valeur::requise, "a formula", true, [](options& o, const std::string& v) {
         o.x = v; return std::string(); }},
    {"--y", 0, valeur::requise, "a formula", true, [](options& o, const std::string& v) {
         o.y = v; return std::string(); }},
    {"--z", 0, valeur::requise, "a formula", true, [](options& o, const std::string& v) {
         o.z = v; return std::string(); }},
    {"--style", 0, valeur::requise, "a style", true, [](options& o, const std::string& v) {
         const std::string s = minuscules(v);
         if (s == "wireframe") o.dessin = 0;
         else if (s == "hidden") o.dessin = 1;
         else if (s == "facets") o.dessin = 2;
         else return "takes wireframe, hidden or facets, not '" + v + "'";
         return std::string(); }},
    {"--t", 0, valeur::requise, "MIN:MAX", true, [](options& o, const std::string& v) {
         return prend_plage(o.t, v); }},
    {"--u", 0, valeur::requise, "MIN:MAX", true, [](options& o, const std::string& v) {
         return prend_plage(o.u, v); }},
    {"--window", 0, valeur::requise, "XMIN:XMAX:YMIN:YMAX", true, [](options& o, const std::string& v) {
         std::vector<std::string> p;
         if (!coupe(v, 4, p)) return "needs XMIN:XMAX:YMIN:YMAX, not '" + v + "'";
         o.fenetre = {p[0], p[1], p[2], p[3]};
         return std::string(); }},
    {"--auto", 0, valeur::requise, "x, y or xy", true, [](options& o, const std::string& v) {
         const std::string s = minuscules(v);
         if (s != "x" && s != "y" && s != "xy" && s != "yx") return "takes x, y or xy, not '" + v + "'";
         // Both latches are set each time, so the last --auto replaces the one before: "--auto x
         // --auto y" leaves only auto_y on.
         o.auto_x = s.find('x') != std::string::npos;
         o.auto_y = s.find('y') != std::string::npos;
         return std::string(); }},
    {"--divisions", 0, valeur::requise, "a number", true, [](options& o, const std::string& v) {
         o.divisions = v; return std::string(); }},
    {"--inverted", 0, valeur::aucune, "", true, [](options& o, const std::string&) {
         o.inverse = true; return std::string(); }},
    {"--output", 'o', valeur::requise, "a file name", true, [](options& o, const std::string& v) {
         o.sortie = v; return std::string(); }},
    {"--format", 0, valeur::requise, "a format", true, [](options& o, const std::string& v) {
         if (!format_nomme(v, o.format)) return "takes bmp, png or svg, not '" + v + "'";
         return std::string(); }},
    {"--scale", 0, valeur::requise, "a number", true, [](options& o, const std::string& v) {
         // Exactly one character from '1' to '8' passes, so "08", "+2" and "9" are refused. The
         // test and the subtraction below hold only while echelle_max is a single digit.
         const bool chiffre = v.size() == 1 && v[0] >= '1' && v[0] <= '0' + echelle_max;
         if (!chiffre) return "takes 1 to " + std::to_string(echelle_max) + ", not '" + v + "'";
         o.echelle = v[0] - '0';
         return std::string(); }},
};
// clang-format on

const option_connue* par_nom(std::string_view nom) {
    // The whole name must match: an abbreviation such as "--out" finds nothing.
    for (const option_connue& c : connues)
        if (nom == c.nom) return &c;
    return nullptr;
}

const option_connue* par_lettre(char lettre) {
    for (const option_connue& c : connues)
        if (c.court != 0 && c.court == lettre) return &c;
    return nullptr;
}

// ---- Reading the arguments --------------------------------------------------

// What the line has shown so far, beyond the request itself.
struct lecture {
    int argc;
    const char* const* argv;
    // Starts past argv[0], the program's name. valeur_de advances it too, when it consumes the
    // next argument.
    int i = 1;                                      // the argument being read
    bool format_donne = false;                      // --format was given: the name's end does not count
    // Kept so that verifie_ensemble can name the option at fault when the line ends without
    // --draw.
    const option_connue* premier_dessin = nullptr;  // the first option that qualifies a --draw
};

// Starts from a fresh request, so nothing read before the fault remains in the result.
options faute(std::string texte) {
    options o;
    o.quoi = options::action::faute;
    o.faute = std::move(texte);
    return o;
}

// An argument looks like an option when it starts with "--", or with '-' and
// the letter of a short option: it is never taken as another option's value.
bool comme_une_option(std::string_view a) {
    if (a.substr(0, 2) == "--") return true;
    // After --x, "-t" passes as a value because no short option is 't', while "-h" does not. A
    // lone "-" passes as well, which lets "-o -" mean standard output.
    return a.size() >= 2 && a[0] == '-' && par_lettre(a[1]) != nullptr;
}

// The value of an option: glued to it ('=' or after the short letter), else
// the next argument; a --draw takes the next one only if it is no option.
std::string valeur_de(lecture& l, const option_connue& c, std::optional<std::string> collee, std::string& v) {
    const std::string nom = c.nom;
    if (c.sorte == valeur::aucune) return collee ? "option '" + nom + "' takes no value" : "";
    if (collee) {
        // A glued value is taken whatever it starts with, which is the way to give one that looks
        // like an option: "--x=--t".
        v = *collee;
    } else if (l.i + 1 < l.argc && !comme_une_option(l.argv[l.i + 1]) &&
               (c.sorte == valeur::requise || l.argv[l.i + 1][0] != '-')) {
        // Moving l.i here keeps lit_options from reading the value again as an argument of its
        // own.
        v = l.argv[++l.i];
    } else if (c.sorte == valeur::facultative) {
        // Leaves v empty without a fault, and so has to come before the test for an empty value
        // below: "--draw" alone is accepted, "--draw=" is not.
        return "";
    } else if (l.i + 1 < l.argc) {
        return "option '" + nom + "' needs " + c.quoi + ", not the option '" + l.argv[l.i + 1] + "' (write " + nom +
               "=VALUE for a value that starts with '-')";
    } else {
        return "option '" + nom + "' needs " + c.quoi;
    }
    if (v.empty()) return "option '" + nom + "' needs " + c.quoi;
    return "";
}

// One option with what came glued to it: its value read, then taken.
std::string applique(lecture& l, options& o, const option_connue& c, std::optional<std::string> collee) {
    std::string v;
    std::string f = valeur_de(l, c, std::move(collee), v);
    if (!f.empty()) return f;
    f = c.prend(o, v);
    if (!f.empty()) return "option '" + std::string(c.nom) + "' " + f;
    if (c.pour_le_dessin && l.premier_dessin == nullptr) l.premier_dessin = &c;
    if (std::string_view(c.nom) == "--format") l.format_donne = true;
    return "";
}

// A long option: "--name" or "--name=value".
std::string option_longue(lecture& l, options& o, std::string_view a) {
    // Only the first '=' separates, so a value may hold others: "--output=a=b.png" names the file
    // "a=b.png".
    const std::size_t egal = a.find('=');
    const std::string_view nom = a.substr(0, egal);
    const option_connue* c = par_nom(nom);
    if (c == nullptr) return "unknown option '" + std::string(nom) + "'";
    std::optional<std::string> collee;
    if (egal != std::string_view::npos) collee = std::string(a.substr(egal + 1));
    return applique(l, o, *c, std::move(collee));
}

// A short option: "-h", "-o FILE" or "-oFILE".
std::string option_courte(lecture& l, options& o, std::string_view a) {
    const option_connue* c = par_lettre(a[1]);
    if (c == nullptr) return "unknown option '" + std::string(a.substr(0, 2)) + "'";
    std::optional<std::string> collee;
    if (a.size() > 2) {
        // Short options cannot be grouped: "-hV" is unknown as a whole, not -h followed by -V.
        if (c->sorte == valeur::aucune) return "unknown option '" + std::string(a) + "'";
        // All that follows the letter is the value, an '=' included: "-o=a.png" names the file
        // "=a.png".
        collee = std::string(a.substr(2));
    }
    return applique(l, o, *c, std::move(collee));
}

// The picture's format: --format, else the end of the file's name; standard
// output and the default name are BMP.
std::string fixe_format(const lecture& l, options& o) {
    // With "-" and no --format, o.format keeps its default, bmp.
    if (l.format_donne || o.sortie == "-") return "";
    const std::size_t point = o.sortie.rfind('.');
    const std::size_t barre = o.sortie.rfind('/');
    // The dot must come after the last '/': in "out.d/pic" it stands at 3 and the slash at 5, so
    // the name has no end and the format cannot be told.
    const bool a_une_fin = point != std::string::npos && (barre == std::string::npos || point > barre);
    if (a_une_fin && format_nomme(o.sortie.substr(point + 1), o.format)) return "";
    return "cannot tell the format of '" + o.sortie + "': give a name ending in .bmp, .png or .svg, or --format";
}

// Whatever qualifies a picture needs --draw; a library needs an entry.
options verifie_ensemble(const lecture& l, options o) {
    // The window, with no --draw on the line, accepts none of the options marked pour_le_dessin;
    // the folder options are not marked and pass.
    if (o.quoi != options::action::dessin_direct) {
        if (l.premier_dessin != nullptr)
            return faute("option '" + std::string(l.premier_dessin->nom) + "' needs '--draw'");
        return o;
    }
    if (!o.bibliotheque.empty() && o.entree.empty()) return faute("option '--library' needs '--draw ENTRY'");
    const std::string f = fixe_format(l, o);
    if (!f.empty()) return faute(f);
    return o;
}

}  // namespace

options lit_options(int argc, const char* const* argv) {
    options o;
    lecture l{argc, argv};
    bool fin_des_options = false;
    for (; l.i < argc; ++l.i) {
        const std::string_view a = argv[l.i];
        std::string f;
        // After "--" every further argument is a fault, since the program takes none outside its
        // options. A lone "-" ends in the last branch too.
        if (!fin_des_options && a == "--") fin_des_options = true;
        else if (!fin_des_options && a.substr(0, 2) == "--") f = option_longue(l, o, a);
        else if (!fin_des_options && a.size() > 1 && a[0] == '-') f = option_courte(l, o, a);
        else f = "unexpected argument '" + std::string(a) + "'";
        if (!f.empty()) return faute(f);
        // Returns before the later arguments are read and without verifie_ensemble: "--help
        // --bogus" shows the help, while "--bogus --help" is a fault.
        if (o.quoi == options::action::aide || o.quoi == options::action::version) return o;
    }
    return verifie_ensemble(l, o);
}

// Build-time generator of the web page's table of keys and shared numbers.
//   gen_touches <output.js>
// Writes, as a module that the page imports, the numbers of the keys that
// platform/touches.h names, by the names the browser gives those keys, and
// the numbers the page shares with the browser front end (platform/page_web.h)
// by the page's names: the page then reads them from the same tables as the
// program.
#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/page_web.h"
#include "platform/touches.h"

namespace {

// `{ Name: code, ... }` of a table of named keys.
template <std::size_t N>
std::string objet(const std::array<touche_nommee, N>& touches) {
    std::string texte = "{";
    for (const touche_nommee& t : touches) texte += std::string(" ") + t.nom + ": " + std::to_string(t.code) + ",";
    texte.back() = ' ';
    return texte + "}";
}

// `[code, ...]` of a list of numbers.
template <typename Nombres>
std::string liste(const Nombres& codes) {
    std::string texte = "[";
    for (const auto code : codes) texte += std::to_string(code) + ", ";
    texte.resize(texte.size() - 2);
    return texte + "]";
}

// `['name', ...]` of a table of names in the order of their numbers.
template <typename Genre, std::size_t N>
std::string noms(const std::array<genre_nomme<Genre>, N>& table) {
    std::string texte = "[";
    for (const genre_nomme<Genre>& g : table) texte += std::string("'") + g.nom + "', ";
    texte.resize(texte.size() - 2);
    return texte + "]";
}

// `export const NAME = number;`, a line for each kind of event.
std::string constantes_evenements() {
    std::string texte;
    for (const genre_nomme<genre_evenement>& g : evenements_page)
        texte += std::string("export const ") + g.nom + " = " + std::to_string(static_cast<int>(g.genre)) + ";\n";
    return texte;
}

// The Unicode characters that a field takes, in the code page's order.
std::vector<char32_t> caracteres_champ() {
    std::vector<char32_t> caracteres;
    for (int c = premier_caractere_champ; c <= dernier_caractere_champ; ++c)
        caracteres.push_back(cp437::unicode[static_cast<std::size_t>(c)]);
    return caracteres;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_touches <output.js>\n");
        return 2;
    }
    std::FILE* sortie = std::fopen(argv[1], "w");
    if (sortie == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(sortie,
                 "// Written by the build from src/platform/touches.h and page_web.h: the keys\n"
                 "// the program reads, by the names the browser gives them, and the numbers\n"
                 "// the page shares with the program's front end.\n\n"
                 "// Keys with a byte of their own, by KeyboardEvent.key.\n"
                 "export const CODES = %s;\n"
                 "// Keys read with Ctrl, by KeyboardEvent.code.\n"
                 "export const CODES_CTRL = %s;\n"
                 "// Keys that give 0 then a scan code, by KeyboardEvent.key.\n"
                 "export const SCANS = %s;\n"
                 "// Scan codes of Alt with a letter, from A to Z.\n"
                 "export const SCANS_ALT = %s;\n"
                 "// The characters a field takes, as Unicode code points.\n"
                 "export const UNICODE_CHAMP = %s;\n\n"
                 "// The kinds of event the page queues.\n"
                 "%s"
                 "// The keys the program reads, by their number.\n"
                 "export const LUES = %s;\n"
                 "// The texts the screen says, by their number: the live region of each is\n"
                 "// `dit-` and its name.\n"
                 "export const ANNONCES = %s;\n",
                 objet(touches_page).c_str(), objet(touches_ctrl_page).c_str(), objet(scans_page).c_str(),
                 liste(scans_alt).c_str(), liste(caracteres_champ()).c_str(), constantes_evenements().c_str(),
                 noms(lues_page).c_str(), noms(annonces_page).c_str());
    const bool ecrit = std::ferror(sortie) == 0;
    if (std::fclose(sortie) != 0 || !ecrit) {
        std::fprintf(stderr, "gen_touches: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

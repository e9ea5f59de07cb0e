// Build-time generator of the embedded fonts.
//   gen_polices <output.cpp> <simplex.jhf> <font.psf>...
// The 8 x 8 glyph of each code page 437 code is taken from the first console
// font (uncompressed PSF1 with a Unicode table) that has its character, or a
// close substitute, as a glyph of its own: a font that draws two characters of
// the code page with one glyph (some draw the triangle as the arrow) is not
// taken for either. An 8 x 16 font lends its glyph with each pair of rows
// merged, for the few characters that no 8 x 8 font draws. The stroked font is
// a Hershey file whose glyphs are ASCII 32 onwards.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

using glyphe8 = std::array<uint8_t, 8>;

std::string lit_fichier(const char* chemin) {
    std::ifstream f(chemin, std::ios::binary);
    if (!f) {
        std::fprintf(stderr, "gen_polices: cannot read %s\n", chemin);
        std::exit(1);
    }
    return std::string(std::istreambuf_iterator<char>(f), {});
}

struct police_console {
    std::vector<glyphe8> glyphes;
    std::map<char32_t, size_t> index;  // glyph of each Unicode character
};

// A PSF1 font of 8 x 8 or 8 x 16 glyphs.
police_console lit_psf(const char* chemin) {
    const std::string d = lit_fichier(chemin);
    auto octet = [&](size_t i) { return static_cast<uint8_t>(d.at(i)); };
    if (d.size() < 4 || octet(0) != 0x36 || octet(1) != 0x04 || (octet(3) != 8 && octet(3) != 16) ||
        !(octet(2) & 0x02)) {
        std::fprintf(stderr, "gen_polices: %s is not an 8 x 8 or 8 x 16 PSF1 font with a Unicode table\n", chemin);
        std::exit(1);
    }
    const size_t nombre = (octet(2) & 0x01) ? 512 : 256;
    const size_t hauteur = octet(3), par_ligne = hauteur / 8;
    police_console p;
    size_t table = 4 + nombre * hauteur;
    for (size_t g = 0; g < nombre; ++g) {
        glyphe8 image{};
        for (size_t r = 0; r < hauteur; ++r) image[r / par_ligne] |= octet(4 + g * hauteur + r);
        bool sequence = false;
        for (;;) {
            const unsigned u = octet(table) | (octet(table + 1) << 8);
            table += 2;
            if (u == 0xFFFF) break;
            if (u == 0xFFFE) sequence = true;
            if (!sequence && !p.index.count(u)) p.index[u] = g;
        }
        p.glyphes.push_back(image);
    }
    return p;
}

// The glyph that the font gives the character alone, if it has one.
const glyphe8* glyphe_propre(const police_console& p, char32_t u) {
    const auto it = p.index.find(u);
    if (it == p.index.end()) return nullptr;
    for (const char32_t autre : cp437::unicode) {
        if (autre == u || autre == 0) continue;
        const auto a = p.index.find(autre);
        if (a != p.index.end() && a->second == it->second) return nullptr;
    }
    return &p.glyphes[it->second];
}

struct glyphe_jhf {
    int gauche, droite;
    std::vector<std::pair<int, int>> sommets;  // x == -128 lifts the pen
};

std::vector<glyphe_jhf> lit_jhf(const char* chemin) {
    std::istringstream f(lit_fichier(chemin));
    std::vector<glyphe_jhf> glyphes;
    std::string ligne;
    while (std::getline(f, ligne)) {
        if (ligne.size() < 10) continue;
        const int paires = std::stoi(ligne.substr(5, 3));
        std::string donnees = ligne.substr(8);
        // Long glyphs may continue on the following lines.
        while (static_cast<int>(donnees.size()) < 2 * paires && std::getline(f, ligne)) donnees += ligne;
        glyphe_jhf g{donnees[0] - 'R', donnees[1] - 'R', {}};
        for (int k = 1; k < paires; ++k) {
            const char a = donnees[2 * k], b = donnees[2 * k + 1];
            if (a == ' ' && b == 'R') g.sommets.push_back({-128, -128});
            else g.sommets.push_back({a - 'R', b - 'R'});
        }
        glyphes.push_back(g);
    }
    return glyphes;
}

// The console fonts draw the pointers of codes 16 and 17 as the triangles.
char32_t substitut(char32_t u) {
    switch (u) {
    case 0x25BA: return 0x25B6;
    case 0x25C4: return 0x25C0;
    default: return u;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: gen_polices <output.cpp> <simplex.jhf> <font.psf>...\n");
        return 1;
    }
    std::vector<police_console> consoles;
    for (int k = 3; k < argc; ++k) consoles.push_back(lit_psf(argv[k]));

    std::array<glyphe8, 256> bitmap{};
    int manquants = 0;
    for (size_t code = 0; code < 256; ++code) {
        const char32_t u = cp437::unicode[code];
        if (u == 0 || u == 0x20 || u == 0xA0) continue;  // blank
        bool trouve = false;
        for (const auto& c : consoles) {
            for (const char32_t v : {u, substitut(u)}) {
                if (const glyphe8* g = glyphe_propre(c, v); !trouve && g) {
                    bitmap[code] = *g;
                    trouve = true;
                }
            }
            if (trouve) break;
        }
        if (!trouve) {
            std::fprintf(stderr, "gen_polices: no console font has U+%04X (code %zu)\n", unsigned(u), code);
            ++manquants;
        }
    }
    if (manquants) return 1;

    const auto simplex = lit_jhf(argv[2]);
    if (simplex.size() < 95) {
        std::fprintf(stderr, "gen_polices: %s holds %zu glyphs, 95 needed\n", argv[2], simplex.size());
        return 1;
    }

    std::ofstream s(argv[1]);
    s << "// Generated at build time by gen_polices; do not edit.\n#include \"platform/polices.h\"\n\n"
         "namespace polices {\n\nconst std::array<std::array<uint8_t, 8>, 256> bitmap_8x8 = {{\n";
    for (const auto& g : bitmap) {
        s << "    {{";
        for (size_t r = 0; r < 8; ++r) s << (r ? ", " : "") << unsigned(g[r]);
        s << "}},\n";
    }
    s << "}};\n\nconst std::array<glyphe, 95> simplex = {{\n";
    size_t debut = 0;
    for (size_t k = 0; k < 95; ++k) {
        s << "    {" << simplex[k].gauche << ", " << simplex[k].droite << ", " << debut << ", "
          << simplex[k].sommets.size() << "},\n";
        debut += simplex[k].sommets.size();
    }
    s << "}};\n\nconst sommet simplex_sommets[] = {\n";
    for (size_t k = 0; k < 95; ++k) {
        s << "   ";
        for (const auto& [x, y] : simplex[k].sommets) s << " {" << x << ", " << y << "},";
        s << "\n";
    }
    s << "    {0, 0},\n};\n\n}  // namespace polices\n";
    return s ? 0 : 1;
}

// Formula text to tree: the text is split at its loosest operator outside
// parentheses, enclosing parentheses come off, a leading function name takes
// the rest as its argument, and what is left is a number, PI, E or a letter.
#include "eval/EVAL.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>

const char oper[] = "<>+-*/^";

const char* const fonc[nbrfonc] = {
    "COS", "SIN", "TAN", "ACOS", "ASIN", "ATAN", "CH", "SH",
    "TH", "FLOOR", "CEIL", "ABS", "SQRT", "EXP", "LN", "LOG",
};

namespace {

constexpr std::size_t taille_tampon = 200;   // a work buffer of branche
constexpr int nbr_oper = 7;

bool chiffre(unsigned char c) { return c >= '0' && c <= '9'; }
bool lettre(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Copies n characters of a sub-text into a work buffer. A sub-text that could
// not take the added "0" in it is refused as a syntax error.
bool copie(std::array<char, taille_tampon>& tampon, const char* debut, std::size_t n)
{
    if (n + 2 > taille_tampon) {
        eval_erreur = 5;
        return false;
    }
    std::memcpy(tampon.data(), debut, n);
    tampon[n] = '\0';
    return true;
}

// The decimal number at the start of st, read as atof does: the longest
// prefix of the form digits [. digits] [E digits] counts.
double lit_nombre(const char* st)
{
    std::size_t n = 0;
    while (chiffre(st[n])) ++n;
    if (st[n] == '.') {
        ++n;
        while (chiffre(st[n])) ++n;
    }
    if (st[n] == 'E' && chiffre(st[n + 1])) {
        n += 2;
        while (chiffre(st[n])) ++n;
    }
    return std::strtod(std::string(st, n).c_str(), nullptr);
}

}  // namespace

void init(noeud* p)
{
    p->val = 0;
    p->nat = 99;
    p->num = 0;
    p->fils1 = nullptr;
    p->fils2 = nullptr;
}

void detruit(noeud* f)
{
    if (f == nullptr) return;
    detruit(f->fils1);
    detruit(f->fils2);
    delete f;
}

noeud* construit(char* st)
{
    init_erreur();
    for (char* c = st; *c != '\0'; ++c)
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');

    int profondeur = 0;
    for (const char* c = st; *c != '\0'; ++c) {
        const auto u = static_cast<unsigned char>(*c);
        if (chiffre(u) || lettre(u)) continue;
        if (u == '(') ++profondeur;
        else if (u == ')') --profondeur;
        else if (u != '.' && std::strchr(oper, u) == nullptr) {
            eval_erreur = 6;
            return nullptr;
        }
    }
    if (profondeur > 0) {
        eval_erreur = 3;
        return nullptr;
    }
    if (profondeur < 0) {
        eval_erreur = 4;
        return nullptr;
    }
    return branche(st);
}

// construit rewrites its text and may add a "0" in front: it gets a scratch copy.
noeud* compile_formule(const char* texte, std::size_t prefixe) {
    char expression[80];
    const std::size_t longueur = std::strlen(texte);
    std::snprintf(expression, sizeof expression, "%s", texte + (prefixe < longueur ? prefixe : longueur));
    return construit(expression);
}

noeud* branche(char* sst)
{
    std::array<char, taille_tampon> gauche;
    std::array<char, taille_tampon> droite;
    noeud* p = new noeud;
    init(p);
    bool fini = false;
    std::size_t n;

    for (;;) {
        // After the first failure anywhere, every later node stays fresh.
        if (eval_erreur != 0) fini = true;

        n = std::strlen(sst);
        // The only treatment of a leading sign or point: -X is 0-X, .5 is 0.5.
        if (sst[0] == '-' || sst[0] == '+' || sst[0] == '.') {
            std::memmove(sst + 1, sst, n + 1);
            sst[0] = '0';
            ++n;
        }

        // The loosest operator outside parentheses, at its leftmost place;
        // an operator in the first position is never a split point.
        for (int k = 0; n > 1 && k < nbr_oper && !fini; ++k) {
            for (std::size_t j = 0; j < n && !fini; ++j) {
                if (sst[j] == oper[k] && j > 0) {
                    fini = true;
                    if (!copie(gauche, sst, j) || !copie(droite, sst + j + 1, n - j - 1)) break;
                    p->nat = 1;
                    p->num = static_cast<unsigned char>(k);
                    p->fils1 = branche(gauche.data());
                    p->fils2 = branche(droite.data());
                } else if (sst[j] == '(') {
                    int prof = 1;
                    while (prof > 0 && ++j < n) {
                        if (sst[j] == '(') ++prof;
                        else if (sst[j] == ')') --prof;
                    }
                    if (prof > 0) {
                        eval_erreur = 5;
                        fini = true;
                    }
                }
            }
        }

        if (fini || sst[0] != '(') break;
        // Enclosing parentheses come off one pair at a time; the text is read again.
        std::memmove(sst, sst + 1, n);
        --n;
        if (n > 0 && sst[n - 1] == ')') sst[n - 1] = '\0';
        else eval_erreur = 3;
    }

    if (!fini && n > 1) {
        for (int i = 0; i < nbrfonc; ++i) {
            const std::size_t l = std::strlen(fonc[i]);
            if (std::strncmp(sst, fonc[i], l) != 0) continue;
            fini = true;
            if (!copie(gauche, sst + l, n - l)) break;
            p->nat = 2;
            p->num = static_cast<unsigned char>(i);
            p->fils1 = branche(gauche.data());
            break;
        }
    }

    if (!fini && chiffre(static_cast<unsigned char>(sst[0]))) {
        fini = true;
        for (std::size_t i = 0; i < n; ++i)
            if (!chiffre(static_cast<unsigned char>(sst[i])) && sst[i] != '.' && sst[i] != 'E')
                eval_erreur = 5;
        p->nat = 3;
        p->val = stocke(lit_nombre(sst));
    }

    if (!fini && lettre(static_cast<unsigned char>(sst[0]))) {
        fini = true;
        if (std::strcmp(sst, "PI") == 0) {
            p->nat = 3;
            p->val = std::numbers::pi_v<float>;
        } else if (std::strcmp(sst, "E") == 0) {
            p->nat = 3;
            p->val = std::numbers::e_v<float>;
        } else {
            p->nat = 4;
            p->num = static_cast<unsigned char>(sst[0]);
            if (n > 1) eval_erreur = 7;
        }
    }

    // An empty text, or one that begins with an operator or ')'.
    if (!fini) eval_erreur = 5;
    return p;
}

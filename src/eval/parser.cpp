// Formula text to tree: the text is split at its loosest operator outside
// parentheses, enclosing parentheses come off, a leading function name takes
// the rest as its argument, and what is left is a number, PI, E or a letter.
#include "eval/EVAL.h"

#include "eval/natif.h"

#include <array>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>

const char oper[] = "<>+-*/^";

const char* const fonc[nbrfonc] = {
    "COS", "SIN", "TAN", "ACOS", "ASIN", "ATAN", "CH", "SH", "TH", "FLOOR", "CEIL", "ABS", "SQRT", "EXP", "LN", "LOG",
};

namespace {

constexpr std::size_t taille_tampon = 200;  // a work buffer of branche
constexpr std::size_t longueur_copie = 79;  // what compile_formule parses of a text: an 80-byte text's

bool chiffre(unsigned char c) { return c >= '0' && c <= '9'; }
bool lettre(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Copies n characters of a sub-text into a work buffer. A sub-text that could
// not take the added "0" in it is refused as a syntax error.
bool extrait(std::array<char, taille_tampon>& tampon, const char* debut, std::size_t n) {
    if (n + 2 > taille_tampon) {
        moteur.eval_erreur = 5;
        return false;
    }
    std::memcpy(tampon.data(), debut, n);
    tampon[n] = '\0';
    return true;
}

// The decimal number at the start of st, read as atof does: the longest
// prefix of the form digits [. digits] [E digits] counts.
double lit_nombre(const char* st) {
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

// ---- The pre-scan of construit ---------------------------------------------

// Lower-case letters read as capitals.
void en_majuscules(char* st) {
    for (char* c = st; *c != '\0'; ++c)
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
}

// Only digits, letters, points, operators and parentheses (else code 6, at
// the first other character), and as many ')' as '(' (code 3 when one is
// missing, 4 when one is too many); 0 when the text passes.
short code_du_prescan(const char* st) {
    int profondeur = 0;
    for (const char* c = st; *c != '\0'; ++c) {
        const auto u = static_cast<unsigned char>(*c);
        if (chiffre(u) || lettre(u)) continue;
        if (u == '(') ++profondeur;
        else if (u == ')') --profondeur;
        else if (u != '.' && std::strchr(oper, u) == nullptr) return 6;
    }
    if (profondeur > 0) return 3;
    if (profondeur < 0) return 4;
    return 0;
}

// ---- The steps of branche, each the rule it applies ------------------------
// Each step that decides the node returns true: it filled the node, or it
// set a code and leaves the node fresh.

noeud* noeud_frais() {
    noeud* p = new noeud;
    init(p);
    return p;
}

// A leading sign or point reads with a 0 before it: -X is 0-X, .5 is 0.5.
// Returns the text's length.
std::size_t zero_devant(char* sst) {
    std::size_t n = std::strlen(sst);
    if (sst[0] == '-' || sst[0] == '+' || sst[0] == '.') {
        std::memmove(sst + 1, sst, n + 1);
        sst[0] = '0';
        ++n;
    }
    return n;
}

// From position j on an opening parenthesis, j moves onto its closing one;
// false when the text ends first.
bool saute_parentheses(const char* sst, std::size_t n, std::size_t& j) {
    int prof = 1;
    while (prof > 0 && ++j < n) {
        if (sst[j] == '(') ++prof;
        else if (sst[j] == ')') --prof;
    }
    return prof == 0;
}

// The text splits at its loosest operator outside parentheses, at the
// leftmost place of it; an operator in the first position never splits.
bool coupe_a_l_operateur(char* sst, std::size_t n, noeud* p) {
    for (int k = 0; k < nbr_oper; ++k) {
        for (std::size_t j = 0; j < n; ++j) {
            if (sst[j] == oper[k] && j > 0) {
                std::array<char, taille_tampon> gauche;
                std::array<char, taille_tampon> droite;
                if (!extrait(gauche, sst, j) || !extrait(droite, sst + j + 1, n - j - 1)) return true;
                p->nat = nat_operateur;
                p->num = static_cast<unsigned char>(k);
                p->fils1 = branche(gauche.data());
                p->fils2 = branche(droite.data());
                return true;
            }
            if (sst[j] == '(' && !saute_parentheses(sst, n, j)) {
                moteur.eval_erreur = 5;
                return true;
            }
        }
    }
    return false;
}

// Enclosing parentheses come off one pair at a time; a text that opens but
// does not end with ')' is code 3.
void ote_parentheses(char* sst, std::size_t n) {
    std::memmove(sst, sst + 1, n);
    --n;
    if (n > 0 && sst[n - 1] == ')') sst[n - 1] = '\0';
    else moteur.eval_erreur = 3;
}

// A leading function name, the first of the table that the text starts with,
// takes the rest of the text as its argument.
bool appel_de_fonction(const char* sst, std::size_t n, noeud* p) {
    for (int i = 0; i < nbrfonc; ++i) {
        const std::size_t l = std::strlen(fonc[i]);
        if (std::strncmp(sst, fonc[i], l) != 0) continue;
        std::array<char, taille_tampon> argument;
        if (!extrait(argument, sst + l, n - l)) return true;
        p->nat = nat_fonction;
        p->num = static_cast<unsigned char>(i);
        p->fils1 = branche(argument.data());
        return true;
    }
    return false;
}

// A text that starts with a digit is a number: digits, points and E only
// (else code 5), its value read from the longest prefix that is one.
bool constante(const char* sst, std::size_t n, noeud* p) {
    if (!chiffre(static_cast<unsigned char>(sst[0]))) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (!chiffre(static_cast<unsigned char>(sst[i])) && sst[i] != '.' && sst[i] != 'E') moteur.eval_erreur = 5;
    p->nat = nat_constante;
    p->val = stocke(lit_nombre(sst));
    return true;
}

// A text that starts with a letter is PI, E, or one variable letter (a longer
// name is code 7).
bool lettre_seule(const char* sst, std::size_t n, noeud* p) {
    if (!lettre(static_cast<unsigned char>(sst[0]))) return false;
    if (std::strcmp(sst, "PI") == 0) {
        p->nat = nat_constante;
        p->val = std::numbers::pi_v<float>;
    } else if (std::strcmp(sst, "E") == 0) {
        p->nat = nat_constante;
        p->val = std::numbers::e_v<float>;
    } else {
        assert(sst[0] >= 'A' && sst[0] <= 'Z');  // construit upper-cased the text
        p->nat = nat_variable;
        p->num = static_cast<unsigned char>(sst[0]);
        if (n > 1) moteur.eval_erreur = 7;
    }
    return true;
}

// ---- Folding of the constant parts ---------------------------------------------

// The subtree's value is the same at every evaluation when it reads no
// variable; when, moreover, it computes without a fault, its value in place
// of it gives the same value and the same code at every evaluation, the
// narrowing to a float at each node included, since the leaf holds the float
// that the walk computes. A subtree that faults keeps its place (only its own
// constant parts fold), so its code comes out exactly when it did. True when
// f is a constant leaf afterwards. The code set by the parse is kept.
// Needs the walk of one sample, calcul (calcul.cpp).
bool plie_noeud(noeud* f) {
    switch (f->nat) {
    case nat_constante: return true;
    case nat_operateur: {
        const bool gauche = plie_noeud(f->fils1);
        const bool droite = plie_noeud(f->fils2);
        if (!gauche || !droite) return false;
        break;
    }
    case nat_fonction:
        if (!plie_noeud(f->fils1)) return false;
        break;
    default: return false;  // a variable, or a fresh node left by a failed parse
    }
    const short garde = moteur.eval_erreur;
    init_erreur();
    const float v = calcul(f);
    const bool sans_faute = moteur.eval_erreur == 0;
    moteur.eval_erreur = garde;
    if (!sans_faute) return false;
    detruit(f->fils1);
    detruit(f->fils2);
    init(f);
    f->nat = nat_constante;
    f->val = v;
    return true;
}

}  // namespace

void init(noeud* p) {
    p->val = 0;
    p->nat = nat_frais;
    p->num = 0;
    p->fils1 = nullptr;
    p->fils2 = nullptr;
    p->patron = 0;
    p->avant_natif = 0;
    p->natif = nullptr;
}

void detruit(noeud* f) {
    if (f == nullptr) return;
    libere_natif(f->natif);
    detruit(f->fils1);
    detruit(f->fils2);
    delete f;
}

noeud* construit_tel_quel(char* st) {
    init_erreur();
    en_majuscules(st);
    const short code = code_du_prescan(st);
    if (code != 0) {
        moteur.eval_erreur = code;
        return nullptr;
    }
    return branche(st);
}

noeud* construit(char* st) {
    noeud* f = construit_tel_quel(st);
    plie(f);
    choisit_patrons(f);
    if (f != nullptr) f->avant_natif = echantillons_avant_natif;
    return f;
}

void plie(noeud* f) {
    if (f != nullptr) plie_noeud(f);
}

// construit rewrites its text and may add a "0" in front: it gets a scratch
// copy of up to 79 characters with room for that one more.
noeud* compile_formule(const char* texte, std::size_t prefixe) {
    std::array<char, longueur_copie + 2> expression;
    const std::size_t longueur = std::strlen(texte);
    std::snprintf(expression.data(), longueur_copie + 1, "%s", texte + (prefixe < longueur ? prefixe : longueur));
    return construit(expression.data());
}

noeud* branche(char* sst) {
    noeud* p = noeud_frais();
    bool fini = false;
    std::size_t n = 0;
    for (;;) {
        // After the first failure anywhere, every later node stays fresh.
        if (moteur.eval_erreur != 0) fini = true;
        n = zero_devant(sst);
        if (!fini && n > 1) fini = coupe_a_l_operateur(sst, n, p);
        if (fini || sst[0] != '(') break;
        ote_parentheses(sst, n);  // and the text is read again
    }
    if (!fini && n > 1) fini = appel_de_fonction(sst, n, p);
    if (!fini) fini = constante(sst, n, p);
    if (!fini) fini = lettre_seule(sst, n, p);
    // An empty text, or one that begins with an operator or ')'.
    if (!fini) moteur.eval_erreur = 5;
    return p;
}

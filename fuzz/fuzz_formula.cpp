// The formula parser and evaluator on arbitrary text: neither may crash,
// overflow or leak. The parse must stay inside the text and the one character
// of the added "0", whatever the text's length, and leave only well-formed
// trees; every status must be one of the engine's codes, and a tree evaluated
// for finite t and u must give a finite value, the same alone and in a lot,
// and the same as the tree before its constant parts were folded, both when
// the tree is walked by patterns and when it runs compiled (on x86-64).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "eval/EVAL.h"

namespace {

void verifie(bool condition) {
    if (!condition) std::abort();
}

// Operators with their two operands, functions with one, leaves with none.
bool bien_forme(const noeud* f) {
    switch (f->nat) {
    case nat_operateur:
        return f->num < nbr_oper && f->fils1 && f->fils2 && bien_forme(f->fils1) && bien_forme(f->fils2);
    case nat_fonction: return f->num < nbrfonc && f->fils1 && !f->fils2 && bien_forme(f->fils1);
    case nat_constante: return !f->fils1 && !f->fils2 && std::isfinite(f->val);
    case nat_variable: return !f->fils1 && !f->fils2 && f->num >= 'A' && f->num <= 'Z';
    case nat_frais: return !f->fils1 && !f->fils2;
    default: return false;
    }
}

// Values of t a plot could set: ordinary, zero, negative, far away.
constexpr float valeurs[] = {0.0f, 1.0f, -2.5f, 0.04f, 1e20f, -3e38f};

// One sample, walked alone and as one of a lot, and walked on the tree as
// parsed: the same value and code, bit for bit.
void evalue(noeud* arbre, noeud* tel_quel, float t, float u) {
    init_erreur();
    setvar('t', t);
    setvar('u', u);
    const float v = calcul(arbre);
    verifie(moteur.eval_erreur >= 0 && moteur.eval_erreur <= 8);
    verifie(arbre != nullptr || moteur.eval_erreur == 8);
    if (std::isfinite(t) && std::isfinite(u)) verifie(std::isfinite(v));
    float du_lot;
    short code_du_lot;
    calcul_lot(arbre, 1, &t, &u, &du_lot, &code_du_lot);
    verifie(code_du_lot == moteur.eval_erreur && std::memcmp(&du_lot, &v, sizeof v) == 0);
    const short code = moteur.eval_erreur;
    init_erreur();
    const float avant_pliage = calcul(tel_quel);
    verifie(moteur.eval_erreur == code && std::memcmp(&avant_pliage, &v, sizeof v) == 0);
}

}  // namespace

// The input is the text up to its first zero byte; the eight bytes after that
// byte, when there are so many, are one more pair of values of t and u.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    const std::size_t n = strnlen(reinterpret_cast<const char*>(donnees), taille);
    // Exactly the room for the text, its terminator and the added "0".
    const auto texte = std::make_unique<char[]>(n + 2);
    std::memcpy(texte.get(), donnees, n);
    texte[n] = '\0';

    const auto copie = std::make_unique<char[]>(n + 2);
    std::memcpy(copie.get(), texte.get(), n + 1);
    noeud* tel_quel = construit_tel_quel(copie.get());
    noeud* arbre = construit(texte.get());
    const short code_lecture = moteur.eval_erreur;
    verifie(code_lecture >= 0 && code_lecture <= 8);
    if (arbre == nullptr) verifie(code_lecture == 3 || code_lecture == 4 || code_lecture == 6);
    else verifie(bien_forme(arbre));

    // Walked by patterns first, then compiled.
    for (int fois = 0; fois < 2; ++fois) {
        for (const float t : valeurs) evalue(arbre, tel_quel, t, -t);
        if (taille >= n + 9) {
            float t;
            float u;
            std::memcpy(&t, donnees + n + 1, sizeof t);
            std::memcpy(&u, donnees + n + 5, sizeof u);
            evalue(arbre, tel_quel, t, u);
        }
        compile_en_natif(arbre);
    }
    detruit(arbre);
    detruit(tel_quel);
    return 0;
}

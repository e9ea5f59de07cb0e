// The formula parser and evaluator on arbitrary text: neither may crash,
// overflow or leak, every status must be one of the engine's codes, and a
// formula that parsed must give a finite value whenever no fault is reported.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "eval/EVAL.h"

namespace {

void verifie(bool condition) {
    if (!condition) std::abort();
}

// Values of t and u a plot could set: ordinary, zero, negative, far away.
constexpr float valeurs[] = {0.0f, 1.0f, -2.5f, 0.04f, 1e20f, -3e38f};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    // An expression is what follows the label of an 80-character text, so at
    // most 74 characters; the 80-character work buffer leaves the parser room
    // to put a "0" in front of a leading sign.
    constexpr std::size_t longueur_max = 74;
    char texte[80];
    const std::size_t n = taille < longueur_max ? taille : longueur_max;
    std::memcpy(texte, donnees, n);
    texte[n] = '\0';

    noeud* arbre = construit(texte);
    const short code_lecture = eval_erreur;
    verifie(code_lecture >= 0 && code_lecture <= 8);
    verifie(arbre != nullptr || code_lecture != 0);

    for (const float t : valeurs) {
        init_erreur();
        setvar('t', t);
        setvar('u', -t);
        const float v = calcul(arbre);
        verifie(eval_erreur >= 0 && eval_erreur <= 8);
        if (code_lecture == 0 && eval_erreur == 0) verifie(std::isfinite(v));
    }
    detruit(arbre);
    return 0;
}

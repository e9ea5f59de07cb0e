// The quick sine and cosine of a lot, compiled once for each instruction set
// of trigo.h, and the choice of the widest that the processor has.
#include "eval/trigo.h"

#include <cassert>

namespace trigo {

namespace {

// The arguments and the values never overlap: one loop of vector instructions.
template <bool fusionne>
inline void lot(const float* __restrict x, float* __restrict v, bool cosinus) {
    for (int k = 0; k < taille_lot; ++k) v[k] = sinus_ou_cosinus<fusionne>(x[k], cosinus);
}

void lot_simple(const float* x, float* v, bool cosinus) { lot<false>(x, v, cosinus); }

#if defined(__x86_64__) && defined(__GNUC__)
constexpr bool avx2_dans_la_construction = true;
[[gnu::target("avx2,fma")]] void lot_avx2_fma(const float* x, float* v, bool cosinus) { lot<true>(x, v, cosinus); }
// Asks the processor (and the system, which must save the wide registers).
bool avx2_fma_du_processeur() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"); }
#else
constexpr bool avx2_dans_la_construction = false;
void lot_avx2_fma(const float* x, float* v, bool cosinus) { lot_simple(x, v, cosinus); }
bool avx2_fma_du_processeur() { return false; }
#endif

}  // namespace

bool disponible(jeu j) { return j == jeu::simple || (avx2_dans_la_construction && avx2_fma_du_processeur()); }

jeu le_plus_large() {
    static const jeu choisi = disponible(jeu::avx2_fma) ? jeu::avx2_fma : jeu::simple;
    return choisi;
}

void sinus_ou_cosinus_lot(jeu j, const float* x, float* v, bool cosinus) {
    assert(disponible(j));
    if (j == jeu::avx2_fma) lot_avx2_fma(x, v, cosinus);
    else lot_simple(x, v, cosinus);
}

void sinus_ou_cosinus_lot(const float* x, float* v, bool cosinus) {
    sinus_ou_cosinus_lot(le_plus_large(), x, v, cosinus);
}

}  // namespace trigo

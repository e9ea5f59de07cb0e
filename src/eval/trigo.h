// The sine and cosine of a float argument, rounded to a float, computed in a
// few operations that compile to vector instructions: the engine's values
// for the lots of samples. Every result this gives is the float that the math
// library's double-precision sin or cos rounds to (checked for every float
// argument by the engine's tests); where the rounding could go either way,
// it says so and the caller asks the library itself.
//
// Index
//   sinus_ou_cosinus        the value, or NaN where the library must be asked
//   jeu                     the instruction sets a lot can be computed with
//   sinus_ou_cosinus_lot    the values of a lot, with the widest set the machine has
#pragma once

#include <cstdint>
#include <cstring>

#include "eval/EVAL.h"

namespace trigo {

// The bits of v read as a value of type Vers, of the same size (what
// std::bit_cast does, which the web build's library lacks).
template <class Vers, class De>
inline Vers bits_comme(De v) {
    static_assert(sizeof(Vers) == sizeof(De));
    Vers r;
    std::memcpy(&r, &v, sizeof r);
    return r;
}

// ---- Reduction -------------------------------------------------------------
constexpr double deux_sur_pi = 0.63661977236758134308;  // 2 / pi
// pi / 2 in three parts; the first two have 33 significant bits, so that
// their products with a quadrant number below 2^20 are exact.
constexpr double pi_2_a = 1.57079632673412561417e+00;
constexpr double pi_2_b = 6.07710050630396597660e-11;
constexpr double pi_2_c = 2.02226624879595063154e-21;
constexpr double arrondi = 6755399441055744.0;  // 1.5 x 2^52: adding it rounds to an integer
constexpr float plus_grand = 524288.0f;         // 2^19: the arguments reduced here lie below it

// ---- Taylor series on [-pi/4, pi/4] ------------------------------------------
// Up to x^15 for the sine and x^16 for the cosine: the first term left out is
// below 2^-53 of the value. Fusionne: each step a fused multiply-add, for
// the instruction sets that have one (one rounding instead of two, so an
// error no larger).
template <bool fusionne>
inline double multiplie_ajoute(double a, double b, double c) {
    if constexpr (fusionne) return __builtin_fma(a, b, c);
    else return a * b + c;
}

template <bool fusionne>
inline double serie_sinus(double r) {
    const double r2 = r * r, m = -r2;
    double p = 1.0 / 1307674368000.0;                          // 1/15!
    p = multiplie_ajoute<fusionne>(p, m, 1.0 / 6227020800.0);  // 1/13!
    p = multiplie_ajoute<fusionne>(p, m, 1.0 / 39916800.0);
    p = multiplie_ajoute<fusionne>(p, m, 1.0 / 362880.0);
    p = multiplie_ajoute<fusionne>(p, m, 1.0 / 5040.0);
    p = multiplie_ajoute<fusionne>(p, m, 1.0 / 120.0);
    p = multiplie_ajoute<fusionne>(p, m, 1.0 / 6.0);
    return r * multiplie_ajoute<fusionne>(m, p, 1.0);  // the product keeps the sign of a zero
}

template <bool fusionne>
inline double serie_cosinus(double r) {
    const double r2 = r * r, m = -r2;
    double p = 1.0 / 20922789888000.0;                          // 1/16!
    p = multiplie_ajoute<fusionne>(p, m, 1.0 / 87178291200.0);  // 1/14!
    p = multiplie_ajoute<fusionne>(p, m, 1.0 / 479001600.0);
    p = multiplie_ajoute<fusionne>(p, m, 1.0 / 3628800.0);
    p = multiplie_ajoute<fusionne>(p, m, 1.0 / 40320.0);
    p = multiplie_ajoute<fusionne>(p, m, 1.0 / 720.0);
    p = multiplie_ajoute<fusionne>(p, m, 1.0 / 24.0);
    p = multiplie_ajoute<fusionne>(p, m, 1.0 / 2.0);
    return multiplie_ajoute<fusionne>(m, p, 1.0);
}

// ---- The value ---------------------------------------------------------------
// The error of the value above is some 2^-51 of it, the library's below 2^-52:
// a rounding to float that gives the same float over 2^-44 either side of the
// value is the library's rounding too.
constexpr double marge = 1.0 / 17592186044416.0;  // 2^-44

// sin x (cosinus false) or cos x (cosinus true) rounded to a float, or NaN
// where the library must be asked: an argument of 2^19 or more, infinite or
// NaN, or a value too near the middle of two floats.
template <bool fusionne = false>
inline float sinus_ou_cosinus(float x, bool cosinus) {
    const double xd = x;
    // Adding 1.5 x 2^52 rounds to the nearest quadrant number n, whose last
    // two bits are then those of the sum; cos x = sin(x + pi/2), one quadrant on.
    const double decale = xd * deux_sur_pi + arrondi;
    const double n = decale - arrondi;
    const double r = ((xd - n * pi_2_a) - n * pi_2_b) - n * pi_2_c;
    const uint64_t quadrant = bits_comme<uint64_t>(decale) + (cosinus ? 1 : 0);
    // Quadrants 1 and 3 take the cosine series, 2 and 3 negate: chosen with
    // masks of bits, which the loops over many arguments keep free of branches.
    const uint64_t impair = 0 - (quadrant & 1);
    const uint64_t signe = (quadrant & 2) << 62;
    const uint64_t s = bits_comme<uint64_t>(serie_sinus<fusionne>(r));
    const uint64_t c = bits_comme<uint64_t>(serie_cosinus<fusionne>(r));
    const double v = bits_comme<double>(((c & impair) | (s & ~impair)) ^ signe);
    const float f = static_cast<float>(v);
    const bool sur = (static_cast<float>(v * (1 + marge)) == f) & (static_cast<float>(v * (1 - marge)) == f);
    const bool dans = (x < plus_grand) & (x > -plus_grand);  // false for NaN
    return (sur & dans) ? f : __builtin_nanf("");
}

// ---- A lot at a time -----------------------------------------------------------
// The instruction sets a lot can be computed with: the plain one of every
// machine of the build (on x86-64, SSE2: two doubles an instruction), and
// where the processor has them AVX2 with FMA (four doubles, fused steps).
// Each gives the library's floats, so each gives the same as the plain one.
enum class jeu { simple, avx2_fma };

bool disponible(jeu j);  // whether this machine and this build have it
jeu le_plus_large();     // the widest available, chosen once

// sinus_ou_cosinus of the taille_lot arguments x into v, with the set j
// (which must be available), or with the widest.
void sinus_ou_cosinus_lot(jeu j, const float* x, float* v, bool cosinus);
void sinus_ou_cosinus_lot(const float* x, float* v, bool cosinus);

}  // namespace trigo

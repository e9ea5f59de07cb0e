// Evaluation of a tree for the current variables. Every node computes its
// operation, at least in double precision, and stores the result as a float.
// The faults that a trapping processor and a reporting math library would
// signal are tested for around each operation and each library call, so that
// the same codes come out: code 1 (Catcher) for a result that does not fit a
// float, division by zero and 0/0 included; code 2 (matherr) for an error of
// a library function. Both write unconditionally, the later one winning.
#include "eval/EVAL.h"

#include <cfloat>
#include <cmath>

float vartab[26];

void setvar(unsigned char x, float val) {
    // Upper- and lower-case letters name the same variable; anything else is
    // ignored rather than written outside the table.
    if (x >= 'A' && x <= 'Z') vartab[x - 'A'] = val;
    else if (x >= 'a' && x <= 'z') vartab[x - 'a'] = val;
}

float stocke(double v) {
    const float f = static_cast<float>(v);
    // Infinite or not a number: beyond the float range, x/0 or 0/0.
    if (!(std::fabs(f) <= FLT_MAX)) [[unlikely]] {
        Catcher();
        return 0;
    }
    return f;
}

namespace {

enum type_erreur { DOMAINE = 1, SINGULARITE, DEPASSEMENT, SOUS_DEPASSEMENT, PERTE_TOTALE };

constexpr double deux_53 = 9007199254740992.0;  // from there on sin, cos and tan mean nothing

// The library's error report: matherr records it and may change the value
// that the call then returns.
[[gnu::cold, gnu::noinline]] double erreur_math(type_erreur type, const char* nom, double a1, double a2, double repli) {
    exception_math e{type, nom, a1, a2, repli};
    matherr(&e);
    return e.retval;
}

// The float store of a result of exp, cosh, sinh or pow. An overflow of the
// double result is the library's error first (code 2); its fallback, the
// largest double, then fails the store as well (code 1). Since only a result
// that fails the store can have overflowed, the overflow is looked for there.
[[gnu::cold, gnu::noinline]] float deborde(double r, const char* nom, double a1, double a2) {
    if (std::isinf(r)) r = erreur_math(DEPASSEMENT, nom, a1, a2, std::copysign(DBL_MAX, r));
    return stocke(r);
}

inline float stocke_biblio(double r, const char* nom, double a1, double a2) {
    const float f = static_cast<float>(r);
    if (!(std::fabs(f) <= FLT_MAX)) [[unlikely]]
        return deborde(r, nom, a1, a2);
    return f;
}

inline double trigo(double (*fn)(double), const char* nom, double x) {
    if (std::fabs(x) >= deux_53) [[unlikely]]
        return erreur_math(PERTE_TOTALE, nom, x, 0, 0);
    return fn(x);
}

inline double arc(double (*fn)(double), const char* nom, double x) {
    if (std::fabs(x) > 1) [[unlikely]]
        return erreur_math(DOMAINE, nom, x, 0, 0);
    return fn(x);
}

inline double logarithme(double (*fn)(double), const char* nom, double x) {
    if (x < 0) [[unlikely]]
        return erreur_math(DOMAINE, nom, x, 0, 0);
    if (x == 0) [[unlikely]]
        return erreur_math(SINGULARITE, nom, x, 0, -DBL_MAX);
    return fn(x);
}

// The exact result is never 0: one that vanished or went subnormal underflowed.
inline double exponentielle(double x) {
    const double r = std::exp(x);
    if (r < DBL_MIN) [[unlikely]]
        return erreur_math(SOUS_DEPASSEMENT, "exp", x, 0, 0);
    return r;
}

inline double puissance(double g, double d) {
    // The square is exact in double: the value the library's power gives.
    if (d == 2) return g * g;
    if (g == 0 && d <= 0) [[unlikely]]
        return erreur_math(DOMAINE, "pow", g, d, 0);
    if (g < 0 && d != std::floor(d)) [[unlikely]]
        return erreur_math(DOMAINE, "pow", g, d, 0);
    const double r = std::pow(g, d);
    if (std::fabs(r) < DBL_MIN && g != 0) [[unlikely]]
        return erreur_math(SOUS_DEPASSEMENT, "pow", g, d, 0);
    return r;
}

// The value of function num at x, stored as a float.
inline float fonction(unsigned char num, double x) {
    switch (num) {
    case 0: return stocke(trigo(std::cos, "cos", x));
    case 1: return stocke(trigo(std::sin, "sin", x));
    case 2: return stocke(trigo(std::tan, "tan", x));
    case 3: return stocke(arc(std::acos, "acos", x));
    case 4: return stocke(arc(std::asin, "asin", x));
    case 5: return stocke(std::atan(x));
    case 6: return stocke_biblio(std::cosh(x), "cosh", x, 0);
    case 7: return stocke_biblio(std::sinh(x), "sinh", x, 0);
    case 8: return stocke(std::tanh(x));
    case 9: return stocke(std::floor(x));
    case 10: return stocke(std::ceil(x));
    case 11: return stocke(std::fabs(x));
    case 12: return stocke(x < 0 ? erreur_math(DOMAINE, "sqrt", x, 0, 0) : std::sqrt(x));
    case 13: return stocke_biblio(exponentielle(x), "exp", x, 0);
    case 14: return stocke(logarithme(std::log, "log", x));
    default: return stocke(logarithme(std::log10, "log10", x));
    }
}

// One call per operator or function node, leaves read in place: kept out of
// line so that the recursion keeps small frames. Each is entered with the
// code at 0.
[[gnu::noinline]] float operation(const noeud* f);
[[gnu::noinline]] float exposant(const noeud* f);
[[gnu::noinline]] float appel(const noeud* f);

// calcul of an operand, inlined: most operands are leaves, and a call for
// each would cost more than the rest. The parser gives every operator and
// function its operands, so none is null. The first operand that a node
// computes needs no test of the code, which was 0 when the node began; the
// second one returns 0 when the first failed.
template <bool apres_un_autre>
inline float operande(const noeud* f) {
    if (apres_un_autre && eval_erreur != 0) return 0;
    if (f->nat == 4) return vartab[f->num - 'A'];
    if (f->nat == 3) return f->val;
    if (f->nat == 1) return operation(f);
    if (f->nat == 2) return appel(f);
    return 0;  // a fresh node left by an interrupted parse
}

// The power computes its right operand first, every other operator its left.
float exposant(const noeud* f) {
    const double d = operande<false>(f->fils2);
    const double g = operande<true>(f->fils1);
    return stocke_biblio(puissance(g, d), "pow", g, d);
}

float operation(const noeud* f) {
    if (f->num == 6) return exposant(f);
    const float g = operande<false>(f->fils1);
    const float d = operande<true>(f->fils2);
    // Double precision has more than twice the digits of a float, so for these
    // four the float result is the double result rounded to float: computing
    // them in float gives the same values and the same faults, only sooner.
    float r;
    switch (f->num) {
    case 0: return g <= d ? 1 : 0;
    case 1: return g >= d ? 1 : 0;
    case 2: r = g + d; break;
    case 3: r = g - d; break;
    case 4: r = g * d; break;
    default: r = g / d; break;
    }
    if (!(std::fabs(r) <= FLT_MAX)) [[unlikely]] {
        Catcher();
        return 0;
    }
    return r;
}

float appel(const noeud* f) { return fonction(f->num, operande<false>(f->fils1)); }

}  // namespace

float calcul(noeud* f) {
    if (f == nullptr) eval_erreur = 8;
    // Once a failure is recorded nothing more is computed, until it is cleared.
    if (eval_erreur != 0) return 0;
    return operande<false>(f);
}

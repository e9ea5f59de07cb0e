// Evaluation of a tree for the current variables. Every node computes in
// double precision and stores its result as a float. The faults that a
// trapping processor and a reporting math library would signal are tested
// for around each operation and each library call, so that the same codes
// come out: code 1 (Catcher) for a result that does not fit a float,
// division by zero included; code 2 (matherr) for a library error.
#include "eval/EVAL.h"

#include <cfloat>
#include <cmath>

float vartab[26];

void setvar(unsigned char x, float val)
{
    // Upper- and lower-case letters name the same variable; anything else is
    // ignored rather than written outside the table.
    if (x >= 'A' && x <= 'Z') vartab[x - 'A'] = val;
    else if (x >= 'a' && x <= 'z') vartab[x - 'a'] = val;
}

float stocke(double v)
{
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

constexpr double deux_53 = 9007199254740992.0;   // beyond it sin, cos, tan mean nothing

// The library's error report: matherr records it and may change the value
// the call then returns.
[[gnu::cold, gnu::noinline]] double erreur_math(type_erreur type, const char* nom, double a1, double a2,
                                                double repli)
{
    exception_math e{type, nom, a1, a2, repli};
    matherr(&e);
    return e.retval;
}

double trigo(double (*fn)(double), const char* nom, double x)
{
    if (std::fabs(x) >= deux_53) [[unlikely]] return erreur_math(PERTE_TOTALE, nom, x, 0, 0);
    return fn(x);
}

double arc(double (*fn)(double), const char* nom, double x)
{
    if (std::fabs(x) > 1) [[unlikely]] return erreur_math(DOMAINE, nom, x, 0, 0);
    return fn(x);
}

// Overflow falls back on the largest double of the result's sign; a result
// that vanished or went subnormal underflows and falls back on 0.
double borne(double r, const char* nom, double a1, double a2)
{
    if (std::fabs(r) > DBL_MAX) [[unlikely]] return erreur_math(DEPASSEMENT, nom, a1, a2, std::copysign(DBL_MAX, r));
    return r;
}

double logarithme(double (*fn)(double), const char* nom, double x)
{
    if (x < 0) [[unlikely]] return erreur_math(DOMAINE, nom, x, 0, 0);
    if (x == 0) [[unlikely]] return erreur_math(SINGULARITE, nom, x, 0, -DBL_MAX);
    return fn(x);
}

double exponentielle(double x)
{
    const double r = std::exp(x);
    if (r < DBL_MIN) [[unlikely]] return erreur_math(SOUS_DEPASSEMENT, "exp", x, 0, 0);
    return borne(r, "exp", x, 0);
}

double puissance(double g, double d)
{
    // The square is exact in double, the value the library's power gives.
    if (d == 2) return g * g;
    if (g == 0 && d <= 0) [[unlikely]] return erreur_math(DOMAINE, "pow", g, d, 0);
    if (g < 0 && d != std::floor(d)) [[unlikely]] return erreur_math(DOMAINE, "pow", g, d, 0);
    const double r = std::pow(g, d);
    if (std::fabs(r) < DBL_MIN && g != 0) [[unlikely]] return erreur_math(SOUS_DEPASSEMENT, "pow", g, d, 0);
    return borne(r, "pow", g, d);
}

double fonction(unsigned char num, double x)
{
    switch (num) {
    case 0: return trigo(std::cos, "cos", x);
    case 1: return trigo(std::sin, "sin", x);
    case 2: return trigo(std::tan, "tan", x);
    case 3: return arc(std::acos, "acos", x);
    case 4: return arc(std::asin, "asin", x);
    case 5: return std::atan(x);
    case 6: return borne(std::cosh(x), "cosh", x, 0);
    case 7: return borne(std::sinh(x), "sinh", x, 0);
    case 8: return std::tanh(x);
    case 9: return std::floor(x);
    case 10: return std::ceil(x);
    case 11: return std::fabs(x);
    case 12: return x < 0 ? erreur_math(DOMAINE, "sqrt", x, 0, 0) : std::sqrt(x);
    case 13: return exponentielle(x);
    case 14: return logarithme(std::log, "log", x);
    default: return logarithme(std::log10, "log10", x);
    }
}

double operation(const noeud* f)
{
    // The power computes its right operand first, every other operator its left.
    if (f->num == 6) {
        const double d = calcul(f->fils2);
        const double g = calcul(f->fils1);
        return puissance(g, d);
    }
    const double g = calcul(f->fils1);
    const double d = calcul(f->fils2);
    switch (f->num) {
    case 0: return g <= d ? 1 : 0;
    case 1: return g >= d ? 1 : 0;
    case 2: return g + d;
    case 3: return g - d;
    case 4: return g * d;
    default: return g / d;
    }
}

}  // namespace

float calcul(noeud* f)
{
    if (f == nullptr) eval_erreur = 8;
    // Once a failure is recorded nothing more is computed, until it is cleared.
    if (eval_erreur != 0) return 0;
    switch (f->nat) {
    case 1: return stocke(operation(f));
    case 2: return stocke(fonction(f->num, calcul(f->fils1)));
    case 3: return f->val;
    case 4: return vartab[f->num - 'A'];
    default: return 0;   // a fresh node left by an interrupted parse
    }
}

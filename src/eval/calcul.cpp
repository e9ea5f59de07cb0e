// Evaluation of a tree for the current variables. Every node computes its
// operation, at least in double precision, and stores the result as a float.
// The faults that a trapping processor and a reporting math library would
// signal are tested for around each operation and each library call, so that
// the same codes come out: code 1 (Catcher) for a result that does not fit a
// float, division by zero and 0/0 included; code 2 (matherr) for an error of
// a library function. Both write unconditionally, the later one winning.
#include "eval/EVAL.h"

#include "eval/natif.h"
#include "eval/trigo.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// True for infinity and NaN, the values the float store refuses: a test of
// the exponent's bits, with no constant to load, which the loops of the lots
// compile to vector instructions.
inline bool hors_float(float v) { return (trigo::bits_comme<uint32_t>(v) & 0x7f800000u) == 0x7f800000u; }

}  // namespace

float stocke(double v) {
    const float f = static_cast<float>(v);
    // Infinite or not a number: beyond the float range, x/0 or 0/0.
    if (hors_float(f)) [[unlikely]] {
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
    if (hors_float(f)) [[unlikely]]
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

// g ^ d stored as a float, the library's reports as codes.
float puissance_stockee(double g, double d) { return stocke_biblio(puissance(g, d), "pow", g, d); }

// The value of function num at x, stored as a float.
[[gnu::always_inline]] inline float fonction(unsigned char num, double x) {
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

// An operator other than the power applied to its two operands' values.
// Double precision has more than twice the digits of a float, so for the
// four operations the float result is the double result rounded to float:
// computing them in float gives the same values and the same faults, only
// sooner.
[[gnu::always_inline]] inline float operateur(unsigned char num, float g, float d) {
    float r;
    switch (num) {
    case 0: return g <= d ? 1 : 0;
    case 1: return g >= d ? 1 : 0;
    case 2: r = g + d; break;
    case 3: r = g - d; break;
    case 4: r = g * d; break;
    default: r = g / d; break;
    }
    if (hors_float(r)) [[unlikely]] {
        Catcher();
        return 0;
    }
    return r;
}

// The checks of a node's contract (EVAL.h) that cost nothing in a release build.
inline void verifie_noeud([[maybe_unused]] const noeud* f) {
    assert(f != nullptr);
    assert(f->nat != nat_operateur || (f->num < nbr_oper && f->fils1 != nullptr && f->fils2 != nullptr));
    assert(f->nat != nat_fonction || (f->num < nbrfonc && f->fils1 != nullptr));
    assert(f->nat != nat_variable || (f->num >= 'A' && f->num <= 'Z'));
}

// The value of a leaf.
float feuille(const noeud* f) { return f->nat == nat_variable ? moteur.vartab[f->num - 'A'] : f->val; }

// calcul of an operand, inlined: most operands are leaves, and a call for
// each would cost more than the rest; so is an operator of two leaves (a
// leaf sets no code, so the second needs no test). The parser gives every
// operator and function its operands, so none is null. The first operand
// that a node computes needs no test of the code, which was 0 when the node
// began; the second one returns 0 when the first failed.
template <bool apres_un_autre>
inline float operande(const noeud* f) {
    if (apres_un_autre && moteur.eval_erreur != 0) return 0;
    verifie_noeud(f);
    if (f->nat == nat_variable) return moteur.vartab[f->num - 'A'];
    if (f->nat == nat_constante) return f->val;
    if (f->nat == nat_operateur) {
        if (f->num != oper_puissance && est_feuille(f->fils1) && est_feuille(f->fils2))
            return operateur(f->num, feuille(f->fils1), feuille(f->fils2));
        return operation(f);
    }
    if (f->nat == nat_fonction) return appel(f);
    return 0;  // a fresh node left by an interrupted parse
}

// The power computes its right operand first, every other operator its left.
float exposant(const noeud* f) {
    const double d = operande<false>(f->fils2);
    const double g = operande<true>(f->fils1);
    return puissance_stockee(g, d);
}

float operation(const noeud* f) {
    if (f->num == oper_puissance) return exposant(f);
    const float g = operande<false>(f->fils1);
    const float d = operande<true>(f->fils2);
    return operateur(f->num, g, d);
}

float appel(const noeud* f) { return fonction(f->num, operande<false>(f->fils1)); }

// ---- The walk by patterns --------------------------------------------------
// The same steps as the walk above, for a tree whose nodes were given their
// patterns when it was built (choisit_patrons): each pattern is the walk of
// one node specialised for its operation and for the kind of each operand,
// so that a leaf is read in place and the code is tested only where the
// first operand could have set it. A node's pattern is its index in the
// table `patrons`; a node without one (patron 0) takes the walk above.

// How a node reads one of its operands.
enum class lecture : unsigned char { calculee, variable, constante };
constexpr int nbr_lectures = 3;

// The index of each family of patterns in the table.
constexpr int patron_variable = 2;
constexpr int patron_constante = 3;
constexpr int premier_operateur = 4;                                     // + num * 9 + gauche * 3 + droite
constexpr int premiere_puissance = premier_operateur + 6 * 9;            // + gauche * 3 + droite
constexpr int premier_carre = premiere_puissance + 9;                    // + gauche: a power by the constant 2
constexpr int premiere_fonction = premier_carre + nbr_lectures;          // + num * 3 + argument
constexpr int nbr_patrons = premiere_fonction + nbrfonc * nbr_lectures;  // patron 1: a fresh node

using evaluation_de_noeud = float (*)(const noeud*);
float evalue(const noeud* f);

// An operand read as the node's pattern says; a computed one is entered with
// the code at 0.
template <lecture L>
[[gnu::always_inline]] inline float lit(const noeud* f) {
    verifie_noeud(f);
    // An unsigned index, so that the letter's offset folds into the address.
    if constexpr (L == lecture::variable) return moteur.vartab[std::size_t{f->num} - 'A'];
    else if constexpr (L == lecture::constante) return f->val;
    else return evalue(f);
}

// The operand read after one read as P: 0 when that one set the code, which
// only a computed operand can do.
template <lecture P, lecture L>
[[gnu::always_inline]] inline float lit_ensuite(const noeud* f) {
    if constexpr (P != lecture::calculee) return lit<L>(f);
    else if (moteur.eval_erreur != 0) [[unlikely]] return 0;
    else return lit<L>(f);
}

template <unsigned char N, lecture G, lecture D>
float operateur_patron(const noeud* f) {
    const float g = lit<G>(f->fils1);
    return operateur(N, g, lit_ensuite<G, D>(f->fils2));
}

template <lecture G, lecture D>
float puissance_patron(const noeud* f) {
    const double d = lit<D>(f->fils2);
    const double g = lit_ensuite<D, G>(f->fils1);
    return puissance_stockee(g, d);
}

// The square is the float product: the double product of two floats is
// exact, so its float is the product rounded once; a result beyond the float
// range is code 1 and 0 either way (an infinite operand's overflow of the
// double power, code 2, is overwritten by the store's code 1).
template <lecture G>
float carre_patron(const noeud* f) {
    const float g = lit<G>(f->fils1);
    return operateur(4, g, g);
}

template <unsigned char N, lecture A>
float fonction_patron(const noeud* f) {
    return fonction(N, lit<A>(f->fils1));
}

float frais_patron(const noeud*) { return 0; }
float variable_patron(const noeud* f) { return lit<lecture::variable>(f); }
float constante_patron(const noeud* f) { return lit<lecture::constante>(f); }
float sans_patron(const noeud* f) { return operande<false>(f); }

// The pattern of index I.
template <int I>
constexpr evaluation_de_noeud patron() {
    constexpr auto lecture_de = [](int k) { return static_cast<lecture>(k); };
    if constexpr (I == 0) return sans_patron;
    else if constexpr (I == 1) return frais_patron;
    else if constexpr (I == patron_variable) return variable_patron;
    else if constexpr (I == patron_constante) return constante_patron;
    else if constexpr (I < premiere_puissance) {
        constexpr int k = I - premier_operateur;
        return operateur_patron<k / 9, lecture_de(k / 3 % 3), lecture_de(k % 3)>;
    } else if constexpr (I < premier_carre) {
        constexpr int k = I - premiere_puissance;
        return puissance_patron<lecture_de(k / 3), lecture_de(k % 3)>;
    } else if constexpr (I < premiere_fonction) {
        return carre_patron<lecture_de(I - premier_carre)>;
    } else {
        constexpr int k = I - premiere_fonction;
        return fonction_patron<k / 3, lecture_de(k % 3)>;
    }
}

template <std::size_t... I>
constexpr std::array<evaluation_de_noeud, sizeof...(I)> table_patrons(std::index_sequence<I...>) {
    return {patron<I>()...};
}

constexpr auto patrons = table_patrons(std::make_index_sequence<nbr_patrons>());

float evalue(const noeud* f) { return patrons[f->patron](f); }

// How a parent reads f.
int lecture_de(const noeud* f) {
    if (f->nat == nat_variable) return static_cast<int>(lecture::variable);
    if (f->nat == nat_constante) return static_cast<int>(lecture::constante);
    return static_cast<int>(lecture::calculee);
}

// The pattern of f, its operands' own chosen.
unsigned char patron_de(const noeud* f) {
    switch (f->nat) {
    case nat_variable: return patron_variable;
    case nat_constante: return patron_constante;
    case nat_fonction: return premiere_fonction + f->num * nbr_lectures + lecture_de(f->fils1);
    case nat_operateur: {
        const int g = lecture_de(f->fils1);
        if (f->num != oper_puissance) return premier_operateur + f->num * 9 + g * 3 + lecture_de(f->fils2);
        if (est_carre(f)) return premier_carre + g;
        return premiere_puissance + g * 3 + lecture_de(f->fils2);
    }
    default: return 1;
    }
}

// ---- Many samples at once --------------------------------------------------
// The same walk over a lot of samples: each node computes its operation for
// every sample in one loop, with a code per sample, so the walk's own steps
// are paid once a lot instead of once a sample. Each sample follows exactly
// the steps of the walk above. The loops always run over the whole width of
// a lot, so that they compile to vector instructions; the lanes past the
// last sample repeat it, and only the samples' own lanes are ever written
// out. A result that is not a plain float, and every library function, is
// the very per-sample code above.

using voies = std::array<float, taille_lot>;

struct lot {
    int n;                                // samples; lanes n .. taille_lot - 1 repeat the last
    const float* t;                       // T of each sample, or null: vartab's
    const float* u;                       // U of each sample, or null: vartab's
    std::array<short, taille_lot> codes;  // the code of each lane
    bool faute;                           // some lane has a code: the second operands must look
};

void evalue_lot(const noeud* f, voies& r, lot& l);

// A leaf's value in every lane.
void feuille_lot(const noeud* f, voies& r, const lot& l) {
    const float* propre = nullptr;  // the sample's own value of the variable
    if (f->nat == nat_variable && f->num == 'T') propre = l.t;
    if (f->nat == nat_variable && f->num == 'U') propre = l.u;
    if (propre != nullptr) {
        std::copy(propre, propre + l.n, r.begin());
        std::fill(r.begin() + l.n, r.end(), propre[l.n - 1]);
        return;
    }
    r.fill(f->nat == nat_variable ? moteur.vartab[f->num - 'A'] : f->nat == nat_constante ? f->val : 0);
}

// An operand computed after another: a lane whose code is already set skips
// it, taking 0 and keeping its code.
void second_lot(const noeud* f, voies& r, lot& l) {
    if (!l.faute) {
        evalue_lot(f, r, l);
        return;
    }
    const std::array<short, taille_lot> avant = l.codes;
    evalue_lot(f, r, l);
    for (int k = 0; k < taille_lot; ++k) {
        r[k] = avant[k] != 0 ? 0 : r[k];
        l.codes[k] = avant[k] != 0 ? avant[k] : l.codes[k];
    }
}

// The per-sample code of a function or a power for lane k. That code only
// writes the global code, never reads it, so the lane's code is the last one
// written, if any.
template <class Calcul>
inline void echantillon(voies& r, int k, lot& l, Calcul&& calcule) {
    moteur.eval_erreur = 0;
    r[k] = calcule(k);
    if (moteur.eval_erreur != 0) [[unlikely]] {
        l.codes[k] = moteur.eval_erreur;
        l.faute = true;
    }
}

// The per-sample code for every sample, the global code kept.
template <class Calcul>
void par_echantillon(voies& r, lot& l, Calcul&& calcule) {
    const short garde = moteur.eval_erreur;
    for (int k = 0; k < l.n; ++k) echantillon(r, k, l, calcule);
    moteur.eval_erreur = garde;
}

// After the lanes v were computed in one loop: the samples that autre(k, v)
// says that loop did not do (a fault, a domain error) are done again by the
// per-sample code, which gives their value and their code.
template <class Autre, class Calcul>
void reprend_les_autres(voies& v, lot& l, Autre&& autre, Calcul&& calcule) {
    unsigned autres = 0;
    for (int k = 0; k < taille_lot; ++k) autres |= autre(k, v[k]);
    if (autres != 0) [[unlikely]] {
        const short garde = moteur.eval_erreur;
        for (int k = 0; k < l.n; ++k)
            if (autre(k, v[k])) echantillon(v, k, l, calcule);
        moteur.eval_erreur = garde;
    }
}

// The lanes computed in one loop by rapide, then the others as above.
template <class Rapide, class Autre, class Calcul>
void rapide_sinon_echantillon(voies& r, lot& l, Rapide&& rapide, Autre&& autre, Calcul&& calcule) {
    const voies a = r;
    voies v;
    for (int k = 0; k < taille_lot; ++k) v[k] = rapide(a[k], k);
    reprend_les_autres(v, l, autre, calcule);
    r = v;
}

// The cosine and the sine have a quick form that gives the library's floats
// (computed with the widest instructions the processor has, trigo.h); the
// floor, the ceiling, the absolute value and the square root of a float are
// floats, the same as the double results rounded. Each is computed in one
// loop for all lanes; a result that is not a plain float (NaN where the
// library must be asked, a negative square root) sends that sample to the
// per-sample code.
template <unsigned char N>
constexpr bool a_une_forme_rapide = N <= 1 || (N >= 9 && N <= 12);

template <unsigned char N>
inline float forme_rapide(float x) {
    if constexpr (N == 9) return std::floor(x);
    else if constexpr (N == 10) return std::ceil(x);
    else if constexpr (N == 11) return std::fabs(x);
    else return std::sqrt(x);
}

// Function N in every lane.
template <unsigned char N>
void fonction_lot(voies& r, lot& l) {
    const auto exacte = [&](int k) { return fonction(N, r[k]); };
    const auto pas_un_float = [](int, float v) { return hors_float(v); };
    if constexpr (N <= 1) {
        voies v;
        trigo::sinus_ou_cosinus_lot(r.data(), v.data(), N == 0);
        reprend_les_autres(v, l, pas_un_float, exacte);
        r = v;
    } else if constexpr (a_une_forme_rapide<N>) {
        const auto rapide = [](float x, int) { return forme_rapide<N>(x); };
        rapide_sinon_echantillon(r, l, rapide, pas_un_float, exacte);
    } else {
        par_echantillon(r, l, exacte);
    }
}

using fonction_de_lot = void (*)(voies&, lot&);

template <std::size_t... N>
constexpr std::array<fonction_de_lot, sizeof...(N)> table_fonctions_lot(std::index_sequence<N...>) {
    return {fonction_lot<N>...};
}

constexpr auto fonctions_lot = table_fonctions_lot(std::make_index_sequence<nbrfonc>());

// +, -, * and / in float, as operation does, then the same test of the result.
template <class Op>
void arithmetique_lot(voies& __restrict g, const voies& __restrict d, lot& l, Op&& op) {
    unsigned fautes = 0;
    for (int k = 0; k < taille_lot; ++k) {
        g[k] = op(g[k], d[k]);
        fautes |= hors_float(g[k]);
    }
    if (fautes == 0) [[likely]]
        return;
    l.faute = true;
    for (int k = 0; k < taille_lot; ++k) {
        if (hors_float(g[k])) {
            g[k] = 0;
            l.codes[k] = 1;
        }
    }
}

void operation_lot(const noeud* f, voies& r, lot& l) {
    voies d;
    if (f->num == oper_puissance) {  // its right operand first
        evalue_lot(f->fils2, d, l);
        second_lot(f->fils1, r, l);
        // A square is the float product, the same as the double one rounded.
        rapide_sinon_echantillon(
            r, l, [](float g, int) { return g * g; },
            [&](int k, float v) { return static_cast<unsigned>(d[k] != 2) | static_cast<unsigned>(hors_float(v)); },
            [&](int k) { return puissance_stockee(r[k], d[k]); });
        return;
    }
    evalue_lot(f->fils1, r, l);
    second_lot(f->fils2, d, l);
    switch (f->num) {
    case 0:
        for (int k = 0; k < taille_lot; ++k) r[k] = r[k] <= d[k] ? 1 : 0;
        break;
    case 1:
        for (int k = 0; k < taille_lot; ++k) r[k] = r[k] >= d[k] ? 1 : 0;
        break;
    case 2: arithmetique_lot(r, d, l, [](float a, float b) { return a + b; }); break;
    case 3: arithmetique_lot(r, d, l, [](float a, float b) { return a - b; }); break;
    case 4: arithmetique_lot(r, d, l, [](float a, float b) { return a * b; }); break;
    default: arithmetique_lot(r, d, l, [](float a, float b) { return a / b; }); break;
    }
}

void evalue_lot(const noeud* f, voies& r, lot& l) {
    verifie_noeud(f);
    if (f->nat == nat_operateur) {
        operation_lot(f, r, l);
    } else if (f->nat == nat_fonction) {
        evalue_lot(f->fils1, r, l);
        fonctions_lot[f->num](r, l);
    } else {
        feuille_lot(f, r, l);
    }
}

// ---- What the compiled walk calls ----------------------------------------------
// The walk's own power, and the walk from the start where the compiled code
// leaves (natif.h).

float reprise(const noeud* f) {
    moteur.eval_erreur = 0;
    return evalue(f);
}

constexpr appels_natifs appels{puissance_stockee, reprise};

}  // namespace

float calcul(noeud* f) {
    if (f == nullptr) moteur.eval_erreur = 8;
    // Once a failure is recorded nothing more is computed, until it is cleared.
    if (moteur.eval_erreur != 0) return 0;
    if (f->nat == nat_variable) return lit<lecture::variable>(f);  // the formula of one letter, without a call
    if (f->natif != nullptr) return f->natif->calcule();
    if (f->avant_natif != 0 && --f->avant_natif == 0) compile_en_natif(f);  // from the next sample on
    return evalue(f);
}

void compile_en_natif(noeud* f) {
    if (f == nullptr || f->natif != nullptr) return;
    f->avant_natif = 0;
    f->natif = compile_natif(f, appels);
}

void choisit_patrons(noeud* f) {
    if (f == nullptr) return;
    choisit_patrons(f->fils1);
    choisit_patrons(f->fils2);
    f->patron = patron_de(f);
}

void calcul_lot(const noeud* f, int n, const float* t, const float* u, float* valeurs, short* codes) {
    if (n <= 0) return;
    n = std::min(n, taille_lot);
    if (f == nullptr) {
        std::fill(valeurs, valeurs + n, 0.0f);
        std::fill(codes, codes + n, short{8});
        return;
    }
    lot l{n, t, u, {}, false};
    voies r;
    evalue_lot(f, r, l);
    std::copy(r.begin(), r.begin() + n, valeurs);
    std::copy(l.codes.begin(), l.codes.begin() + n, codes);
}

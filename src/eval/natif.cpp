// The compiled walk on x86-64, written with the Xbyak assembler. A node's
// value ends in xmm0, as a float; a right operand that is a leaf is read into
// xmm1; a left operand waiting for its computed right one waits on the
// stack, since a library call keeps no xmm register. rbx holds the
// engine's state (the code and the variables) across the calls.
//
// The code leaves for the walk by patterns wherever the walk would set a code,
// and sometimes where it would not (a NaN argument), which costs only time:
//   after every operation, a result that is not a plain float (infinite or
//     NaN: the store of the walk refuses it);
//   before a library function, an argument outside what the walk passes to
//     the library without a report (the table `fonctions`), and after exp,
//     a result that underflowed;
//   after the power, which calls the walk's own step, a code it set.
// Comparisons, leaves and fresh nodes never set one.
#include "eval/natif.h"

#include <xbyak/xbyak.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>

namespace {

constexpr std::size_t taille_code = 4096;       // one page: a formula of 79 characters needs under 2 000 bytes
constexpr uint32_t bits_exposant = 0x7f800000;  // all ones: infinite or NaN
constexpr uint32_t bits_sans_signe = 0x7fffffff;
constexpr uint32_t bits_un = 0x3f800000;       // 1.0f
constexpr uint32_t bits_deux_53 = 0x5a000000;  // 2^53 as a float: from there on sin, cos and tan report
constexpr unsigned char fonction_abs = 11;
constexpr unsigned char fonction_sqrt = 12;

// The argument a function leaves the library for the walk on (what the walk
// reports or may report), or the result.
enum class limite : unsigned char {
    aucune,         // none: a result beyond the float range only
    trigo,          // |x| >= 2^53, or not a number
    arc,            // |x| > 1, or not a number
    logarithme,     // x <= 0 (-0 too), or not a number
    exponentielle,  // a result below the smallest normal double
};

struct fonction_math {
    double (*fn)(double);
    limite avant;
};

// The functions in the order of fonc; ABS and SQRT are computed in place.
const std::array<fonction_math, nbrfonc> fonctions{{
    {std::cos, limite::trigo},
    {std::sin, limite::trigo},
    {std::tan, limite::trigo},
    {std::acos, limite::arc},
    {std::asin, limite::arc},
    {std::atan, limite::aucune},
    {std::cosh, limite::aucune},
    {std::sinh, limite::aucune},
    {std::tanh, limite::aucune},
    {std::floor, limite::aucune},
    {std::ceil, limite::aucune},
    {nullptr, limite::aucune},
    {nullptr, limite::aucune},
    {std::exp, limite::exponentielle},
    {std::log, limite::logarithme},
    {std::log10, limite::logarithme},
}};

// How many left operands wait at once on the stack for a computed right one
// (in the order of operands the code follows).
int nbr_attentes(const noeud* f) {
    if (f->nat == nat_fonction) return nbr_attentes(f->fils1);
    if (f->nat != nat_operateur) return 0;
    if (est_carre(f) || est_feuille(f->fils2)) return nbr_attentes(f->fils1);
    if (est_feuille(f->fils1)) return nbr_attentes(f->fils2);
    return std::max(nbr_attentes(f->fils1), 1 + nbr_attentes(f->fils2));
}

struct assembleur final : code_natif, Xbyak::CodeGenerator {
    assembleur(const noeud* f, const appels_natifs& a)
        : Xbyak::CodeGenerator(taille_code, Xbyak::DontSetProtectRWE), appels(a) {
        // Entered with rsp 8 past a multiple of 16: the push and whole 16-byte
        // lines of stack keep the calls aligned.
        pile = (nbr_attentes(f) * 4 + 15) / 16 * 16;
        endbr64();  // a target of an indirect call, where the processor checks them
        push(rbx);
        mov(rbx, reinterpret_cast<std::uintptr_t>(&moteur));
        if (pile > 0) sub(rsp, pile);
        valeur(f, 0);
        quitte();
        ret();
        L(reprise);
        quitte();
        mov(rdi, reinterpret_cast<std::uintptr_t>(f));
        mov(rax, reinterpret_cast<std::uintptr_t>(appels.reprise));
        jmp(rax);
        setProtectModeRE();
        calcule = getCode<float (*)()>();
    }

private:
    const appels_natifs appels;
    int pile = 0;          // bytes of stack for the waiting operands
    Xbyak::Label reprise;  // the stack given back, the walk by patterns from the start

    void quitte() {
        if (pile > 0) add(rsp, pile);
        pop(rbx);
    }

    Xbyak::Address attente(int k) { return dword[rsp + k * 4]; }

    // A leaf's value into x.
    void feuille(const Xbyak::Xmm& x, const noeud* f) {
        if (f->nat == nat_variable) {
            assert(f->num >= 'A' && f->num <= 'Z');
            movss(x, dword[rbx + offsetof(etat_moteur, vartab) + (f->num - 'A') * sizeof(float)]);
        } else {
            mov(eax, std::bit_cast<uint32_t>(f->val));
            movd(x, eax);
        }
    }

    // Infinite or NaN in xmm0: the walk's store refuses it.
    void sort_si_pas_un_float() {
        movd(eax, xmm0);
        and_(eax, bits_exposant);
        cmp(eax, bits_exposant);
        je(reprise, T_NEAR);
    }

    void sort_si_code() {
        cmp(word[rbx + offsetof(etat_moteur, eval_erreur)], 0);
        jne(reprise, T_NEAR);
    }

    // The magnitude's bits of xmm0 against those of a float: leaves when the
    // jump j is taken (a NaN's bits are above every number's).
    void sort_selon_grandeur(uint32_t bits, void (Xbyak::CodeGenerator::*j)(const Xbyak::Label&, LabelType)) {
        movd(eax, xmm0);
        and_(eax, bits_sans_signe);
        cmp(eax, bits);
        (this->*j)(reprise, T_NEAR);
    }

    void appelle(const void* fn) {
        mov(rax, reinterpret_cast<std::uintptr_t>(fn));
        call(rax);
    }

    // The value of f into xmm0; slots k and on are free.
    void valeur(const noeud* f, int k) {
        switch (f->nat) {
        case nat_variable:
        case nat_constante: feuille(xmm0, f); return;
        case nat_fonction:
            valeur(f->fils1, k);
            fonction(f->num);
            return;
        case nat_operateur:
            if (est_carre(f)) {
                valeur(f->fils1, k);
                mulss(xmm0, xmm0);
                sort_si_pas_un_float();
                return;
            }
            operandes(f, k);
            operateur(f->num);
            return;
        default: xorps(xmm0, xmm0); return;  // a fresh node left by an interrupted parse
        }
    }

    // The left operand into xmm0, the right into xmm1.
    void operandes(const noeud* f, int k) {
        if (est_feuille(f->fils2)) {
            valeur(f->fils1, k);
            feuille(xmm1, f->fils2);
        } else if (est_feuille(f->fils1)) {
            valeur(f->fils2, k);
            movaps(xmm1, xmm0);
            feuille(xmm0, f->fils1);
        } else {
            valeur(f->fils1, k);
            movss(attente(k), xmm0);
            valeur(f->fils2, k + 1);
            movaps(xmm1, xmm0);
            movss(xmm0, attente(k));
        }
    }

    void operateur(unsigned char num) {
        switch (num) {
        case 0:  // g <= d: 1 or 0, and 0 for NaN
            cmpss(xmm0, xmm1, 2);
            mov(eax, bits_un);
            movd(xmm1, eax);
            andps(xmm0, xmm1);
            return;
        case 1:  // g >= d as d <= g
            cmpss(xmm1, xmm0, 2);
            mov(eax, bits_un);
            movd(xmm0, eax);
            andps(xmm0, xmm1);
            return;
        case 2: addss(xmm0, xmm1); break;
        case 3: subss(xmm0, xmm1); break;
        case 4: mulss(xmm0, xmm1); break;
        case 5: divss(xmm0, xmm1); break;
        default:
            assert(num == oper_puissance);
            cvtss2sd(xmm0, xmm0);
            cvtss2sd(xmm1, xmm1);
            appelle(reinterpret_cast<const void*>(appels.puissance));
            sort_si_code();
            return;
        }
        sort_si_pas_un_float();
    }

    void fonction(unsigned char num) {
        assert(num < nbrfonc);
        if (num == fonction_abs) {
            movd(eax, xmm0);
            and_(eax, bits_sans_signe);
            movd(xmm0, eax);
            sort_si_pas_un_float();
            return;
        }
        if (num == fonction_sqrt) {
            cvtss2sd(xmm0, xmm0);
            xorpd(xmm1, xmm1);
            comisd(xmm0, xmm1);
            jb(reprise, T_NEAR);  // below 0, or unordered: NaN
            sqrtsd(xmm0, xmm0);
            cvtsd2ss(xmm0, xmm0);
            sort_si_pas_un_float();
            return;
        }
        const fonction_math& b = fonctions[num];
        switch (b.avant) {
        case limite::trigo: sort_selon_grandeur(bits_deux_53, &Xbyak::CodeGenerator::jae); break;
        case limite::arc: sort_selon_grandeur(bits_un, &Xbyak::CodeGenerator::ja); break;
        case limite::logarithme:  // the bits as a signed integer: 0 or below for +0 and every negative
            movd(eax, xmm0);
            test(eax, eax);
            jle(reprise, T_NEAR);
            break;
        default: break;
        }
        cvtss2sd(xmm0, xmm0);
        appelle(reinterpret_cast<const void*>(b.fn));
        if (b.avant == limite::exponentielle) {
            mov(rax, std::bit_cast<uint64_t>(DBL_MIN));
            movq(xmm1, rax);
            comisd(xmm0, xmm1);
            jb(reprise, T_NEAR);  // below, or unordered: NaN
        }
        cvtsd2ss(xmm0, xmm0);
        sort_si_pas_un_float();
    }
};

}  // namespace

bool natif_disponible() { return true; }

code_natif* compile_natif(const noeud* f, const appels_natifs& appels) {
    if (f == nullptr) return nullptr;
    // The memory or its protection refused, or the code too long: the walk
    // by patterns serves.
    try {
        return new assembleur(f, appels);
    } catch (const std::exception&) {  // Xbyak::Error, std::bad_alloc
        return nullptr;
    }
}

void libere_natif(code_natif* c) { delete static_cast<assembleur*>(c); }

// The expression engine: formula texts compile into trees of `noeud`, which
// evaluate for the current values of the 26 variables A..Z. Every failure is
// a code in `eval_erreur`; nothing here stops the program or throws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// ---- Node kinds ------------------------------------------------------------
// The values of `noeud::nat`, and what a node of each kind holds.
constexpr unsigned char nat_operateur = 1;  // num 0..nbr_oper - 1 in oper; fils1 and fils2 its operands, never null
constexpr unsigned char nat_fonction = 2;   // num 0..nbrfonc - 1 in fonc; fils1 its argument, never null; fils2 null
constexpr unsigned char nat_constante = 3;  // val its value; num 0, no children
constexpr unsigned char nat_variable = 4;   // num its letter 'A'..'Z'; val 0, no children
constexpr unsigned char nat_frais = 99;     // made by init, left unfilled by a parse that stopped; no children

struct code_natif;  // a tree's walk as the processor's own instructions (natif.h)

// One node of a compiled formula.
struct noeud {
    unsigned char nat;  // its kind: nat_operateur, nat_fonction, nat_constante, nat_variable or nat_frais
    unsigned char num;  // operator or function number, or the variable's upper-case letter
    noeud* fils1;       // left operand, or the function's argument
    noeud* fils2;       // right operand
    float val;          // value of a constant
    // The walk's pattern for this node (calcul.cpp), given by choisit_patrons;
    // 0, as init leaves it, walks the node by its kind alone.
    unsigned char patron = 0;
    // On the root of a tree from construit: the samples calcul walks before
    // it compiles the tree (0: never, or done); then, where the machine has
    // one, the whole walk compiled (natif.h), which detruit frees.
    unsigned short avant_natif = 0;
    code_natif* natif = nullptr;
};

// ---- Vocabulary ------------------------------------------------------------
extern const char oper[];  // "<>+-*/^": position = number = priority, loosest first
constexpr int nbr_oper = 7;
constexpr unsigned char oper_puissance = 6;  // '^', the one operator that computes its right operand first
constexpr int nbrfonc = 16;
extern const char* const fonc[nbrfonc];  // COS SIN TAN ACOS ASIN ATAN CH SH TH FLOOR CEIL ABS SQRT EXP LN LOG

inline bool est_feuille(const noeud* f) { return f->nat == nat_constante || f->nat == nat_variable; }
// An operator node raising to the constant 2, which the walks compute as the
// float product.
inline bool est_carre(const noeud* f) {
    return f->num == oper_puissance && f->fils2->nat == nat_constante && f->fils2->val == 2;
}

// ---- Status ----------------------------------------------------------------
// The engine's state: what an evaluation leaves for the next one and for its
// caller. One instance, shared by every layer that evaluates: a sampling loop
// reads the code after each sample and clears it.
struct etat_moteur {
    short eval_erreur = 0;           // 0 passed, 1..8 index erreur_msg
    std::array<float, 26> vartab{};  // the variables A..Z, all 0 at start
};
extern etat_moteur moteur;                // `moteur = {}` is the engine at start-up
constexpr short dernier_code_calcul = 2;  // codes 1..2: a fault of arithmetic, a missing value, never shown
constexpr short dernier_code = 8;         // the last code; 3..8 are faults of a formula's text
extern const char* const erreur_msg[dernier_code + 1];
// Whether a caller that reads user input shows this code's message: a fault
// of the text (3..8), not one of arithmetic nor a code outside the table.
constexpr bool code_montre(short code) { return code > dernier_code_calcul && code <= dernier_code; }

// ---- Parsing ---------------------------------------------------------------
noeud* construit(char* st);  // construit_tel_quel, plie, choisit_patrons: the tree that callers evaluate
// The tree exactly as the text gives it, a node for each operator, function,
// number and letter; st is rewritten in place, one character longer when it
// begins with a sign or a point; null when the pre-scan refuses it.
noeud* construit_tel_quel(char* st);
// Each constant subtree that computes without a fault becomes the one number
// it computes: the same value and the same code at every evaluation, bit for
// bit. eval_erreur is left as it was; null does nothing.
void plie(noeud* f);
noeud* branche(char* sst);  // parses one upper-case sub-text into a new node; never null
// The tree of the expression after a label of `prefixe` characters ("y(t)=",
// "z(t,u)=", "Xmin="), parsed from a copy cut to 79 characters; a text no
// longer than its label compiles as empty.
noeud* compile_formule(const char* texte, std::size_t prefixe);
void init(noeud* p);  // makes p a fresh node (nat_frais)
// Gives every node of the tree the walk's pattern for its operation and its
// operands' kinds: the same values and codes, sooner. construit does it last;
// null does nothing.
void choisit_patrons(noeud* f);
// Compiling a tree costs as much as walking it some two thousand samples, so
// calcul compiles a tree of construit only once it has walked it this many
// samples: a formula drawn a lot at a time, or sampled a few times, never is.
constexpr unsigned short echantillons_avant_natif = 2048;
// Gives the root of the tree its walk compiled to machine code now, where
// this build and this processor have one (natif_disponible): the same values
// and codes, sooner still. The tree must not change afterwards. Done already,
// or null: does nothing.
void compile_en_natif(noeud* f);
void detruit(noeud* f);  // frees a whole tree, also a partial one; null does nothing

// ---- Evaluation ------------------------------------------------------------
float calcul(noeud* f);  // value of the tree; sets eval_erreur on failure; 0 at once while a code is set
// Variable c ('A'..'Z' or 'a'..'z') = v; other codes are ignored rather
// than written outside the table. Inline: the sampling loops set T and U
// before every sample.
inline void setvar(unsigned char c, float v) {
    if (c >= 'A' && c <= 'Z') moteur.vartab[c - 'A'] = v;
    else if (c >= 'a' && c <= 'z') moteur.vartab[c - 'a'] = v;
}
void init_erreur();      // eval_erreur = 0
float stocke(double v);  // v as a float; one that does not fit is a fault (code 1) and gives 0

// ---- Evaluation of many samples at once ------------------------------------
constexpr int taille_lot = 64;  // most samples one call of calcul_lot takes
// The tree for n samples (at most taille_lot): sample k takes t[k] as T and
// u[k] as U (a null array: that variable's value in vartab), the other
// variables from vartab. valeurs[k] and codes[k] are the value and the code
// that calcul gives for that sample started with the code at 0, bit for bit.
// eval_erreur and vartab are left as they were.
void calcul_lot(const noeud* f, int n, const float* t, const float* u, float* valeurs, short* codes);

// The two places that record arithmetic faults: a floating-point fault of an
// operation or of storing a result (code 1), an error of a math library
// function (code 2). No hardware trap is armed: the conditions are detected
// around each operation and each library call, and the same codes result;
// nothing needs installing at start-up.
void Catcher();  // eval_erreur = 1
struct exception_math {
    int type;           // error kind: 1 domain, 2 singularity, 3 overflow, 4 underflow, 5 total loss, 6 partial loss
    const char* name;   // the library function's name
    double arg1, arg2;  // its arguments
    double retval;      // the value the function will return; the hook may change it
};
int matherr(exception_math* e);  // eval_erreur = 2; returns 1: handled, the library returns e->retval

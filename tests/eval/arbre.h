// Helpers of the engine's tests: a parsed formula that frees itself, and a
// one-line picture of a tree.
#pragma once

#include "eval/EVAL.h"

#include <cstdio>
#include <memory>
#include <string>

struct Formule {
    std::unique_ptr<noeud, decltype(&detruit)> arbre{nullptr, &detruit};
    short code = 0;     // eval_erreur right after construit
    std::string texte;  // the scratch text as construit left it
};

// Parses a scratch copy of text in a buffer of 80 characters, as callers do,
// with construit (its constant parts folded) or construit_tel_quel.
inline Formule analyse(const char* text, noeud* (*parse)(char*) = construit) {
    char tampon[80];
    std::snprintf(tampon, sizeof tampon, "%s", text);
    Formule f;
    f.arbre.reset(parse(tampon));
    f.code = moteur.eval_erreur;
    f.texte = tampon;
    return f;
}

// Operators and functions with their operands in parentheses, constants as
// %g, variables as their letter, a fresh node as '?'. A malformed node (a
// missing operand, a second one for a function, children under a leaf)
// shows as '!'.
inline std::string forme(const noeud* f) {
    if (f == nullptr) return "null";
    switch (f->nat) {
    case nat_operateur:
        if (f->num >= nbr_oper || !f->fils1 || !f->fils2) return "!";
        return std::string(1, oper[f->num]) + "(" + forme(f->fils1) + "," + forme(f->fils2) + ")";
    case nat_fonction:
        if (f->num >= nbrfonc || !f->fils1 || f->fils2) return "!";
        return std::string(fonc[f->num]) + "(" + forme(f->fils1) + ")";
    case nat_constante: {
        if (f->fils1 || f->fils2 || f->num != 0) return "!";
        char b[32];
        std::snprintf(b, sizeof b, "%g", f->val);
        return b;
    }
    case nat_variable:
        if (f->fils1 || f->fils2 || f->num < 'A' || f->num > 'Z' || f->val != 0) return "!";
        return std::string(1, static_cast<char>(f->num));
    case nat_frais:
        if (f->fils1 || f->fils2 || f->num != 0 || f->val != 0) return "!";
        return "?";
    default: return "!";
    }
}

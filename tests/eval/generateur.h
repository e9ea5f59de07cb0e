// Generated formulas for the engine's differential tests: random trees of
// every operator, function and kind of leaf, some cut by a syntax error, and
// sample values from every part of the float range.
#pragma once

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "eval/EVAL.h"

constexpr std::array feuilles{"T",   "U",  "A",   "t",  "PI",  "E",   "0",    "1",    "2",     "3",       "0.5",
                              "2.5", "10", "100", "89", "710", "1E5", "1E30", "3E38", "1E-30", "0.000001"};

class Generateur {
public:
    explicit Generateur(unsigned graine) : alea_(graine) {}

    // A random formula no deeper than profondeur; now and then a character is
    // dropped or added, so that some texts stop the parse half-way.
    std::string formule(int profondeur) {
        std::string texte = expression(profondeur);
        if (tirage(5) == 0 && !texte.empty()) texte.erase(tirage(static_cast<int>(texte.size())), 1);
        if (tirage(8) == 0) texte.insert(tirage(static_cast<int>(texte.size()) + 1), 1, "()+-*/^<>.E0T"[tirage(13)]);
        return texte;
    }

    // A value of t or u: the edges of the float range and of the library
    // functions, any bit pattern, or an ordinary value.
    float echantillon() {
        static constexpr std::array speciaux{0.0f,    -0.0f,  1.0f,    -1.0f,    2.0f,      0.5f,  1e-30f,
                                             1e30f,   3e38f,  -3e38f,  9.1e15f,  -9.1e15f,  88.7f, 89.0f,
                                             -104.0f, 1e-45f, FLT_MAX, INFINITY, -INFINITY, NAN,   709.0f};
        switch (tirage(4)) {
        case 0: return speciaux[tirage(speciaux.size())];
        case 1: {
            const auto bits = static_cast<uint32_t>(alea_());
            float v;
            std::memcpy(&v, &bits, sizeof v);
            return v;
        }
        default: return std::uniform_real_distribution<float>(-10, 10)(alea_);
        }
    }

private:
    int tirage(std::size_t n) { return static_cast<int>(alea_() % n); }

    std::string expression(int profondeur) {
        const int choix = profondeur <= 0 ? 0 : tirage(4);
        if (choix == 0) return feuilles[tirage(feuilles.size())];
        if (choix == 1) return std::string(fonc[tirage(nbrfonc)]) + "(" + expression(profondeur - 1) + ")";
        std::string texte = expression(profondeur - 1) + oper[tirage(7)] + expression(profondeur - 1);
        return tirage(2) == 0 ? "(" + texte + ")" : texte;
    }

    std::mt19937 alea_;
};

// Two trees of one text over 8 samples of A, T and U drawn from gen, the other
// variables 0; the first sample starts with the parse's code, as the plotting
// loops do. Expects the same value bit for bit and the same code of each
// sample; returns how many samples faulted, or -1 at the first that differs.
inline int memes_echantillons(Generateur& gen, noeud* reference, noeud* essai, short code_analyse,
                              const std::string& texte) {
    int en_faute = 0;
    for (int k = 0; k < 8; ++k) {
        for (unsigned char c = 'A'; c <= 'Z'; ++c) setvar(c, 0);
        setvar('A', gen.echantillon());
        setvar('T', gen.echantillon());
        setvar('U', gen.echantillon());
        moteur.eval_erreur = k == 0 ? code_analyse : 0;
        const float attendu = calcul(reference);
        const short code_attendu = moteur.eval_erreur;
        moteur.eval_erreur = k == 0 ? code_analyse : 0;
        const float v = calcul(essai);
        if (moteur.eval_erreur != code_attendu || std::memcmp(&v, &attendu, sizeof v) != 0) {
            ADD_FAILURE() << texte << ": " << v << " code " << moteur.eval_erreur << " against " << attendu << " code "
                          << code_attendu;
            return -1;
        }
        en_faute += code_attendu != 0;
    }
    return en_faute;
}
